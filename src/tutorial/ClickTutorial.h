#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "core/Events.h"
#include "platform/scene/Action.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "tutorial/BaseTutorial.h"

// A step that points the hand at a target and waits: for an interface target a tap on it
// (passed through the overlay) or evt; for a world target evt alone.
class ClickTutorial : public BaseTutorial {
public:
    using TargetFunc = std::function<engine::GameObject*()>;

    TargetFunc GetTargetTra; // asked when the step starts
    engine::Action OnComplete;
    engine::Ref<engine::GameObject> ClickTarget;
    bool IsUI = false;
    bool ChangeInfoPos = false;
    std::string ShowInfo; // banner text; empty for none
    Events evt = Events::None;

    ClickTutorial(TutorialPanel& pnl, bool isui, TargetFunc func, engine::Action onComplete = {},
                  std::string Info = {}, bool changeInfoPos = false);
    ClickTutorial(TutorialPanel& pnl, bool isui, TargetFunc func, Events e,
                  engine::Action onComplete = {}, std::string Info = {},
                  bool changeInfoPos = false);

    void Start() override;
    void End() override;

private:
    void UpdatePos();
    glm::vec3 HandPos() const;
    glm::vec3 UIPos() const;
    glm::vec3 WorldToScreenPos() const;
};
