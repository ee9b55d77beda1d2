#include "support/PrefabContral.h"

#include <cstddef>
#include <string>

#include "platform/content/FieldList.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/time/Tweens.h"
#include "support/ToolManager.h"
#include "ui/UIRoot.h"

using engine::GameObject;

PrefabContral* PrefabContral::Inst = nullptr;

void PrefabContral::Describe(engine::FieldList<PrefabContral>& fields) {
    fields.Add("BuffEffects", &PrefabContral::BuffEffects);
    fields.Add("RewardTip", &PrefabContral::RewardTip);
}

void PrefabContral::Awake() {
    Inst = this;
    // The tip is a template of its own, so its text cannot be checked as a child of this object.
    const GameObject* tip = RewardTip.Get();
    const GameObject* label = tip ? tip->Find("Tip/Num") : nullptr;
    if (tip && (!label || !label->GetComponent<engine::TextWidget>()))
        engine::Log::Error("PrefabContral \"" + Object().Path() + "\": the reward tip template \"" +
                           RewardTip.Path() + "\" has no text at \"Tip/Num\"");
}

void PrefabContral::OnDestroy() {
    if (Inst == this)
        Inst = nullptr;
}

GameObject* PrefabContral::CreatBuffEffect(BuffType buffType, glm::vec3 pos) {
    const auto index = static_cast<std::size_t>(buffType);
    const GameObject* marker = index < BuffEffects.size() ? BuffEffects[index].Get() : nullptr;
    if (!marker) {
        engine::Log::Error("PrefabContral \"" + Object().Path() + "\": no buff marker for type " +
                           std::to_string(static_cast<int>(buffType)));
        return nullptr;
    }
    GameObject& copy = GetScene().Instantiate(*marker, &Object());
    copy.SetPosition(pos);
    return &copy;
}

void PrefabContral::ShowRewardTip(glm::vec3 pos, float num) {
    const GameObject* tip = RewardTip.Get();
    if (!tip)
        return;
    GameObject& copy = GetScene().Instantiate(*tip, &Object());
    copy.SetPosition(pos);
    if (GameObject* label = copy.Find("Tip/Num"))
        if (auto* text = label->GetComponent<engine::TextWidget>())
            text->Text = UIRoot::GetNumStr(num);
    if (GameObject* first = copy.ChildCount() > 0 ? copy.GetChild(0) : nullptr) {
        first->SetActive(true);
        engine::Tweens& tweens = GetScene().GetTweens();
        tweens.MoveLocalY(*first, first->LocalPosition().y + TipRise, TipLife)
            .SetEase(engine::Ease::Linear);
        const engine::Ref<GameObject> rising(*first);
        ToolManager::inst(GetScene()).DoAction(TipLife - TipFadeSeconds, [rising] {
            if (rising)
                rising->GetScene()->GetTweens().Scale(*rising, 0.0f, TipFadeSeconds);
        });
    }
    const engine::Ref<GameObject> shown(copy);
    ToolManager::inst(GetScene()).DoAction(TipLife, [shown] {
        if (shown)
            shown->GetScene()->Destroy(*shown);
    });
}
