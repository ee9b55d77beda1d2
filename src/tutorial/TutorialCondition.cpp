/*
 * Runs the optional onStart callback when the step begins, and keeps func alongside it.
 */
#include "tutorial/TutorialCondition.h"

TutorialCondition::TutorialCondition(TutorialPanel& pnl, std::function<bool()> Func,
                                     engine::Action OnStart)
    : BaseTutorial(pnl), func(std::move(Func)), onStart(std::move(OnStart)) {}

void TutorialCondition::Start() {
    if (onStart)
        onStart();
}
