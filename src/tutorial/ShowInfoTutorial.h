#pragma once

#include <string>

#include "platform/scene/Action.h"
#include "tutorial/BaseTutorial.h"

// A step that shows the info box and waits for a tap on its background.
class ShowInfoTutorial : public BaseTutorial {
public:
    std::string Info;
    engine::Action OnStart;

    ShowInfoTutorial(TutorialPanel& pnl, std::string info, engine::Action startCb = {});

    void Start() override;
    void End() override;
};
