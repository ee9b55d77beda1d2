#pragma once

#include "platform/content/FieldListFwd.h"
#include "platform/scene/Component.h"
#include "platform/time/RoutineHandle.h"

// On a pooled effect: gives its object back to the pool Time seconds of game time after each
// time it becomes active.
class ParticleDestroySelf : public engine::Component {
public:
    float Time = 1.0f; // seconds out of the pool

    static void Describe(engine::FieldList<ParticleDestroySelf>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::RoutineHandle back_;
};
