#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "board/BuffType.h"
#include "platform/content/FieldListFwd.h"
#include "platform/content/TemplateRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace engine {
class TextWidget;
}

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
    // The tip rises this far (world units) at a steady pace in its first RiseSeconds, fading
    // out over the last FadeSeconds of them, so it passes over the prices of the plots behind
    // rather than resting on one. It is then hidden for the rest of its life: nothing is left
    // to draw again.
    static constexpr float TipRise = 2.4f;
    static constexpr float TipRiseSeconds = 0.6f;
    static constexpr float TipFadeSeconds = 0.25f;

    static void Describe(engine::FieldList<PrefabContral>& fields);

    // A copy of the marker of buffType at pos, under this object until the caller parents it;
    // null (with an error in the log) when the scene has no marker for that type.
    engine::GameObject* CreatBuffEffect(BuffType buffType, glm::vec3 pos);
    // The amount num floating at pos for TipLife seconds.
    void ShowRewardTip(glm::vec3 pos, float num);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Fades the rising tip's text out towards the end of its rise, then hides the tip.
    static engine::Routine FadeTip(engine::Ref<engine::GameObject> tip,
                                   engine::Ref<engine::TextWidget> text);
};
