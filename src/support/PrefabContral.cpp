/*
 * Makes copies of effect templates under this component's object: buff markers, which are handed
 * to the caller, and reward tips, which look after themselves. ShowRewardTip starts three things
 * at once for a tip: a tween that lifts it, a routine that fades and hides it, and a delayed
 * action that destroys the copy.
 */
#include "support/PrefabContral.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/content/FieldList.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/time/GameClock.h"
#include "platform/time/Routines.h"
#include "platform/time/Tweens.h"
#include "support/ToolManager.h"
#include "ui/NumberFormat.h"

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
    // Another instance may have taken over Inst in its Awake, and must not be cleared by the end
    // of this one.
    if (Inst == this)
        Inst = nullptr;
}

GameObject* PrefabContral::CreatBuffEffect(BuffType buffType, glm::vec3 pos) {
    const auto index = static_cast<std::size_t>(buffType);
    // A negative type becomes a huge index in the cast, so this one check covers both ends of the
    // range.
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
    if (!tip || !GetScene().Drawn())
        return;
    GameObject& copy = GetScene().Instantiate(*tip, &Object());
    copy.SetPosition(pos);
    GameObject* label = copy.Find("Tip/Num");
    engine::TextWidget* text = label ? label->GetComponent<engine::TextWidget>() : nullptr;
    if (text)
        text->Text = NumberFormat::GetNumStr(num);
    if (GameObject* first = copy.ChildCount() > 0 ? copy.GetChild(0) : nullptr) {
        first->SetActive(true);
        // Only the first child moves, so the copy itself stays at pos. A child starting at height
        // 0.5 ends at 2.9, rising 4 units a second.
        GetScene()
            .GetTweens()
            .MoveLocalY(*first, first->LocalPosition().y + TipRise, TipRiseSeconds)
            .SetEase(engine::Ease::Linear);
        GetScene().GetRoutines().Start(*this, FadeTip(*first, text));
    }
    // The copy may be gone before the two seconds are up, so the action holds a Ref and tests it.
    const engine::Ref<GameObject> shown(copy);
    ToolManager::inst(GetScene()).DoAction(TipLife, [shown] {
        if (shown)
            shown->GetScene()->Destroy(*shown);
    });
}

engine::Routine PrefabContral::FadeTip(engine::Ref<GameObject> tip,
                                       engine::Ref<engine::TextWidget> text) {
    // The fade begins 0.6 - 0.25 = 0.35 seconds in, and so ends about when the rise does.
    co_await engine::WaitSeconds{TipRiseSeconds - TipFadeSeconds};
    const float opaque = text ? text->Colour.a : 1.0f;
    float faded = 0.0f;
    while (tip && faded < TipFadeSeconds) {
        co_await engine::WaitFrame{};
        // The tip can be destroyed during the wait, so it is tested again before its clock is
        // read.
        if (!tip)
            co_return;
        // Counted in frame time: 0.1 seconds into the fade the text has 1 - 0.1 / 0.25 = 0.6 of
        // its starting alpha.
        faded += tip->GetScene()->Clock().DeltaTime();
        if (text)
            text->Colour.a = opaque * std::max(0.0f, 1.0f - faded / TipFadeSeconds);
    }
    // Hidden rather than destroyed: the copy keeps its two seconds of life.
    if (tip)
        tip->SetActive(false);
}
