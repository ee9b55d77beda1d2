#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/ads/AdOverlay.h"
#include "platform/scene/ScreenInfo.h"
#include "render/DirtyRegion.h"
#include "render/Gl.h"
#include "render/InterfacePass.h"
#include "render/WorldPass.h"

namespace engine {

class Camera;
class FontAtlas;
class InterfaceCanvas;
class Light;
class MeshRenderer;
class ParticleEffect;
class RenderTarget;
class RenderWorld;
class Scene;

// Draws a scene into the current GL framebuffer: every active camera in rising depth (the first
// clears to its background, later ones only clear depth), each showing the mesh components on
// its culling layers, lit by the scene's first light plus ambient. The main camera also shows
// the particles and the world canvases; the screen canvases come last, over everything, in
// their drawing order, and the ads service's overlays over them all. Needs a current GL 3.3 core
// (or GLES 3.0) context for its whole life.
//
// It only reads the scene: what there is to draw comes from the lists the scene keeps (its
// graphics, its interface's canvases and their elements), laid out by the scene's frame step.
//
// A frame is first written down as steps (clears, the meshes of a camera, runs of quads), then
// compared with the last frame's: where nothing drawn there changed, last frame's pixels are
// still right. The frame is drawn again only inside the boxes around what changed (a moved
// camera, a new light or clear colour, a new screen size: everywhere): either into a target of
// the renderer's own, copied to the framebuffer bound when Render was called, or straight into a
// window's back buffer whose window says which earlier frame it still holds. Several boxes are
// drawn in one pass, masked by the stencil, where the framebuffer has one (the own target does);
// else one pass each.
class Renderer {
public:
    // contentDir holds the font of interface texts (fonts/DejaVuSans.ttf) and the pictures of
    // images. Empty: neither is drawn. An unreadable font leaves texts out, and FontError()
    // says why.
    explicit Renderer(const std::filesystem::path& contentDir = {});
    // With a font loaded already (null: texts are not drawn); pictures come from contentDir.
    Renderer(std::shared_ptr<const FontAtlas> font, const std::filesystem::path& contentDir);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws at the scene's screen size into the renderer's own target, then copies that to the
    // framebuffer bound.
    void Render(const Scene& scene);
    // Draws straight into the bound framebuffer, a window's back buffer that still holds the
    // frame drawn age frames ago (0: unknown, so it is drawn whole). Its depth need not have
    // survived: whatever is drawn again starts with a clear.
    void RenderInPlace(const Scene& scene, int age);
    // The oldest back buffer whose changes since are still known; older ones are drawn whole.
    static constexpr int MaxAge = 4;

    // The next frame is drawn whole, as if nothing had been drawn before.
    void RedrawEverything() { redrawAll_ = true; }

    int LastDrawCalls() const { return lastDrawCalls_; }
    // Bytes of mesh copies the last frame sent to the GPU: only what changed.
    std::size_t LastUploadedMeshBytes() const { return world_->LastUploadedBytes(); }
    // Pixels the last frame drew again (the rest it kept from the frame before).
    long LastRedrawnPixels() const { return lastRedrawnPixels_; }
    // Where the last frame differs from the one before: all a window that still shows the one
    // before has to be shown again.
    const DirtyRegion& LastChanges() const { return changes_; }
    const std::string& FontError() const { return fontError_; }
    // Where the font of interface texts lies in a content folder.
    static constexpr const char* FontPath = "fonts/DejaVuSans.ttf";

private:
    // One thing the frame does, in order. Two equal steps draw the same pixels, given equal
    // instances or quads.
    struct Step {
        enum class Kind { Clear, ClearDepth, Meshes, Quads } What = Kind::Clear;
        // Whose step it is (a camera, a canvas, the particles, the ads), to pair it with last
        // frame's when steps come or go.
        const void* Owner = nullptr;
        glm::vec4 Background{0.0f};     // Clear
        glm::mat4 ViewProjection{1.0f}; // Meshes, Quads
        WorldPass::Lighting Lighting;   // Meshes
        int View = 0;                   // Meshes
        InterfacePass::QuadRun Run;     // Quads
        PixelBox Reach;                 // Quads: the pixels they can touch, when drawn in parts
        bool DepthTested = false;       // Quads
    };

