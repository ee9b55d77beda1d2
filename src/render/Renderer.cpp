#include "render/Renderer.h"

#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "render/Gl.h"
#include "render/WorldPass.h"

namespace engine {

Renderer::Renderer() : world_(std::make_unique<WorldPass>()) {}

Renderer::~Renderer() = default;

void Renderer::Render(const Scene& scene) {
    const ScreenInfo& screen = scene.GetScreen();
    glViewport(0, 0, screen.Width, screen.Height);
    Collect(scene);
    lastDrawCalls_ = 0;
    if (cameras_.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    bool first = true;
    for (const Camera* camera : cameras_) {
        if (first) {
            const glm::vec4& background = camera->Background;
            glClearColor(background.r, background.g, background.b, background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            first = false;
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        const glm::mat4 viewProjection = camera->ProjectionMatrix(screen) * camera->ViewMatrix();
        world_->Draw(meshes_, *camera, viewProjection, light_);
        lastDrawCalls_ += world_->LastDrawCalls();
    }
}

void Renderer::Collect(const Scene& scene) {
    meshes_.clear();
    cameras_.clear();
    light_ = nullptr;
    for (int i = 0; i < scene.RootCount(); ++i)
        CollectTree(*scene.GetRoot(i));
    SortCameras();
}

void Renderer::CollectTree(const GameObject& object) {
    if (!object.ActiveInHierarchy() || object.PendingDestroy())
        return;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        const Component* component = object.GetComponentAt(i);
        if (!component->Enabled())
            continue;
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component))
            meshes_.push_back(mesh);
        else if (const auto* camera = dynamic_cast<const Camera*>(component))
            cameras_.push_back(camera);
        else if (const auto* light = dynamic_cast<const Light*>(component); light && !light_)
            light_ = light;
    }
    for (int i = 0; i < object.ChildCount(); ++i)
        CollectTree(*object.GetChild(i));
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
