#include "render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/ads/AdsService.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/graphics/SceneGraphics.h"
#include "platform/interface/InterfaceCanvas.h"
#include "platform/interface/InterfaceEvents.h"
#include "platform/scene/Scene.h"
#include "render/FontAtlas.h"
#include "render/Gl.h"
#include "render/InterfacePass.h"
#include "render/WorldPass.h"

namespace engine {

Renderer::Renderer(const std::filesystem::path& contentDir)
    : font_(contentDir.empty() ? nullptr : FontAtlas::Load(FontFile(contentDir), fontError_)),
      world_(std::make_unique<WorldPass>()),
      interface_(std::make_unique<InterfacePass>(font_.get(), contentDir)) {}

Renderer::Renderer(std::unique_ptr<FontAtlas> font, const std::filesystem::path& contentDir)
    : font_(std::move(font)), world_(std::make_unique<WorldPass>()),
      interface_(std::make_unique<InterfacePass>(font_.get(), contentDir)) {}

std::filesystem::path Renderer::FontFile(const std::filesystem::path& contentDir) {
    return contentDir / "fonts" / "DejaVuSans.ttf";
}

Renderer::~Renderer() = default;

void Renderer::DrawAds(const Scene& scene) {
    if (ads_.empty())
        return;
    interface_->DrawAds(ads_, PixelProjection(scene));
    ++lastDrawCalls_;
}

bool Renderer::CoversScreen(const std::vector<AdOverlay>& overlays, const ScreenInfo& screen) {
    for (const AdOverlay& overlay : overlays)
        if (overlay.Kind != AdKind::Banner && overlay.Rect.X <= 0.0f && overlay.Rect.Y <= 0.0f &&
            overlay.Rect.X + overlay.Rect.Width >= static_cast<float>(screen.Width) &&
            overlay.Rect.Y + overlay.Rect.Height >= static_cast<float>(screen.Height))
            return true;
    return false;
}

void Renderer::Render(const Scene& scene) {
    const ScreenInfo& screen = scene.GetScreen();
    glViewport(0, 0, screen.Width, screen.Height);
    lastDrawCalls_ = 0;
    scene.GetAds().CollectOverlays(ads_);
    if (CoversScreen(ads_, screen)) {
        // An interstitial or a rewarded video hides the whole game: draw only the ad.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawAds(scene);
        return;
    }
    Collect(scene);
    if (cameras_.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The main camera: the first marked main, else the first.
    const Camera* main = cameras_.empty() ? nullptr : cameras_.front();
    for (const Camera* camera : cameras_)
        if (camera->IsMain) {
            main = camera;
            break;
        }
    bool first = true;
    for (const Camera* camera : cameras_) {
        const bool drawsMeshes = ShowsMeshes(*camera);
        if (first) {
            const glm::vec4& background = camera->Background;
            glClearColor(background.r, background.g, background.b, background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            first = false;
        } else if (camera != main && !drawsMeshes) {
            continue; // a camera of the interface alone: its canvases come with the others
        } else {
            // Mid-frame, the software rasteriser fills the whole depth buffer for this.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        const glm::mat4 viewProjection = camera->ProjectionMatrix(screen) * camera->ViewMatrix();
        if (drawsMeshes) {
            world_->Draw(meshes_, *camera, viewProjection, light_);
            lastDrawCalls_ += world_->LastDrawCalls();
        }
        if (camera == main) {
            interface_->DrawParticles(particles_, *camera, viewProjection);
            DrawCanvases(true, main, scene);
        }
    }
    DrawCanvases(false, main, scene);
    DrawAds(scene);
}

glm::mat4 Renderer::PixelProjection(const Scene& scene) {
    const ScreenInfo& screen = scene.GetScreen();
    return glm::ortho(0.0f, static_cast<float>(screen.Width), 0.0f,
                      static_cast<float>(screen.Height), -10000.0f, 10000.0f);
}

void Renderer::DrawCanvases(bool worldPlacement, const Camera* main, const Scene& scene) {
    const ScreenInfo& screen = scene.GetScreen();
    for (const InterfaceCanvas* canvas : canvases_) {
        if ((canvas->Placement == CanvasPlacement::World) != worldPlacement)
            continue;
        // Its own camera, else (world canvases) the main one found above, which spares the
        // scene-wide search behind CastCamera.
        const Camera* camera = canvas->EventCamera.Get();
        if (worldPlacement && !camera)
            camera = main;
        if (worldPlacement && !camera)
            continue;
        const glm::mat4 viewProjection =
            camera ? camera->ProjectionMatrix(screen) * camera->ViewMatrix()
                   : PixelProjection(scene);
        interface_->DrawCanvas(*canvas, viewProjection, worldPlacement);
        ++lastDrawCalls_;
    }
}

bool Renderer::ShowsMeshes(const Camera& camera) const {
    const auto mask = static_cast<unsigned>(camera.CullingMask);
    for (const MeshRenderer* mesh : meshes_)
        if (mask & (1u << mesh->Object().Layer()))
            return true;
    return false;
}

void Renderer::Collect(const Scene& scene) {
    const SceneGraphics& graphics = scene.Graphics();
    meshes_.assign(graphics.Meshes.Items().begin(), graphics.Meshes.Items().end());
    cameras_.assign(graphics.Cameras.Items().begin(), graphics.Cameras.Items().end());
    particles_.assign(graphics.Particles.Items().begin(), graphics.Particles.Items().end());
    const std::vector<Light*>& lights = graphics.Lights.Items();
    light_ = lights.empty() ? nullptr : lights.front();
    scene.GetInterface().Canvases(canvases_); // in drawing order already
    SortCameras();
}

// Stable insertion sort: a handful of cameras, and no scratch allocation.
void Renderer::SortCameras() {
    for (std::size_t i = 1; i < cameras_.size(); ++i) {
        const Camera* camera = cameras_[i];
        std::size_t j = i;
        for (; j > 0 && cameras_[j - 1]->Depth > camera->Depth; --j)
            cameras_[j] = cameras_[j - 1];
        cameras_[j] = camera;
    }
}

} // namespace engine
