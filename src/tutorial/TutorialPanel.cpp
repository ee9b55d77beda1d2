/*
 * Plays queued tutorial steps by polling them and switches the on-screen aids they ask for.
 * StartTutorial appends steps and starts the one at index; Update then polls it through
 * StepRunner, which ends a finished step, moves index on and either starts the next or calls
 * finishCb. Neither tutorials nor index is reset here, so a later tutorial goes on from where the
 * last one stopped. The aids tolerate an absent part by skipping it. Targets come in two kinds,
 * interface and world, and have to be revoked as the kind they were set.
 */
#include "tutorial/TutorialPanel.h"

#include <stdexcept>

#include "core/Sounds.h"
#include "platform/audio/AudioService.h"
#include "platform/content/FieldList.h"
#include "platform/graphics/Camera.h"
#include "platform/interface/ButtonWidget.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/time/Tweens.h"
#include "support/ToolManager.h"
#include "tutorial/BaseTutorial.h"
#include "tutorial/CamEventPermeate.h"
#include "tutorial/EventPermeate.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

engine::TextWidget* TextAt(const engine::Ref<engine::GameObject>& root, const char* path) {
    engine::GameObject* object = root ? root->Find(path) : nullptr;
    return object ? object->GetComponent<engine::TextWidget>() : nullptr;
}

engine::ButtonWidget* ButtonAt(const engine::Ref<engine::GameObject>& root, const char* path) {
    engine::GameObject* object = root ? root->Find(path) : nullptr;
    return object ? object->GetComponent<engine::ButtonWidget>() : nullptr;
}

} // namespace

void TutorialPanel::Describe(engine::FieldList<TutorialPanel>& fields) {
    fields.Add("InfoRoot", &TutorialPanel::InfoRoot);
    // The parents need no line of their own: a path such as "ClickRoot/Focus" cannot be found
    // unless ClickRoot is there too.
    fields.Binds("ClickRoot/Focus");
    fields.Binds("ClickRoot/Hand");
    fields.Binds("MoveRoot/MoveHand");
    fields.Binds("InfoRoot/Info/Text");
    fields.Binds("Mask");
}

void TutorialPanel::Awake() {
    // Binding comes first, because both the report and the hiding below work on the references it
    // fills. The info box is not hidden here, so it starts as the layout stores it.
    BindChildren();
    ReportMissingParts();
    SetActive(ClickRoot, false);
    SetActive(ClickInfo, false);
    SetActive(MoveRoot, false);
    SetActive(Mask, false);
}

void TutorialPanel::BindChildren() {
    ClickRoot = Object().Find("ClickRoot");
    MoveRoot = Object().Find("MoveRoot");
    FocusHand = Object().Find("ClickRoot/Hand");
    ClickInfo = Object().Find("InfoRoot/Info");
    MoveHand = Object().Find("MoveRoot/MoveHand");
    Mask = Object().Find("Mask");
}

// What the bound child paths cannot say: the parts found by component or through a field.
void TutorialPanel::ReportMissingParts() const {
    if (InfoRoot && (!TextAt(InfoRoot, "Image/Info") || !ButtonAt(InfoRoot, "BackGround")))
        engine::Log::Error("TutorialPanel at \"" + Object().Path() + "\": its InfoRoot \"" +
                           InfoRoot->Path() +
                           "\" needs \"Image/Info\" with a Text and \"BackGround\" with a Button");
    if (ClickRoot && !Permeate())
        engine::Log::Error("TutorialPanel at \"" + Object().Path() +
                           "\": no EventPermeate below \"ClickRoot\"; taps on interface targets "
                           "cannot pass");
}

void TutorialPanel::Init() {
    BasePanel::Init();
}

void TutorialPanel::OnDestroy() {
    // Steps that never ended must not stay on the bus once they are gone.
    for (const auto& step : tutorials)
        step->StopListening();
    // This component sits on the camera's object, not on the panel's, so it would outlive the
    // panel and keep its target and action.
    if (camPermeate_)
        GetScene().Destroy(*camPermeate_);
}

void TutorialPanel::StartTutorial(std::vector<std::shared_ptr<BaseTutorial>> steps,
                                  engine::Action cb) {
    // Checked before anything is stored, so a refused call leaves the queue, index and finishCb as
    // they were.
    if (steps.empty())
        throw std::invalid_argument("TutorialPanel::StartTutorial: no steps");
    // Appending relies on the runner being idle, when index stands one past the last step played.
    // After a tutorial of three steps index is 3; two more steps land at 3 and 4, and StartCurrent
    // picks up the first of them.
    for (auto& step : steps)
        tutorials.push_back(std::move(step));
    finishCb = std::move(cb);
    StartCurrent();
}

void TutorialPanel::StartCurrent() {
    isPlaying = true;
    // The at() call throws std::out_of_range if index does not name a queued step.
    currentTutorial = tutorials.at(static_cast<std::size_t>(index));
    currentTutorial->Start();
}

void TutorialPanel::Update(float /*deltaTime*/) {
    StepRunner();
    // On a copy: a hook may clear or replace itself.
    if (const engine::Action hook = OnUpdate)
        hook();
}

void TutorialPanel::StepRunner() {
    if (!isPlaying || !currentTutorial || !currentTutorial->IsFinish())
        return;
    // The old step ends before the next one starts because steps share one set of aids: a step
    // that takes its aids down in End would otherwise hide what its successor has just shown.
    currentTutorial->End();
    GetScene().GetAudio().Play(Sounds::TutorialStep, 0.8f);
    ++index;
    if (index < static_cast<int>(tutorials.size())) {
        StartCurrent();
        return;
    }
    // Cleared before the callback: it may start another tutorial on this panel, which replaces
    // finishCb, so the call runs on a copy that outlives it.
    isPlaying = false;
    if (const engine::Action done = finishCb)
        done();
}

