/*
 * Builds the first-start script as ten steps and hands them to a TutorialPanel, which plays them
 * in order. Three taps on the number button buy the houses, three placing steps end on
 * OnCityActive, and four world steps end on OnAccelerate. Targets are looked up when a step
 * starts, not when the list is built, because placing needs the houses that the buying steps add.
 * The finish callback closes the panel and switches the touch camera back on.
 */
#include "tutorial/TutorialManager.h"

#include <memory>
#include <string>
#include <vector>

#include "board/BaseBlock.h"
#include "board/BaseHouse.h"
#include "board/BlockArea.h"
#include "core/GameContral.h"
#include "input/CameraControl.h"
#include "platform/input/TouchCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "tutorial/ClickTutorial.h"
#include "tutorial/CustomTutorial.h"
#include "tutorial/TutorialPanel.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

namespace {

// Null for an index past the end and for a slot whose house is gone; index must not be negative.
BaseHouse* House(int index) {
    const auto& gears = GameContral::Inst->Gears;
    return index < static_cast<int>(gears.size()) ? gears[static_cast<std::size_t>(index)].Get()
                                                  : nullptr;
}

// Looks in the first area alone; null when there is no such area or block. index must not be
// negative.
BaseBlock* Block(int index) {
    const auto& areas = GameContral::Inst->blockAreas;
    if (areas.empty() || !areas[0] || index >= static_cast<int>(areas[0]->BaseBlocks.size()))
        return nullptr;
    return areas[0]->BaseBlocks[static_cast<std::size_t>(index)].Get();
}

// The house's "Trigger" child, which it is picked up by.
void ShowHouseHitBox(BaseHouse& house, bool shown) {
    if (engine::GameObject* trigger = house.Object().Find("Trigger"))
        trigger->SetActive(shown);
}

void SetBlockHitBox(BaseBlock& block, bool on) {
    if (auto* box = block.Object().GetComponent<engine::BoxCollider>())
        box->SetEnabled(on);
}

void SetTouchCamera(bool on) {
    if (!CameraControl::Inst || !CameraControl::Inst->mobileTouch)
        return;
    CameraControl::Inst->mobileTouch->SetEnabled(on);
    if (on)
        CameraControl::Inst->mobileTouch->Setup();
}

TutorialPanel* Panel() {
    return UIRoot::Inst ? UIRoot::Inst->Get<TutorialPanel>() : nullptr;
}

engine::GameObject* NumButton() {
    MainPanel* main = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr;
    return main && main->Num ? &main->Num->Object() : nullptr;
}

engine::GameObject* Cube() {
    return UIRoot::Inst ? UIRoot::Inst->GetScene().Find("Map/Cube") : nullptr;
}

} // namespace

void TutorialManager::GameFirstStartTutorial() {
    if (hasShow)
        return;
    // Set before the steps are built, so a second call made while they play returns above.
    hasShow = true;
    SetTouchCamera(false);
    TutorialPanel& panel = UIRoot::Inst->Add<TutorialPanel>();

    std::vector<std::shared_ptr<BaseTutorial>> steps;
    // The number shown counts finished purchases, so the banners read 0/3, 1/3 and 2/3. Only the
    // first of them resets the banner's position, which makes it slide in.
    for (int bought = 0; bought < 3; ++bought)
        steps.push_back(std::make_shared<ClickTutorial>(
            panel, true, NumButton, nullptr, "Click to Buy House " + std::to_string(bought) + "/3",
            bought == 0));
    // house is captured by value: the callback runs when the step starts, after this loop has
    // ended.
    for (int house = 0; house < 3; ++house)
        steps.push_back(std::make_shared<CustomTutorial>(
            panel, Events::OnCityActive, [house] { PreparePlacing(house); }, EndPlacing, ""));
    for (int taps = 0; taps < 4; ++taps)
        steps.push_back(std::make_shared<ClickTutorial>(
            panel, false, Cube, Events::OnAccelerate, nullptr,
            "Click to speed up " + std::to_string(taps) + "/4", taps == 0));

    panel.StartTutorial(std::move(steps), [] {
        OnFinish();
        hasShow = false;
    });
}

void TutorialManager::PreparePlacing(int house) {
    // All seven parts are checked before the first change, so a missing one leaves the hit boxes
    // as they were.
    BaseHouse* houses[] = {House(0), House(1), House(2)};
    BaseBlock* blocks[] = {Block(0), Block(1), Block(2), Block(3)};
    for (const auto* part : {houses[0], houses[1], houses[2]})
        if (!part) {
            // Left as it is, the board still lets the player place a house and go on.
            engine::Log::Error("TutorialManager: placing needs three houses, found " +
                               std::to_string(GameContral::Inst->Gears.size()));
            return;
        }
    for (const auto* part : blocks)
        if (!part) {
            engine::Log::Error("TutorialManager: placing needs four blocks in the first area");
            return;
        }
    // Houses before this one are seated; the ones after it wait on their slots.
    ShowHouseHitBox(*houses[1], house >= 1);
    ShowHouseHitBox(*houses[2], house >= 2);
    // For house 1, block 1 is switched on and blocks 2 and 3 off. Block 0 is not touched, and
    // block 3 stays off in all three placing steps until OnFinish.
    for (int block = 1; block <= 3; ++block)
        SetBlockHitBox(*blocks[block], block <= house);
    GameContral::Inst->ShowTutorialArrow(blocks[house]->Object().Position());
    if (TutorialPanel* panel = Panel())
        panel->StartHandMove(false, &houses[house]->Object(), &blocks[house]->Object());
}

void TutorialManager::EndPlacing() {
    GameContral::Inst->HideTutorialArrow();
    if (TutorialPanel* panel = Panel())
        panel->EndHandMove();
}

void TutorialManager::OnFinish() {
    if (UIRoot::Inst)
        UIRoot::Inst->Close<TutorialPanel>();
    SetTouchCamera(true);
    if (BaseBlock* last = Block(3))
        SetBlockHitBox(*last, true);
}
