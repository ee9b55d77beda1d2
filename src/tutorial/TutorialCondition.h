#pragma once

#include <functional>

#include "platform/scene/Action.h"
#include "tutorial/BaseTutorial.h"

// A step that keeps a condition it never evaluates: nothing sets it finished, so a tutorial
// that contains it waits there for good. No script uses it; it is kept as the game defines it.
class TutorialCondition : public BaseTutorial {
public:
    std::function<bool()> func;
    engine::Action onStart;

    TutorialCondition(TutorialPanel& pnl, std::function<bool()> Func, engine::Action OnStart = {});

    void Start() override;
};
