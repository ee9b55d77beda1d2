/*
 * Turns a scene into an ordered list of steps, compares it with the previous frame's list and
 * replays it inside the boxes that differ. Render and RenderInPlace both go through Plan, then
 * Draw, which runs FindChanges, ChangesSince and Execute in that order, because each reads what
 * the one before left in steps_, changes_ and region_. Quads and mesh views are gathered and
 * uploaded during Plan, so the steps hold just runs and view numbers into the two passes. Owners
 * are compared by address and never dereferenced, so a step of last frame may outlive its camera
 * or canvas.
 */
#include "render/Renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/ads/AdsService.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/graphics/RenderWorld.h"
#include "platform/graphics/SceneGraphics.h"
#include "platform/interface/InterfaceCanvas.h"
#include "platform/interface/InterfaceEvents.h"
#include "platform/scene/Scene.h"
#include "render/FontAtlas.h"
#include "render/Gl.h"
#include "render/RenderTarget.h"

namespace engine {

// The members' declaration order matters: fontError_ is built before font_, so loading can write
// its message there, and font_ before interface_, which takes a plain pointer to the font and
// relies on font_ to keep it alive.
Renderer::Renderer(const std::filesystem::path& contentDir)
    : font_(contentDir.empty() ? nullptr
                               : FontAtlas::LoadContent(contentDir, FontPath, fontError_)),
      world_(std::make_unique<WorldPass>()),
      interface_(std::make_unique<InterfacePass>(font_.get(), contentDir)),
      target_(std::make_unique<RenderTarget>()) {}

// The interface pass is given font_.get(), not the parameter's pointer: by then the parameter has
// been moved from and is null.
Renderer::Renderer(std::shared_ptr<const FontAtlas> font, const std::filesystem::path& contentDir)
    : font_(std::move(font)), world_(std::make_unique<WorldPass>()),
      interface_(std::make_unique<InterfacePass>(font_.get(), contentDir)),
      target_(std::make_unique<RenderTarget>()) {}

// Defined here because RenderTarget is just declared in the header, and unique_ptr needs the whole
// type to delete it.
Renderer::~Renderer() = default;

// The address of ads_ serves as owner since it stays the same from frame to frame. With no
// overlays there is no step, so last frame's ad step finds no pair and the place it covered is
// drawn again.
void Renderer::AddAds(const Scene& scene) {
    if (!ads_.empty())
        AddQuads(interface_->AddAds(ads_), PixelProjection(scene), false, &ads_);
}

// A null owner marks a clear that belongs to no camera; two such clears in successive frames pair
// with each other and are then compared by colour.
void Renderer::AddClear(glm::vec4 background, const void* owner) {
    Step& step = steps_.emplace_back();
    step.What = Step::Kind::Clear;
    step.Owner = owner;
    step.Background = background;
}

// An empty run still gets its step, which lets FindChanges compare it with a run that had quads
// last frame; Execute skips it. Reach is left unset until Draw knows that the frame is drawn in
// parts.
void Renderer::AddQuads(InterfacePass::QuadRun run, const glm::mat4& viewProjection,
                        bool depthTested, const void* owner) {
    Step& step = steps_.emplace_back();
    step.What = Step::Kind::Quads;
    step.Owner = owner;
    step.ViewProjection = viewProjection;
    step.Run = run;
    step.DepthTested = depthTested;
}

// One overlay has to cover the screen by itself: on a 1080 by 1920 screen a video at 0, 0 of that
// size counts, while two halves side by side do not. Banners never count, whatever their size.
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
    GLint shown = 0;
    // Asked before Bind replaces the binding, since CopyTo needs to know where the caller wanted
    // the picture.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &shown);
    Plan(scene);
    // Resize stands first so that it runs every frame; after the other test, short-circuiting
    // could skip it. New storage, or a last frame drawn elsewhere, leaves nothing to build on, so
    // the frame is drawn whole.
    if (target_->Resize(screen.Width, screen.Height) || !targetHoldsLast_)
        redrawAll_ = true;
    if (target_->Usable())
        target_->Bind();
    // Age 1 because the target, when usable, holds the frame just before this one.
    Draw(screen, 1, target_->Usable());
    // Without a target of its own, every frame is drawn whole where it is shown.
    targetHoldsLast_ = target_->Usable();
    if (target_->Usable())
        target_->CopyTo(static_cast<GLuint>(shown));
}

