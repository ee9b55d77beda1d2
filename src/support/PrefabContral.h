#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "board/BuffType.h"
#include "platform/content/FieldListFwd.h"
#include "platform/content/TemplateRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

// Effect templates that are copied rather than pooled: the amount floating over a block at
// each payment, and the markers a landmark puts on the blocks it boosts.
class PrefabContral : public engine::Component {
public:
    static PrefabContral* Inst;

    // Indexed by BuffType: the income marker, then the speed marker.
    std::vector<engine::TemplateRef> BuffEffects;
    // Holds "Tip/Num", a text, and is stored with its first child inactive.
    engine::TemplateRef RewardTip;

    static constexpr float TipLife = 2.0f; // seconds
    // The tip rises this far (world units) through its life, so it passes over the prices of
    // the plots behind rather than resting on one, and shrinks away over its last FadeSeconds.
    static constexpr float TipRise = 2.4f;
    static constexpr float TipFadeSeconds = 0.4f;

    static void Describe(engine::FieldList<PrefabContral>& fields);

    // A copy of the marker of buffType at pos, under this object until the caller parents it;
    // null (with an error in the log) when the scene has no marker for that type.
    engine::GameObject* CreatBuffEffect(BuffType buffType, glm::vec3 pos);
    // The amount num floating at pos for TipLife seconds.
    void ShowRewardTip(glm::vec3 pos, float num);

protected:
    void Awake() override;
    void OnDestroy() override;
};
