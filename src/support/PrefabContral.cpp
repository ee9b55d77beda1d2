#include "support/PrefabContral.h"

PrefabContral* PrefabContral::Inst = nullptr;

void PrefabContral::Awake() {
    Inst = this;
}

void PrefabContral::OnDestroy() {
    if (Inst == this)
        Inst = nullptr;
}

void PrefabContral::ShowRewardTip(glm::vec3 /*pos*/, float /*num*/) {}
