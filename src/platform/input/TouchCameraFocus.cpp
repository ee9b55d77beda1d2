/*
 * Starts a tween that moves the object to a destination worked out once, at the call, so later
 * changes to bounds or zoom do not redirect it.
 */
#include "platform/input/TouchCameraFocus.h"

#include "platform/content/FieldList.h"
#include "platform/input/TouchCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Tweens.h"

namespace engine {

void TouchCameraFocus::Describe(FieldList<TouchCameraFocus>& fields) {
    fields.Add("GlideTime", &TouchCameraFocus::GlideTime);
}

void TouchCameraFocus::FocusOn(glm::vec3 worldPosition, Action onArrived) {
    glide_.Kill();
    arrived_ = false;
    const TouchCamera* touch = Object().GetComponent<TouchCamera>();
    // Without a touch camera the object itself travels to the given position.
    const glm::vec3 destination = touch ? touch->PositionCentredOn(worldPosition) : worldPosition;
    glide_ = GetScene()
                 .GetTweens()
                 .Move(Object(), destination, GlideTime)
                 .OnComplete([this, done = std::move(onArrived)] {
                     // Set before the callback runs, so the callback sees HasArrived() as true and
                     // may start another glide, which clears it again.
                     arrived_ = true;
                     if (done)
                         done();
                 });
}

} // namespace engine