// The own target misses this frame, so targetHoldsLast_ is dropped and a later Render starts from
// a whole redraw. The history of changes is shared by both ways of drawing.
void Renderer::RenderInPlace(const Scene& scene, int age) {
    Plan(scene);
    targetHoldsLast_ = false;
    Draw(scene.GetScreen(), age, false);
}

void Renderer::Draw(const ScreenInfo& screen, int age, bool ownTarget) {
    glViewport(0, 0, screen.Width, screen.Height);
    FindChanges(screen);
    ChangesSince(age);
    lastRedrawnPixels_ = region_.Pixels();
    lastDrawCalls_ = 0;
    // With the whole screen to draw, an empty span stands for no limits, and neither scissor nor
    // stencil is switched on. When nothing changed, no step runs at all.
    if (region_.All()) {
        Execute({});
    } else if (!region_.Nothing()) {
        // Worked out once here, as each box's pass tests the same reach again.
        for (Step& step : steps_)
            if (step.What == Step::Kind::Quads)
                step.Reach =
                    interface_->Reach(step.Run, step.ViewProjection, screen.Width, screen.Height);
        glEnable(GL_SCISSOR_TEST);
        const std::span<const PixelBox> boxes = region_.Boxes();
        // A single box needs no mask, as the scissor alone bounds it. The stencil is queried just
        // for foreign framebuffers, and only when there are several boxes.
        if (boxes.size() > 1 && (ownTarget || BoundHasStencil())) {
            ExecuteMasked(boxes);
        } else {
            for (const PixelBox& box : boxes) {
                Scissor(box);
                lastDrawCalls_ = 0; // one pass's worth
                Execute({&box, 1});
            }
        }
        glDisable(GL_SCISSOR_TEST);
    }
    lastScreen_ = screen;
    // Dropped after FindChanges has marked the whole screen in changes_. That mark also enters the
    // history, so older back buffers are drawn whole when their turn comes.
    redrawAll_ = false;
}

// One pass for all the boxes: each primitive that reaches any of them is sent once, inside a
// scissor of the box around them all, and the stencil keeps its pixels to the boxes.
void Renderer::ExecuteMasked(std::span<const PixelBox> boxes) {
    // glClear obeys the stencil write mask, so all bits must be writable or old marks could
    // survive.
    glStencilMask(0xFF);
    glClearStencil(0);
    Scissor(Around(boxes));
    glClear(GL_STENCIL_BUFFER_BIT);
    // Marks the boxes with 1 over the zeros just laid down. ClearEach then puts the scissor back
    // around all the boxes, which Execute needs.
    glClearStencil(1);
    ClearEach(GL_STENCIL_BUFFER_BIT, boxes);
    glClearStencil(0);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    // Nothing writes the stencil while drawing, so overlapping primitives all meet the same mask.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    Execute(boxes);
    glDisable(GL_STENCIL_TEST);
}

// A clear heeds the scissor but not the stencil.
void Renderer::ClearEach(GLbitfield buffers, std::span<const PixelBox> boxes) {
    // No boxes means the scissor is off and the clear fills everything; with one box, Draw has set
    // the scissor to it already.
    if (boxes.size() <= 1) {
        glClear(buffers);
        return;
    }
    for (const PixelBox& box : boxes) {
        Scissor(box);
        glClear(buffers);
    }
    // The steps that follow draw under the common scissor; left at the last box, it would cut them
    // out of the others.
    Scissor(Around(boxes));
}

// X1 and Y1 lie just past the box: X0 = 10 and X1 = 30 give a width of 20.
void Renderer::Scissor(const PixelBox& box) {
    glScissor(box.X0, box.Y0, box.X1 - box.X0, box.Y1 - box.Y0);
}

PixelBox Renderer::Around(std::span<const PixelBox> boxes) {
    PixelBox around;
    for (const PixelBox& box : boxes)
        around = around.Joined(box);
    return around;
}

bool Renderer::BoundHasStencil() {
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    // GL names the stencil of the window's framebuffer and that of a framebuffer object
    // differently, and rejects the wrong name with an error.
    const GLenum attachment = bound == 0 ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    // The size may be asked only of an attachment that exists; asking it of none is a GL error.
    if (type == GL_NONE)
        return false;
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                          GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
    return bits > 0;
}

