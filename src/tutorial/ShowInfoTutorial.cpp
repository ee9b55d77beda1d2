/*
 * Runs OnStart, then opens the panel's info box with Finisher as its press handler; End closes the
 * box again.
 */
#include "tutorial/ShowInfoTutorial.h"

#include "tutorial/TutorialPanel.h"

ShowInfoTutorial::ShowInfoTutorial(TutorialPanel& pnl, std::string info, engine::Action startCb)
    : BaseTutorial(pnl), Info(std::move(info)), OnStart(std::move(startCb)) {}

void ShowInfoTutorial::Start() {
    if (OnStart)
        OnStart();
    panel->ShowInfo(Info, Finisher());
}

void ShowInfoTutorial::End() {
    panel->CloseInfo();
}
