#pragma once

#include <glm/vec3.hpp>

#include "platform/content/FieldListFwd.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/time/TweenHandle.h"

namespace engine {

// The touch camera's companion: glides the camera of its object in game time until its view
// centre is over a world position (kept inside the touch camera's bounds). It works whether
// the touch camera is on or off; while it glides the touch camera leaves the view alone.
class TouchCameraFocus : public Component {
public:
    float GlideTime = 1.0f; // seconds

    static void Describe(FieldList<TouchCameraFocus>& fields);

    // Replaces a glide in progress (whose arrival is then never reported). onArrived runs in
    // the frame step in which the camera arrives.
    void FocusOn(glm::vec3 worldPosition, Action onArrived = {});
    bool IsGliding() const { return glide_.IsActive(); }
    // The last glide reached its end.
    bool HasArrived() const { return arrived_; }

protected:
    void OnDestroy() override { glide_.Kill(); }

private:
    TweenHandle glide_;
    bool arrived_ = false;
};

} // namespace engine
