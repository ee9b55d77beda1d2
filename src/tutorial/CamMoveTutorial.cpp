/*
 * Puts a CamEventPermeate on the main camera to fly it to CamPos; arrival sets isFinish, and End
 * takes the component off again.
 */
#include "tutorial/CamMoveTutorial.h"

#include "platform/graphics/Camera.h"
#include "platform/scene/Scene.h"
#include "tutorial/CamEventPermeate.h"
#include "tutorial/TutorialPanel.h"

CamMoveTutorial::CamMoveTutorial(TutorialPanel& pnl, glm::vec3 pos, engine::Action onStart)
    : BaseTutorial(pnl), CamPos(pos), OnStart(std::move(onStart)) {}

void CamMoveTutorial::Start() {
    if (OnStart)
        OnStart();
    engine::Camera* main = engine::Camera::FindMain(panel->GetScene());
    if (!main) {
        // Nowhere to fly: the step has nothing to wait for.
        isFinish = true;
        return;
    }
    mover_ = &main->Object().AddComponent<CamEventPermeate>();
    mover_->MoveTo(CamPos, Finisher());
}

void CamMoveTutorial::End() {
    // Empty when Start found no main camera, in which case there is nothing to take off.
    if (mover_)
        panel->GetScene().Destroy(*mover_);
    mover_.Reset();
}
