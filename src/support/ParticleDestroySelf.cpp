#include "support/ParticleDestroySelf.h"

#include "platform/content/FieldList.h"
#include "platform/scene/Scene.h"
#include "platform/time/Routines.h"
#include "support/VFX.h"

void ParticleDestroySelf::Describe(engine::FieldList<ParticleDestroySelf>& fields) {
    fields.Add("Time", &ParticleDestroySelf::Time);
}

void ParticleDestroySelf::OnEnable() {
    GetScene().GetRoutines().Restart(back_, *this, Time,
                                     [this] { VFX::RemoveResources(Object()); });
}

// An effect put away early must not be sent back by the timer of its earlier spawn.
void ParticleDestroySelf::OnDisable() {
    back_.Cancel();
}
