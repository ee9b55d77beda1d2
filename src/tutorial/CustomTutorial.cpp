/*
 * Shows an optional banner, runs StartCB and then waits for evt, which finishes the step through
 * OnEvt.
 */
#include "tutorial/CustomTutorial.h"

#include "tutorial/TutorialPanel.h"

CustomTutorial::CustomTutorial(TutorialPanel& pnl, Events e, engine::Action start,
                               engine::Action end, std::string Info)
    : BaseTutorial(pnl), evt(e), StartCB(std::move(start)), EndCB(std::move(end)),
      ShowInfo(std::move(Info)) {}

void CustomTutorial::Start() {
    if (!ShowInfo.empty())
        panel->ShowInfoScrollBanner(ShowInfo, true);
    if (StartCB)
        StartCB();
    // Registered after StartCB, so evt raised while that callback runs does not finish the step.
    Listen(evt);
}

void CustomTutorial::End() {
    panel->HideInfoScrollBanner();
    if (EndCB)
        EndCB();
    StopListening();
}
