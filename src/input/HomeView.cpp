#include "input/HomeView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "board/BlockArea.h"
#include "core/DataContral.h"
#include "core/GameContral.h"
#include "platform/content/FieldList.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/input/TouchCamera.h"
#include "platform/input/TouchCameraFocus.h"
#include "platform/interface/InterfaceCanvas.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Tweens.h"
#include "tutorial/TutorialPanel.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

namespace {

constexpr float kNearest = 4.0f;   // the closest the framing brings the camera to the ground
constexpr float kFarthest = 80.0f; // and the farthest
constexpr int kSteps = 40;         // halvings of each search
constexpr float kAtHome = 0.02f;   // world units
constexpr int kSettleFrames = 3;

// The screen point of a ground point for a camera at centre - forward * distance.
struct Projector {
    glm::quat Rotation;
    float Focal;   // pixels per unit of view-space slope
    glm::vec2 Mid; // the screen's centre

    glm::vec2 operator()(glm::vec3 point, glm::vec3 centre, float distance) const {
        glm::vec3 view = glm::inverse(Rotation) * (point - centre);
        view.z -= distance;
        const float depth = std::max(-view.z, 1e-4f);
        return Mid + glm::vec2(view.x, view.y) * (Focal / depth);
    }
};

} // namespace

void HomeView::Describe(engine::FieldList<HomeView>& fields) {
    fields.Add("Frames", &HomeView::Frames);
    fields.Add("IdleSeconds", &HomeView::IdleSeconds);
    fields.Add("ReturnSeconds", &HomeView::ReturnSeconds);
    fields.Add("Margin", &HomeView::Margin);
}

glm::vec3 HomeView::Framing(const engine::Camera& camera, glm::vec4 ground, Band band) {
    const engine::ScreenInfo screen = camera.Screen();
    const glm::quat rotation = camera.Object().Rotation();
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, -1.0f);
    const float halfHeight = static_cast<float>(screen.Height) * 0.5f;
    const Projector project{rotation,
                            halfHeight / std::tan(glm::radians(camera.FieldOfView) * 0.5f),
                            {static_cast<float>(screen.Width) * 0.5f, halfHeight}};
    const std::array<glm::vec3, 4> corners = {
        glm::vec3(ground.x, 0.0f, ground.y), glm::vec3(ground.z, 0.0f, ground.y),
        glm::vec3(ground.x, 0.0f, ground.w), glm::vec3(ground.z, 0.0f, ground.w)};
    const float x = (ground.x + ground.z) * 0.5f;
    const float bandMid = (band.Bottom + band.Top) * 0.5f;

    // At a distance, the view centre whose picture of the rectangle is centred in the band: a
    // centre further back (lower z) moves the picture down the screen.
    const auto centred = [&](float distance) {
        float low = ground.y - 40.0f, high = ground.w + 40.0f;
        for (int i = 0; i < kSteps; ++i) {
            const float z = (low + high) * 0.5f;
            const glm::vec3 centre(x, 0.0f, z);
            const float mid = (project(corners[0], centre, distance).y +
                               project(corners[2], centre, distance).y) *
                              0.5f;
            (mid > bandMid ? high : low) = z;
        }
        return glm::vec3(x, 0.0f, (low + high) * 0.5f);
    };
    const auto fits = [&](float distance) {
        const glm::vec3 centre = centred(distance);
        for (const glm::vec3& corner : corners) {
            const glm::vec2 at = project(corner, centre, distance);
            if (at.x < band.Left || at.x > band.Right || at.y < band.Bottom || at.y > band.Top)
                return false;
        }
        return true;
    };
    float near = kNearest, far = kFarthest;
    for (int i = 0; i < kSteps; ++i) {
        const float distance = (near + far) * 0.5f;
        (fits(distance) ? far : near) = distance;
    }
    return centred(far) - forward * far;
}

int HomeView::HomeArea() {
    const int index = DataContral::CurrentAreaIndex;
    const GameContral* game = GameContral::Inst;
    if (!game || index < 0 || index >= static_cast<int>(game->blockAreas.size()))
        return index;
    const BlockArea* area = game->blockAreas[static_cast<std::size_t>(index)].Get();
    const bool done = area && area->IsAllBlockUnlock();
    return done && index + 1 < static_cast<int>(game->blockAreas.size()) ? index + 1 : index;
}