    void Plan(const Scene& scene);
    // Draws what changed since the frame drawn age frames ago into the bound framebuffer (the
    // renderer's own target, which has a stencil, or another).
    void Draw(const ScreenInfo& screen, int age, bool ownTarget);
    void FindChanges(const ScreenInfo& screen);
    // What to draw again over a buffer that holds the frame age frames ago.
    void ChangesSince(int age);
    void AddChanges(const Step& now, const Step& before);
    // A step of this frame, or (last) of the frame before, with no counterpart in the other.
    void AddUnpaired(const Step& step, bool last);
    // Everything (no boxes), or only what can reach the boxes: inside a scissor of the one box,
    // or masked to several by ExecuteMasked.
    void Execute(std::span<const PixelBox> boxes);
    void ExecuteMasked(std::span<const PixelBox> boxes);
    static void ClearEach(GLbitfield buffers, std::span<const PixelBox> boxes);
    static void Scissor(const PixelBox& box);
    static PixelBox Around(std::span<const PixelBox> boxes);
    static bool BoundHasStencil();
    void Collect(const Scene& scene);
    void SortCameras();
    // Whether last frame's views of the meshes hold for this frame: the render world only moved
    // or recoloured meshes since, and the same cameras look with the same masks.
    bool KeepsViews(const Scene& scene) const;
    // The meshes' views: gathered anew, or kept with the render world's changes written in.
    void PlanMeshes(const Scene& scene, bool keep);
    bool ShowsMeshes(const Camera& camera) const;
    void AddCanvases(bool worldPlacement, const Camera* main, const Scene& scene);
    static glm::mat4 PixelProjection(const Scene& scene);
    void AddAds(const Scene& scene);
    void AddClear(glm::vec4 background, const void* owner);
    void AddQuads(InterfacePass::QuadRun run, const glm::mat4& viewProjection, bool depthTested,
                  const void* owner);
    // An interstitial or rewarded video over the whole screen: nothing under it shows.
    static bool CoversScreen(const std::vector<AdOverlay>& overlays, const ScreenInfo& screen);

    std::string fontError_;
    std::shared_ptr<const FontAtlas> font_;
    std::unique_ptr<WorldPass> world_;
    std::unique_ptr<InterfacePass> interface_;
    std::unique_ptr<RenderTarget> target_;
    std::vector<Step> steps_;
    std::vector<Step> lastSteps_;
    DirtyRegion changes_; // since the frame before
    DirtyRegion region_;  // to draw again
    // The changes of the frames before this one, the latest first.
    std::array<DirtyRegion, MaxAge - 1> earlierChanges_{};
    int knownEarlier_ = 0;
    ScreenInfo lastScreen_{};
    bool redrawAll_ = true;
    bool targetHoldsLast_ = false; // the own target has the last frame
    long lastRedrawnPixels_ = 0;
    // The scene's lists as this frame found them; reused from frame to frame.
    std::vector<const MeshRenderer*> meshes_;
    std::vector<const Camera*> cameras_;
    std::vector<const InterfaceCanvas*> canvases_;
    std::vector<const ParticleEffect*> particles_;
    std::vector<AdOverlay> ads_;
    const Light* light_ = nullptr;
    // The cameras the views were gathered for, with their masks and whether they show meshes.
    struct ViewCamera {
        const Camera* Seen = nullptr;
        int CullingMask = 0;
        bool ShowsMeshes = false;
        bool operator==(const ViewCamera&) const = default;
    };
    std::vector<ViewCamera> viewCameras_;
    // The world pass holds views of this render world as its frame viewFrame_ ended.
    const RenderWorld* viewWorld_ = nullptr;
    long viewFrame_ = -1;
    int lastDrawCalls_ = 0;
};

} // namespace engine
