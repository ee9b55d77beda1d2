/*
 * Glides this object to a world point with a tween and notes its arrival. With a touch camera on
 * the object, the goal is the position that camera gives for centring the point; without one, the
 * point itself.
 */
#include "platform/TouchCameraFocus.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TouchCamera.h"

namespace engine {

void TouchCameraFocus::Describe(FieldList<TouchCameraFocus>& fields) {
    fields.Add("GlideTime", &TouchCameraFocus::GlideTime);
}

void TouchCameraFocus::FocusOn(glm::vec3 worldPosition, Action onArrived) {
    // The earlier glide is stopped first, so two tweens never compete for the object.
    glide_.Kill();
    arrived_ = false;
    const TouchCamera* touch = Object().GetComponent<TouchCamera>();
    const glm::vec3 destination = touch ? touch->PositionCentredOn(worldPosition) : worldPosition;
    glide_ = GetScene()
                 .GetTweens()
                 .Move(Object(), destination, GlideTime)
                 .OnComplete([this, done = std::move(onArrived)] {
                     arrived_ = true;
                     if (done)
                         done();
                 });
}

} // namespace engine
