#include "tutorial/ClickTutorial.h"

#include "platform/services/Log.h"
#include "support/ToolManager.h"
#include "tutorial/TutorialPanel.h"

ClickTutorial::ClickTutorial(TutorialPanel& pnl, bool isui, TargetFunc func,
                             engine::Action onComplete, std::string Info, bool changeInfoPos)
    : ClickTutorial(pnl, isui, std::move(func), Events::None, std::move(onComplete),
                    std::move(Info), changeInfoPos) {}

ClickTutorial::ClickTutorial(TutorialPanel& pnl, bool isui, TargetFunc func, Events e,
                             engine::Action onComplete, std::string Info, bool changeInfoPos)
    : BaseTutorial(pnl), GetTargetTra(std::move(func)), OnComplete(std::move(onComplete)),
      IsUI(isui), ChangeInfoPos(changeInfoPos), ShowInfo(std::move(Info)), evt(e) {}

void ClickTutorial::Start() {
    if (!ShowInfo.empty())
        panel->ShowInfoScrollBanner(ShowInfo, ChangeInfoPos);
    ClickTarget = GetTargetTra ? GetTargetTra() : nullptr;
    if (!ClickTarget) {
        // A script error; skipped rather than left waiting behind an overlay no tap gets past.
        engine::Log::Error("ClickTutorial: the target function gave no object; step skipped");
        isFinish = true;
        return;
    }
    panel->FocusTo(HandPos());
    panel->SetTarget(IsUI, ClickTarget.Get(), Finisher());
    panel->OnUpdate = [this] { UpdatePos(); };
    Listen(evt);
}

void ClickTutorial::End() {
    StopListening();
    panel->HideInfoScrollBanner();
    panel->OnUpdate = nullptr;
    panel->RevokeTarget(IsUI);
    if (OnComplete)
        OnComplete();
}

void ClickTutorial::UpdatePos() {
    // A target destroyed mid-step leaves the hand where it last was.
    if (ClickTarget)
        panel->MoveFocus(HandPos());
}

glm::vec3 ClickTutorial::HandPos() const {
    return IsUI ? UIPos() : WorldToScreenPos();
}

glm::vec3 ClickTutorial::UIPos() const {
    // The target's depth, not 0: a canvas seen through a camera does not lie at z 0, and the
    // hand must stay on the target's plane to be drawn over it.
    return ClickTarget->Position();
}

glm::vec3 ClickTutorial::WorldToScreenPos() const {
    return ToolManager::inst(panel->GetScene()).GetUIPos(ClickTarget->Position());
}
