#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

// Effect templates that are copied rather than pooled. For now only the reward tip call the
// blocks make at each payment.
class PrefabContral : public engine::Component {
public:
    static PrefabContral* Inst;

    // The amount num floating at pos for 2 seconds.
    void ShowRewardTip(glm::vec3 pos, float num);

protected:
    void Awake() override;
    void OnDestroy() override;
};
