#pragma once

#include <memory>
#include <vector>

namespace engine {

class Camera;
class GameObject;
class Light;
class MeshRenderer;
class Scene;
class WorldPass;

// Draws a scene into the current GL framebuffer: every active camera in rising depth (the first
// clears to its background, later ones only clear depth), each showing the mesh components on
// its culling layers, lit by the scene's first light plus ambient. Needs a current GL 3.3 core
// (or GLES 3.0) context for its whole life.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws at the scene's screen size.
    void Render(const Scene& scene);

    int LastDrawCalls() const { return lastDrawCalls_; }

private:
    void Collect(const Scene& scene);
    void CollectTree(const GameObject& object);
    void SortCameras();

    std::unique_ptr<WorldPass> world_;
    // Reused from frame to frame.
    std::vector<const MeshRenderer*> meshes_;
    std::vector<const Camera*> cameras_;
    const Light* light_ = nullptr;
    int lastDrawCalls_ = 0;
};

} // namespace engine