void TutorialPanel::StartHandMove(bool isUi, engine::GameObject* start, engine::GameObject* end) {
    SetActive(Mask, true);
    SetActive(MoveRoot, true);
    // An interface pair gets the mask and MoveRoot but no glide. For a world pair this is also
    // where the loop stops once either object is gone, since its reference then arrives here as
    // null; the mask stays up until EndHandMove.
    if (isUi || !start || !end || !MoveHand)
        return;
    MoveHandOnce(start, end);
}

void TutorialPanel::MoveHandOnce(engine::Ref<engine::GameObject> start,
                                 engine::Ref<engine::GameObject> end) {
    if (!start || !end || !MoveHand)
        return;
    const ToolManager& tools = ToolManager::inst(GetScene());
    // Both ends are converted anew on each round, so the hand follows objects that have moved
    // since the last one.
    const glm::vec3 a = tools.GetUIPos(start->Position());
    const glm::vec3 b = tools.GetUIPos(end->Position());
    MoveHand->SetPosition(a);
    engine::Ref<TutorialPanel> self = this;
    // The loop closes here: the finished glide calls StartHandMove, which calls MoveHandOnce
    // again. References are captured instead of pointers because the panel or either end may be
    // destroyed during the second the glide takes.
    GetScene().GetTweens().Move(*MoveHand, b, 1.0f).OnComplete([self, start, end] {
        if (self)
            self->StartHandMove(false, start.Get(), end.Get());
    });
}

void TutorialPanel::EndHandMove() {
    // The glide has to be stopped before the parts are hidden; if it completed later, its callback
    // would show the mask and MoveRoot again and start another round.
    if (MoveHand)
        GetScene().GetTweens().KillAll(*MoveHand);
    SetActive(MoveRoot, false);
    SetActive(Mask, false);
}

void TutorialPanel::ShowInfoScrollBanner(const std::string& info, bool changeInfoPos) {
    if (!ClickInfo)
        return;
    ClickInfo->SetActive(true);
    // The slide starts wherever the banner stands. Without this reset a banner already at -380
    // from an earlier call changes its text but does not visibly move.
    if (changeInfoPos)
        ClickInfo->SetLocalPosition(glm::vec3(0.0f));
    GetScene().GetTweens().MoveLocalX(*ClickInfo, -380.0f, 0.5f);
    if (engine::TextWidget* text = TextAt(ClickInfo, "Text"))
        text->Text = info;
}

void TutorialPanel::HideInfoScrollBanner() {
    SetActive(ClickInfo, false);
}

void TutorialPanel::ShowInfo(const std::string& info, engine::Action action) {
    if (!InfoRoot)
        return;
    InfoRoot->SetActive(true);
    if (engine::TextWidget* text = TextAt(InfoRoot, "Image/Info"))
        text->Text = info;
    // Handlers add up until CloseInfo removes them, so two calls without a close between them
    // leave both actions bound to the same press.
    if (engine::ButtonWidget* background = ButtonAt(InfoRoot, "BackGround"))
        background->AddPressHandler(*this, std::move(action));
}

void TutorialPanel::CloseInfo() {
    SetActive(InfoRoot, false);
    if (engine::ButtonWidget* background = ButtonAt(InfoRoot, "BackGround"))
        background->RemoveAllPressHandlers();
}

EventPermeate* TutorialPanel::Permeate() const {
    return ClickRoot ? ClickRoot->GetComponentInChildren<EventPermeate>(true) : nullptr;
}

void TutorialPanel::SetTarget(bool isui, engine::GameObject* t, engine::Action action) {
    if (!isui)
        SetActive(Mask, true);
    SetActive(ClickRoot, true);
    // The focus frame goes with interface targets alone. The hand is another child of ClickRoot
    // and is not switched here, so FocusTo can place it for both kinds.
    if (engine::GameObject* focus = ClickRoot ? ClickRoot->Find("Focus") : nullptr)
        focus->SetActive(isui);
    if (isui) {
        if (EventPermeate* permeate = Permeate())
            permeate->SetTarget(t, std::move(action));
        return;
    }
    if (engine::Camera* main = engine::Camera::FindMain(GetScene())) {
        // camPermeate_ remembers one component, so a world target has to be revoked before the
        // next is set; otherwise the earlier component stays on the camera with nothing here to
        // remove it.
        camPermeate_ = &main->Object().AddComponent<CamEventPermeate>();
        camPermeate_->SetTarget(t, std::move(action));
    }
}

void TutorialPanel::RevokeTarget(bool isui) {
    // Pass the same isui as to SetTarget: the flag picks which holder is cleared, while the mask
    // and the overlay go down either way.
    if (isui) {
        if (EventPermeate* permeate = Permeate())
            permeate->SetTarget(nullptr, nullptr);
    } else if (camPermeate_) {
        GetScene().Destroy(*camPermeate_);
        // Emptied so that neither a second revoke nor OnDestroy destroys the component again.
        camPermeate_.Reset();
    }
    SetActive(Mask, false);
    SetActive(ClickRoot, false);
}

void TutorialPanel::FocusTo(glm::vec3 pos) {
    if (FocusHand)
        FocusHand->SetPosition(pos);
}
