#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Action.h"
#include "platform/scene/Ref.h"
#include "tutorial/BaseTutorial.h"

class CamEventPermeate;

// A step that flies the main camera to CamPos in one second and ends when it has arrived.
class CamMoveTutorial : public BaseTutorial {
public:
    glm::vec3 CamPos{0.0f};
    engine::Action OnStart;

    CamMoveTutorial(TutorialPanel& pnl, glm::vec3 pos, engine::Action onStart = {});

    void Start() override;
    void End() override;

private:
    engine::Ref<CamEventPermeate> mover_;
};