// A buffer of age n has missed the changes of the last n frames, this one's included. This
// frame's are remembered for the frames after.
void Renderer::ChangesSince(int age) {
    region_ = changes_;
    // Age 3 reads entries 0 and 1 of the history, so two earlier frames must be known; age 1 needs
    // none. Otherwise everything is redrawn and the loop below does not run, which keeps its index
    // inside the array.
    if (age < 1 || age - 1 > knownEarlier_)
        region_.AddAll();
    for (int i = 0; i < age - 1 && !region_.All(); ++i)
        region_.Add(earlierChanges_[static_cast<std::size_t>(i)]);
    // Shifts each entry one place back, from the end so that none is overwritten before it is
    // moved; the oldest drops out.
    std::move_backward(earlierChanges_.begin(), earlierChanges_.end() - 1, earlierChanges_.end());
    // Stores changes_, not region_, which may already hold older frames' changes and would make
    // later redraws larger than needed.
    earlierChanges_.front() = changes_;
    knownEarlier_ = std::min(knownEarlier_ + 1, static_cast<int>(earlierChanges_.size()));
}

void Renderer::Plan(const Scene& scene) {
    // Last frame's list moves over for FindChanges, and the list before it is cleared for
    // refilling, which keeps its storage.
    steps_.swap(lastSteps_);
    steps_.clear();
    interface_->BeginFrame();
    const ScreenInfo& screen = scene.GetScreen();
    scene.GetAds().CollectOverlays(ads_);
    if (CoversScreen(ads_, screen)) {
        // An interstitial or a rewarded video hides the whole game: draw only the ad.
        world_->BeginFrame();
        // Forgets the views, so the first frame after the ad gathers them anew.
        viewWorld_ = nullptr;
        AddClear({0.0f, 0.0f, 0.0f, 1.0f}, nullptr);
        AddAds(scene);
    } else {
        Collect(scene);
        // Decided after Collect has filled cameras_ and before PlanMeshes overwrites viewCameras_,
        // because it compares the two.
        const bool keep = KeepsViews(scene);
        PlanMeshes(scene, keep);
        // The second argument is false when the same world frame is drawn again.
        if (keep)
            world_->Keep(scene.GetRenderWorld(), scene.GetRenderWorld().Frame() != viewFrame_);
        else
            world_->BeginFrame();
        if (cameras_.empty())
            AddClear({0.0f, 0.0f, 0.0f, 1.0f}, nullptr);
        // The main camera: the first marked main, else the first.
        const Camera* main = cameras_.empty() ? nullptr : cameras_.front();
        // The cameras are sorted by now, so of several marked main the one with the lowest depth
        // wins.
        for (const Camera* camera : cameras_)
            if (camera->IsMain) {
                main = camera;
                break;
            }
        const WorldPass::Lighting lighting = WorldPass::LightingOf(light_);
        int view = 0;
        bool first = true;
        for (const Camera* camera : cameras_) {
            const bool drawsMeshes = ShowsMeshes(*camera);
            if (first) {
                AddClear(camera->Background, camera);
                first = false;
            } else if (camera != main && !drawsMeshes) {
                continue; // a camera of the interface alone: its canvases come with the others
            } else {
                // Mid-frame, the software rasteriser fills the whole depth buffer for this.
                Step& step = steps_.emplace_back();
                step.What = Step::Kind::ClearDepth;
                step.Owner = camera;
            }
            const glm::mat4 viewProjection =
                camera->ProjectionMatrix(screen) * camera->ViewMatrix();
            if (drawsMeshes) {
                Step& step = steps_.emplace_back();
                step.What = Step::Kind::Meshes;
                step.Owner = camera;
                step.ViewProjection = viewProjection;
                step.Lighting = lighting;
                // Kept views are counted from 0 over the cameras that draw meshes. This relies on
                // Gather having numbered them in the same order, which holds because KeepsViews
                // demands the same cameras in the same places.
                step.View =
                    keep ? view++
                         : world_->Gather(meshes_, camera->CullingMask, scene.GetRenderWorld());
            }
            // Particles and world canvases follow the main camera's meshes, while its depth is
            // still there to test against; the next camera's step clears it.
            if (camera == main) {
                AddQuads(interface_->AddParticles(particles_, *camera), viewProjection, true,
                         &particles_);
                AddCanvases(true, main, scene);
            }
        }
        AddCanvases(false, main, scene);
        AddAds(scene);
        if (!keep)
            world_->Upload();
        viewWorld_ = &scene.GetRenderWorld();
        viewFrame_ = scene.GetRenderWorld().Frame();
    }
    // Comes after the last AddQuads, when all the frame's particles, canvases and ads have been
    // added.
    interface_->Upload();
}

