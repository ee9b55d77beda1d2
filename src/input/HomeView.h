#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/content/FieldListFwd.h"
#include "platform/scene/Component.h"
#include "platform/time/TweenHandle.h"

namespace engine {
class Camera;
class TouchCamera;
class TouchCameraFocus;
} // namespace engine

// The view's home, on the main camera: where the camera stands so that the ground rectangle of
// the island in play (Frames, one per area: x min, z min, x max, z max) shows whole and as large
// as it fits between the heads-up line and the slot deck, inside the safe area. The camera keeps
// its rotation and field of view; only where it stands changes.
//
// The view starts at home. When the player has panned or zoomed away and left the screen alone
// for IdleSeconds, it eases home in ReturnSeconds; a touch stops the easing where it is. When a
// glide of the touch camera's focus ends (the way to the second island), the view eases on to
// that island's home at once. While the touch camera is off (the tutorial, a dragged house) the
// view is left alone, except for that one move after a glide.
class HomeView : public engine::Component {
public:
    std::vector<glm::vec4> Frames;
    float IdleSeconds = 4.0f;
    float ReturnSeconds = 0.6f;
    // Screen pixels kept free above the deck and below the heads-up line.
    float Margin = 3.0f;

    // The screen band the island is framed in, in pixels from the bottom-left.
    struct Band {
        float Left = 0.0f;
        float Right = 0.0f;
        float Bottom = 0.0f;
        float Top = 0.0f;
        bool operator==(const Band&) const = default;
    };

    static void Describe(engine::FieldList<HomeView>& fields);

    // Where a camera with this rotation and projection stands to show the ground rectangle
    // (x min, z min, x max, z max, at height 0) whole and centred in the band, as near as fits.
    static glm::vec3 Framing(const engine::Camera& camera, glm::vec4 ground, Band band);

    // The area whose island the view belongs on: the one in play, or the next once it is done.
    static int HomeArea();
    // Where the camera stands at home now; its own position when there is no frame for the area.
    glm::vec3 Home() const;
    bool AtHome() const;
    bool Returning() const { return easing_.IsActive(); }

protected:
    void Update(float deltaTime) override;
    void OnDestroy() override { easing_.Kill(); }

private:
    Band FreeBand() const;
    void EaseHome();

    bool placed_ = false;
    bool atHome_ = false; // at home or easing there
    bool wasGliding_ = false;
    float idle_ = 0.0f;
    glm::vec3 lastHome_{0.0f};
    glm::ivec2 lastSize_{0};
    int settling_ = 0; // frames left in which a turned screen's view snaps home
    engine::TweenHandle easing_;

    // The last framing and what it was found for.
    struct Cached {
        bool Valid = false;
        glm::vec4 Ground{0.0f};
        Band Within;
        int Width = 0;
        int Height = 0;
        glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float FieldOfView = 0.0f;
        glm::vec3 Home{0.0f};
    };
    mutable Cached cache_;
};
