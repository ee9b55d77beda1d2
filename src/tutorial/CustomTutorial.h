#pragma once

#include <string>

#include "core/Events.h"
#include "platform/scene/Action.h"
#include "tutorial/BaseTutorial.h"

// A step finished by an event of the bus.
class CustomTutorial : public BaseTutorial {
public:
    Events evt = Events::None;
    engine::Action StartCB;
    engine::Action EndCB;
    std::string ShowInfo; // banner text; empty for none

    CustomTutorial(TutorialPanel& pnl, Events e, engine::Action start, engine::Action end,
                   std::string Info = {});

    void Start() override;
    void End() override;
};