bool Renderer::KeepsViews(const Scene& scene) const {
    const RenderWorld& world = scene.GetRenderWorld();
    // Keep writes in the changes of one world frame at most: from frame 7 the views can go on to 7
    // or 8, but at 9 the changes of 8 would be missed.
    const bool nextFrame = world.Frame() == viewFrame_ ||
                           (world.Frame() == viewFrame_ + 1 && !world.LastRestructured());
    if (&world != viewWorld_ || !nextFrame || world.Pending() ||
        cameras_.size() != viewCameras_.size())
        return false;
    for (std::size_t i = 0; i < cameras_.size(); ++i)
        if (cameras_[i] != viewCameras_[i].Seen ||
            cameras_[i]->CullingMask != viewCameras_[i].CullingMask)
            return false;
    return true;
}

// Steps are paired with last frame's in order, by owner. Where a pixel is touched by no step,
// instance or quad that differs from last frame's, it meets the same primitives in the same
// order as then, over the same clear, so it comes out the same.
void Renderer::FindChanges(const ScreenInfo& screen) {
    changes_.Reset(screen.Width, screen.Height);
    if (redrawAll_ || screen.Width != lastScreen_.Width || screen.Height != lastScreen_.Height) {
        changes_.AddAll();
        return;
    }
    std::size_t next = 0; // in lastSteps_
    for (const Step& now : steps_) {
        if (changes_.All())
            return;
        std::size_t pair = next;
        // Searches forward only, so pairs never cross. If canvases A, B become B, A, then B pairs
        // with B and the old A is marked as gone; the new A finds no pair and is marked as new.
        // Both of A's places are redrawn, which covers the changed overlap.
        while (pair < lastSteps_.size() &&
               (lastSteps_[pair].What != now.What || lastSteps_[pair].Owner != now.Owner))
            ++pair;
        if (pair == lastSteps_.size()) {
            // next stays put, so the steps after this one can still pair with everything not yet
            // passed.
            AddUnpaired(now, false);
            continue;
        }
        for (; next < pair; ++next)
            AddUnpaired(lastSteps_[next], true);
        AddChanges(now, lastSteps_[pair]);
        next = pair + 1;
    }
    for (; next < lastSteps_.size(); ++next)
        AddUnpaired(lastSteps_[next], true);
}

void Renderer::AddChanges(const Step& now, const Step& before) {
    switch (now.What) {
    case Step::Kind::Clear:
        if (now.Background != before.Background)
            changes_.AddAll();
        break;
    case Step::Kind::ClearDepth:
        break;
    case Step::Kind::Meshes:
        if (now.ViewProjection != before.ViewProjection || now.Lighting != before.Lighting)
            changes_.AddAll();
        else
            world_->AddChanges(now.View, before.View, now.ViewProjection, changes_);
        break;
    case Step::Kind::Quads:
        // A changed projection can move every quad, so both the new places and the old ones are
        // redrawn.
        if (now.DepthTested != before.DepthTested || now.ViewProjection != before.ViewProjection) {
            AddUnpaired(now, false);
            AddUnpaired(before, true);
        } else {
            interface_->AddChanges(now.Run, now.ViewProjection, before.Run, before.ViewProjection,
                                   changes_);
        }
        break;
    }
}

// Quads are drawn again where they are or were; anything else (a camera, a clear) changes the
// whole picture.
void Renderer::AddUnpaired(const Step& step, bool last) {
    if (step.What == Step::Kind::Quads)
        interface_->AddRun(step.Run, step.ViewProjection, last, changes_);
    else
        changes_.AddAll();
}

