#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/ads/AdOverlay.h"
#include "platform/scene/ScreenInfo.h"

namespace engine {

class Camera;
class FontAtlas;
class InterfaceCanvas;
class InterfacePass;
class Light;
class MeshRenderer;
class ParticleEffect;
class Scene;
class WorldPass;

// Draws a scene into the current GL framebuffer: every active camera in rising depth (the first
// clears to its background, later ones only clear depth), each showing the mesh components on
// its culling layers, lit by the scene's first light plus ambient. The main camera also shows
// the particles and the world canvases; the screen canvases come last, over everything, in
// their drawing order, and the ads service's overlays over them all. Needs a current GL 3.3 core
// (or GLES 3.0) context for its whole life.
//
// It only reads the scene: what there is to draw comes from the lists the scene keeps (its
// graphics, its interface's canvases and their elements), laid out by the scene's frame step.
class Renderer {
public:
    // contentDir holds the font of interface texts (fonts/DejaVuSans.ttf) and the pictures of
    // images. Empty: neither is drawn. An unreadable font leaves texts out, and FontError()
    // says why.
    explicit Renderer(const std::filesystem::path& contentDir = {});
    // With a font loaded already (null: texts are not drawn); pictures come from contentDir.
    Renderer(std::unique_ptr<FontAtlas> font, const std::filesystem::path& contentDir);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws at the scene's screen size.
    void Render(const Scene& scene);

    int LastDrawCalls() const { return lastDrawCalls_; }
    const std::string& FontError() const { return fontError_; }
    // Where the font of interface texts lies in a content folder.
    static std::filesystem::path FontFile(const std::filesystem::path& contentDir);

private:
    void Collect(const Scene& scene);
    void SortCameras();
    bool ShowsMeshes(const Camera& camera) const;
    void DrawCanvases(bool worldPlacement, const Camera* main, const Scene& scene);
    static glm::mat4 PixelProjection(const Scene& scene);
    void DrawAds(const Scene& scene);
    // An interstitial or rewarded video over the whole screen: nothing under it shows.
    static bool CoversScreen(const std::vector<AdOverlay>& overlays, const ScreenInfo& screen);

    std::string fontError_;
    std::unique_ptr<FontAtlas> font_;
    std::unique_ptr<WorldPass> world_;
    std::unique_ptr<InterfacePass> interface_;
    // The scene's lists as this frame found them; reused from frame to frame.
    std::vector<const MeshRenderer*> meshes_;
    std::vector<const Camera*> cameras_;
    std::vector<const InterfaceCanvas*> canvases_;
    std::vector<const ParticleEffect*> particles_;
    std::vector<AdOverlay> ads_;
    const Light* light_ = nullptr;
    int lastDrawCalls_ = 0;
};

} // namespace engine
