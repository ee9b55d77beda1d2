/*
 * Static references set in Awake let any code spawn and return pooled effects. After OnDestroy
 * spawning yields null, while returning an effect depends only on the pool still existing.
 */
#include "support/VFX.h"

engine::Ref<engine::ObjectPool> VFX::pool;
engine::Ref<engine::GameObject> VFX::Tra;
bool VFX::IsDestroy = false;

void VFX::Awake() {
    pool = Object().GetComponent<engine::ObjectPool>();
    Tra = &Object();
    Object().SetSurviveSceneLoads(true);
    IsDestroy = false;
}

void VFX::OnDestroy() {
    IsDestroy = true;
}

engine::GameObject* VFX::GetResources(std::string_view Name) {
    if (IsDestroy || !pool)
        return nullptr;
    return pool->Spawn(Name);
}

void VFX::RemoveResources(engine::GameObject& tra) {
    if (pool)
        pool->Despawn(tra, Tra.Get());
}