void Renderer::Execute(std::span<const PixelBox> boxes) {
    for (const Step& step : steps_)
        switch (step.What) {
        case Step::Kind::Clear:
            glClearColor(step.Background.r, step.Background.g, step.Background.b,
                         step.Background.a);
            // Each redrawn box starts with fresh colour and depth, so nothing needs to survive
            // there from earlier frames.
            ClearEach(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, boxes);
            break;
        case Step::Kind::ClearDepth:
            ClearEach(GL_DEPTH_BUFFER_BIT, boxes);
            break;
        case Step::Kind::Meshes:
            world_->Draw(step.View, step.ViewProjection, step.Lighting, boxes, region_.Width(),
                         region_.Height());
            lastDrawCalls_ += world_->LastDrawCalls();
            break;
        case Step::Kind::Quads:
            // Reach is read only when there are boxes, because Draw does not fill it in for a
            // whole redraw.
            if (step.Run.End > step.Run.First && (boxes.empty() || step.Reach.MeetsAny(boxes))) {
                interface_->Draw(step.Run, step.ViewProjection, step.DepthTested, boxes);
                ++lastDrawCalls_;
            }
            break;
        }
}

// One unit is one pixel, with the origin at the bottom left and y up: on a screen 1080 wide, x = 0
// maps to -1, 540 to 0 and 1080 to 1.
glm::mat4 Renderer::PixelProjection(const Scene& scene) {
    const ScreenInfo& screen = scene.GetScreen();
    return glm::ortho(0.0f, static_cast<float>(screen.Width), 0.0f,
                      static_cast<float>(screen.Height), -10000.0f, 10000.0f);
}

// Plan calls this for world canvases in the main camera's turn and for the rest after all cameras.
// Only world canvases are depth tested; a screen canvas without a camera is laid out in pixels.
void Renderer::AddCanvases(bool worldPlacement, const Camera* main, const Scene& scene) {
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
        AddQuads(interface_->AddCanvas(*canvas), viewProjection, worldPlacement, canvas);
    }
}

// Reads the answers PlanMeshes stored. They hold for kept views too, since KeepsViews has checked
// that cameras and masks are unchanged.
bool Renderer::ShowsMeshes(const Camera& camera) const {
    for (const ViewCamera& seen : viewCameras_)
        if (seen.Seen == &camera)
            return seen.ShowsMeshes;
    return false;
}

// Which cameras show meshes, as the frame's views are gathered: read again only then.
void Renderer::PlanMeshes(const Scene& scene, bool keep) {
    // Kept views need no Gather, so meshes_ and viewCameras_ may stay as the last gathering left
    // them.
    if (keep)
        return;
    const SceneGraphics& graphics = scene.Graphics();
    meshes_.assign(graphics.Meshes.Items().begin(), graphics.Meshes.Items().end());
    viewCameras_.clear();
    for (const Camera* camera : cameras_) {
        const auto mask = static_cast<unsigned>(camera->CullingMask);
        bool shows = false;
        // Bit n of the mask stands for layer n: a mask of 5 shows layers 0 and 2. One matching
        // mesh settles it.
        for (const MeshRenderer* mesh : meshes_)
            if (mask & (1u << mesh->Object().Layer())) {
                shows = true;
                break;
            }
        // Cameras without meshes are recorded as well, because KeepsViews compares the whole list
        // by size and position.
        viewCameras_.push_back({camera, camera->CullingMask, shows});
    }
}

void Renderer::Collect(const Scene& scene) {
    const SceneGraphics& graphics = scene.Graphics();
    cameras_.assign(graphics.Cameras.Items().begin(), graphics.Cameras.Items().end());
    particles_.assign(graphics.Particles.Items().begin(), graphics.Particles.Items().end());
    const std::vector<Light*>& lights = graphics.Lights.Items();
    light_ = lights.empty() ? nullptr : lights.front();
    scene.GetInterface().Canvases(canvases_); // in drawing order already
    // Plan depends on this order: the first camera clears to its background and the later ones
    // draw over it.
    SortCameras();
}

// Stable insertion sort: a handful of cameras, and no scratch allocation.
void Renderer::SortCameras() {
    for (std::size_t i = 1; i < cameras_.size(); ++i) {
        const Camera* camera = cameras_[i];
        std::size_t j = i;
        // The strict comparison leaves cameras of equal depth in the scene's order: depths 1, 0, 0
        // become 0, 0, 1 with the two zeros unswapped. An unstable order could change which camera
        // clears first.
        for (; j > 0 && cameras_[j - 1]->Depth > camera->Depth; --j)
            cameras_[j] = cameras_[j - 1];
        cameras_[j] = camera;
    }
}

} // namespace engine