HomeView::Band HomeView::FreeBand() const {
    const engine::ScreenInfo& screen = GetScene().GetScreen();
    const engine::ScreenArea safe = screen.SafeArea();
    Band band{static_cast<float>(safe.X), static_cast<float>(safe.X + safe.Width),
              static_cast<float>(safe.Y), static_cast<float>(safe.Y + safe.Height)};
    const engine::Camera* camera = Object().GetComponent<engine::Camera>();
    // The deck rides with the camera: its far edge stands at one height on the screen.
    if (const engine::GameObject* deck = GameContral::Inst && GameContral::Inst->BirthPlaces
                                             ? GameContral::Inst->BirthPlaces->Find("Deck")
                                             : nullptr)
        band.Bottom = camera->WorldToScreenPoint(deck->TransformPoint({0.0f, 0.5f, -0.5f})).y;
    const MainPanel* panel = UIRoot::Inst ? UIRoot::Inst->mainPanel.Get() : nullptr;
    const engine::GameObject* top = panel ? panel->Object().Find("Top") : nullptr;
    const engine::Camera* ui = nullptr;
    if (top)
        if (const auto* canvas = top->GetComponentInParent<engine::InterfaceCanvas>())
            ui = canvas->CastCamera();
    if (top && ui) {
        const auto corners = top->GetComponent<engine::InterfaceRect>()->WorldCorners();
        band.Top = std::min(band.Top, ui->WorldToScreenPoint(corners[0]).y);
    }
    // The tutorial's tip stands below the line; the first start leaves it room.
    const TutorialPanel* tutorial = UIRoot::Inst ? UIRoot::Inst->Get<TutorialPanel>() : nullptr;
    const engine::GameObject* tip = tutorial ? tutorial->ClickInfo.Get() : nullptr;
    if (tip && tip->ActiveInHierarchy() && ui) {
        const auto corners = tip->GetComponent<engine::InterfaceRect>()->WorldCorners();
        band.Top = std::min(band.Top, ui->WorldToScreenPoint(corners[0]).y);
    }
    band.Bottom += Margin;
    band.Top -= Margin;
    band.Left += Margin;
    band.Right -= Margin;
    return band;
}

glm::vec3 HomeView::Home() const {
    const int area = HomeArea();
    const engine::Camera* camera = Object().GetComponent<engine::Camera>();
    if (!camera || area < 0 || area >= static_cast<int>(Frames.size()))
        return Object().Position();
    // The search runs again only when what it depends on changed: an idle frame costs nothing.
    const Band band = FreeBand();
    const glm::vec4 ground = Frames[static_cast<std::size_t>(area)];
    const engine::ScreenInfo screen = camera->Screen();
    const glm::quat rotation = Object().Rotation();
    const bool same = cache_.Valid && cache_.Ground == ground && cache_.Within == band &&
                      cache_.Width == screen.Width && cache_.Height == screen.Height &&
                      cache_.Rotation == rotation && cache_.FieldOfView == camera->FieldOfView;
    if (!same)
        cache_ = {true,
                  ground,
                  band,
                  screen.Width,
                  screen.Height,
                  rotation,
                  camera->FieldOfView,
                  Framing(*camera, ground, band)};
    return cache_.Home;
}

bool HomeView::AtHome() const {
    return glm::distance(Object().Position(), Home()) <= kAtHome;
}

void HomeView::EaseHome() {
    atHome_ = true;
    easing_.Kill();
    easing_ =
        GetScene().GetTweens().Move(Object(), Home(), ReturnSeconds).SetEase(engine::Ease::OutQuad);
}

void HomeView::Update(float deltaTime) {
    const glm::vec3 home = Home();
    const auto* touch = Object().GetComponent<engine::TouchCamera>();
    const auto* focus = Object().GetComponent<engine::TouchCameraFocus>();
    const bool gliding = focus && focus->IsGliding();
    const bool glideEnded = wasGliding_ && !gliding;
    wasGliding_ = gliding;
    const engine::ScreenInfo& screen = GetScene().GetScreen();
    const glm::ivec2 size(screen.Width, screen.Height);
    // The screen's layout settles over the frames after a turn: the view follows it at once.
    settling_ = size != lastSize_ ? kSettleFrames : std::max(settling_ - 1, 0);
    const bool turned = settling_ > 0;
    lastSize_ = size;
    if (!placed_) {
        placed_ = true;
        atHome_ = true;
        Object().SetPosition(home);
        lastHome_ = home;
        return;
    }
    // Something else moved the view: a pan, a zoom, a glide.
    if (gliding ||
        (atHome_ && !easing_.IsActive() && glm::distance(Object().Position(), lastHome_) > kAtHome))
        atHome_ = false;
    const bool moved = glm::distance(home, lastHome_) > kAtHome;
    lastHome_ = home;
    if (glideEnded) {
        EaseHome();
        return;
    }
    const engine::Input& input = GetScene().GetInput();
    if (input.PointerHeld() || input.PointerPressedThisFrame() || input.ScrollDelta() != 0.0f) {
        idle_ = 0.0f;
        if (easing_.IsActive()) {
            easing_.Kill(); // the player takes the view over where it is
            atHome_ = false;
        }
        return;
    }
    if (atHome_) {
        // At home the view follows its home: at once on a turned or resized screen, easing when
        // the band changed (the tutorial's tip gone).
        idle_ = 0.0f;
        if (turned) {
            easing_.Kill();
            Object().SetPosition(home);
        } else if (moved) {
            EaseHome();
        }
        return;
    }
    idle_ += deltaTime;
    if (gliding || !touch || !touch->Enabled() || idle_ < IdleSeconds)
        return;
    EaseHome();
}
