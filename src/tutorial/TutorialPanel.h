#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/content/FieldListFwd.h"
#include "platform/scene/Action.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "ui/BasePanel.h"

class BaseTutorial;
class CamEventPermeate;
class EventPermeate;

// Plays a tutorial: a list of steps, each started when it becomes current, polled every frame
// and ended once it reports finished. Also owns the aids steps show: the pointing hand, the
// hand that glides from one point to another, the sliding banner, the info box and the mask.
//
// Each frame (the panel's update): a current step that reports finished is ended and the next
// one started at once; after the last, finishCb runs and the runner is idle. Then OnUpdate runs,
// playing or not. A step finished during a frame is therefore ended in the next frame's update.
class TutorialPanel : public BasePanel {
public:
    // The info box; set in the layout. Needs "Image/Info" with a text and "BackGround" with a
    // button.
    engine::Ref<engine::GameObject> InfoRoot;
    engine::Ref<engine::GameObject> ClickRoot; // the tap-target overlay, child "ClickRoot"
    engine::Ref<engine::GameObject> MoveRoot;  // "MoveRoot"
    engine::Ref<engine::GameObject> MoveHand;  // "MoveRoot/MoveHand"
    engine::Ref<engine::GameObject> FocusHand; // "ClickRoot/Hand"
    engine::Ref<engine::GameObject> ClickInfo; // the banner, "InfoRoot/Info"
    engine::Ref<engine::GameObject> Mask;      // "Mask"

    std::vector<std::shared_ptr<BaseTutorial>> tutorials;
    int index = 0;
    bool isPlaying = false;
    std::shared_ptr<BaseTutorial> currentTutorial;
    engine::Action finishCb;
    engine::Action OnUpdate;

    static void Describe(engine::FieldList<TutorialPanel>& fields);

    void Init() override;

    // Appends steps (at least one) and starts the one at index.
    void StartTutorial(std::vector<std::shared_ptr<BaseTutorial>> steps, engine::Action cb);
    void StartCurrent();
    void SetUpdataCB(engine::Action action) { OnUpdate = std::move(action); }

    // Shows the mask and the gliding hand; for a world pair the hand moves from start to end in
    // a second, over and over, until EndHandMove.
    void StartHandMove(bool isUi, engine::GameObject* start, engine::GameObject* end);
    void EndHandMove();
    void ShowInfoScrollBanner(const std::string& info, bool changeInfoPos);
    void HideInfoScrollBanner();
    void ShowInfo(const std::string& info, engine::Action action);
    void CloseInfo();
    // Interface targets: the overlay lets a tap through to t alone and reports it to action.
    // World targets: the mask goes up and the camera carries the target.
    void SetTarget(bool isui, engine::GameObject* t, engine::Action action);
    void RevokeTarget(bool isui);
    void FocusTo(glm::vec3 pos);
    void MoveFocus(glm::vec3 pos) { FocusTo(pos); }

    // The overlay component below "ClickRoot".
    EventPermeate* Permeate() const;

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    void BindChildren();
    void ReportMissingParts() const;
    void StepRunner();
    void MoveHandOnce(engine::Ref<engine::GameObject> start, engine::Ref<engine::GameObject> end);

    engine::Ref<CamEventPermeate> camPermeate_; // the one SetTarget put on the camera
};
