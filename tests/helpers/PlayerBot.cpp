/*
 * Plays the game as a finger would: it reads the game's state directly but changes it just by
 * playing scripted taps, drags and one key press in the world. Act tries its moves in a fixed
 * order and stops at the first that reports success, then Check looks over the whole board for
 * broken rules and stamps the first times of the main events. Where a house goes, or which one is
 * cleared, is decided by MergePlan on a copy of the island in play. Plots where a gesture had no
 * effect are kept in missed_, and Plan then offers them no house.
 */
#include "helpers/PlayerBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "board/BaseHouse.h"
#include "board/BirthPlace.h"
#include "board/BlockArea.h"
#include "core/Const.h"
#include "core/DataContral.h"
#include "core/GameContral.h"
#include "helpers/UiProbe.h"
#include "input/CameraControl.h"
#include "platform/graphics/Camera.h"
#include "platform/interface/ButtonWidget.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "ui/AwayPanel.h"
#include "ui/BaseItemCom.h"
#include "ui/BuffPanel.h"
#include "ui/MainPanel.h"
#include "ui/TownPanel.h"
#include "ui/WorldCanvas.h"

namespace {

bool Open(const BaseBlock& block) {
    return block.State == BlockState::UnLock && block.Object().ActiveInHierarchy();
}

} // namespace

// The counter is held to the last island so that it can index the list. There has to be at least
// one island; an empty list would give -1.
int PlayerBot::Area() const {
    return std::min<int>(DataContral::CurrentAreaIndex,
                         static_cast<int>(GameContral::Inst->blockAreas.size()) - 1);
}

float PlayerBot::Progress() const {
    return GameContral::Inst->blockAreas.at(Area())->UnlockProgress();
}

void PlayerBot::Turn() {
    if (!Act())
        Boost();
}

bool PlayerBot::Act() {
    // The order matters. Panels are closed before the board is touched, a house in hand is placed
    // before more is bought, room is cleared after buying found nothing to do, and upgrades get
    // what is left. A move that returns false lets the next one try in the same turn.
    const bool acted = CloseLandmarkPanel() || ClosePanels() || PressSign() || PlaceHouse() ||
                       Buy() || ClearRoom() || BuyUpgrade();
    // The key is pressed once in the bot's life, after its first round of moves, and not at all
    // where it is not allowed.
    if (spaceAllowed_ && !usedSpace_) {
        world_.Play("key space\nwait 0.1\n");
        usedSpace_ = true;
    }
    // Runs after idle turns too, as merges and income go on without the bot.
    Check();
    return acted;
}

bool PlayerBot::CloseLandmarkPanel() {
    BuffPanel* panel = UiProbe::Buff();
    if (!panel)
        return false;
    ++landmarkPanels_;
    world_.Play("wait 0.5\n" + WorldPlay::Tap(world_.OnScreen(panel->Back->Object())) +
                "wait 0.3\n");
    // True once the tap is played, without looking whether the panel closed; if it is still open,
    // the next turn taps again and counts it again.
    return true;
}

// What was earned while away is collected; the town's panel is closed to play on.
bool PlayerBot::ClosePanels() {
    // One button per call, the away panel's before the town's.
    const engine::GameObject* button = nullptr;
    if (const AwayPanel* away = UiProbe::Away())
        button = &away->Collect->Object();
    else if (const TownPanel* town = UiProbe::Town())
        button = &town->PlayOn->Object();
    if (!button)
        return false;
    world_.Play("wait 0.5\n" + WorldPlay::Tap(world_.OnScreen(*button)) + "wait 1.5\n");
    // True when neither panel is left. If one still shows, Act goes on down its list in the same
    // turn.
    return !UiProbe::Away() && !UiProbe::Town();
}

// "none" means there is no sign at all, "gone" that it exists but is hidden. Check compares these
// words with the ones it expects, so they have to stay the same in both.
std::string PlayerBot::SignState() {
    if (!WorldCanvas::Inst || !WorldCanvas::Inst->AreaLockUI)
        return "none";
    const engine::GameObject& sign = *WorldCanvas::Inst->AreaLockUI;
    if (!sign.ActiveInHierarchy())
        return "gone";
    const engine::GameObject* button = sign.Find("Unlock");
    return button && button->ActiveInHierarchy() ? "button" : "lock";
}

bool PlayerBot::PressSign() {
    if (DataContral::CurrentAreaIndex != 0 || SignState() != "button")
        return false;
    const engine::GameObject& button = *WorldCanvas::Inst->AreaLockUI->Find("Unlock");
    // This child shows while the price is out of reach; pressing then would waste the turn, so the
    // bot goes on to its other moves.
    const engine::GameObject* notAffordable = button.Find("Unlock_No");
    if (notAffordable && notAffordable->ActiveInHierarchy())
        return false;
    world_.Play(WorldPlay::Tap(world_.OnScreenInWorld(button)) + "wait 2.5\n");
    // The time is noted just when the press did open the island.
    if (DataContral::CurrentAreaIndex == 1 && !when_.SecondIslandOpen)
        when_.SecondIslandOpen = world_.Time();
    return true;
}

// The level depends on how many houses have been created: a count equal to Const::LV2 already
// gives level 2, and one equal to Const::LV3 gives level 3.
int PlayerBot::NextHouseLevel() {
    const int n = DataContral::CreatHouseNum;
    return n < Const::LV2 ? 1 : n < Const::LV3 ? 2 : 3;
}

// The island in play as the plan sees it: a plot the finger missed takes no house.
MergePlan::Board PlayerBot::Plan() const {
    const std::vector<engine::Ref<BaseBlock>>& blocks =
        GameContral::Inst->blockAreas[Area()]->BaseBlocks;
    // Plots in the plan are numbered as in BaseBlocks, one level pushed per block in the same
    // order. PlaceHouse and ClearRoom use a move's plot as an index back into that list.
    std::map<const BaseBlock*, int> index;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        index[blocks[i].Get()] = static_cast<int>(i);
    MergePlan::Board board;
    for (const engine::Ref<BaseBlock>& block : blocks) {
        const bool free =
            Open(*block) && block->m_Type == BlockType::Nomal && !missed_.count(block.Get());
        // A standing house shows its level even on a missed plot, so it still counts for merges.
        // Without a house, a plot that is locked, hidden, missed or not of the Nomal type is -1.
        board.Level.push_back(block->currentHouse ? block->currentHouse->LV : free ? 0 : -1);
        std::vector<int>& sides = board.Sides.emplace_back();
        // A neighbour that is not among this island's blocks has no number here and is left out.
        for (const engine::Ref<BaseBlock>& side : block->SideBlock)
            if (const auto it = index.find(side.Get()); it != index.end())
                sides.push_back(it->second);
    }
    return board;
}

// The houses in hand: those on the slots, then the next the house button gives.
std::vector<int> PlayerBot::InHand() const {
    // The order is relied on: the first entry is the house PlaceHouse picks up, the second the one
    // it looks ahead to.
    std::vector<int> levels;
    for (const engine::Ref<BirthPlace>& slot : GameContral::Inst->birthPlaces)
        if (BaseHouse* house = slot->CurrentGear())
            levels.push_back(house->LV);
    // The button's house counts when it could be bought right now.
    if (DataContral::NumItemData.CanUp() && !UiProbe::Main().Num->IsMax())
        levels.push_back(NextHouseLevel());
    return levels;
}

// Houses below every level still to come can merge no more.
int PlayerBot::JunkBelow() const {
    // With a level-2 house on a slot and level 3 next from the button the answer is 2, so the plan
    // treats level-1 houses as having no partners to come.
    const std::vector<int> hand = InHand();
    int lowest = NextHouseLevel();
    for (int lv : hand)
        lowest = std::min(lowest, lv);
    return lowest;
}

bool PlayerBot::PlaceHouse() {
    for (const engine::Ref<BirthPlace>& slot : GameContral::Inst->birthPlaces) {
        BaseHouse* house = slot->CurrentGear();
        if (!house)
            continue;
        // The first filled slot is the one played, so its house is hand[0] and hand[1] is what
        // follows it; 0 tells the plan that nothing is known to follow.
        const std::vector<int> hand = InHand();
        const int next = hand.size() > 1 ? hand[1] : 0;
        const std::optional<MergePlan::Move> move =
            MergePlan::Choose(Plan(), house->LV, next, JunkBelow());
        // Without a move the other slots are not tried either; Act goes on to buying, which may
        // open a plot.
        if (!move)
            return false;
        const BaseBlock& best = *GameContral::Inst->blockAreas[Area()]->BaseBlocks[move->Plot];
        // The house stays on its slot for now and is placed on a later turn, when the plan is made
        // anew.
        if (move->Clear)
            return Clear(best);
        world_.Play(
            WorldPlay::Drag(world_.OnScreen(house->Object()), world_.OnScreen(best.Object())) +
            "wait 1\n");
        // A plot the finger cannot reach from here (under the heads-up line) is not tried again.
        if (slot->CurrentGear() == house)
            missed_.insert(&best);
        return true;
    }
    return false;
}

// Finds a spot on the plot where a finger would reach it and not something in front of it, or none
// when all nine tries fail.
std::optional<glm::vec2> PlayerBot::TapPoint(const BaseBlock& block) const {
    const engine::Camera& camera = *CameraControl::Inst->Cam;
    // Screen heights grow upwards here, so a point lower than 140 above the house button's
    // position is taken to belong to the button bar.
    const float bottomBar = world_.OnScreen(UiProbe::Main().Num->Object()).y + 140;
    const float edge = 0.38f;
    // The front edge is tried first, then the middle, then the back, as a house standing nearer
    // the camera is more likely to cover the back.
    for (const glm::vec3 offset :
         {glm::vec3(0, 0, edge), glm::vec3(-edge, 0, edge), glm::vec3(edge, 0, edge),
          glm::vec3(0, 0, 0), glm::vec3(-edge, 0, 0), glm::vec3(edge, 0, 0), glm::vec3(0, 0, -edge),
          glm::vec3(-edge, 0, -edge), glm::vec3(edge, 0, -edge)}) {
        const glm::vec2 at = world_.OnScreen(block.Object().Position() + offset);
        if (!world_.Visible(at) || at.y < bottomBar)
            continue;
        const engine::Ray ray = camera.ScreenPointToRay(at);
        engine::RaycastHit hit;
        engine::Physics& physics = world_.Scene().GetPhysics();
        // A house anywhere along the ray rules the spot out.
        if (physics.Raycast(ray, 1000.0f, static_cast<std::uint32_t>(Const::House), hit))
            continue;
        // The first block on the ray has to be this very one, as a neighbour can lie in front of
        // it.
        if (physics.Raycast(ray, 1000.0f, static_cast<std::uint32_t>(Const::Block), hit) &&
            hit.Object == &block.Object())
            return at;
    }
    return std::nullopt;
}

// Looks at the island in play alone and gives null when nothing there is for sale. Between equal
// prices the earlier plot in the list wins.
const BaseBlock* PlayerBot::CheapestPlot() const {
    const BaseBlock* cheapest = nullptr;
    for (const engine::Ref<BaseBlock>& block : GameContral::Inst->blockAreas[Area()]->BaseBlocks)
        if (block->State == BlockState::Lock && block->Object().ActiveInHierarchy() &&
            (!cheapest || block->Money < cheapest->Money))
            cheapest = block.Get();
    return cheapest;
}

// The cheaper of the next plot and the next house first: a plot earns nothing until a house
// stands on it, and a house needs a free plot.
bool PlayerBot::Buy() {
    const BaseBlock* plot = CheapestPlot();
    // With a plot at 50 and a house at 80, the plot is tried first, and the house follows if the
    // plot is out of reach or no spot on it can be tapped. Equal prices go to the house.
    if (plot && plot->Money < DataContral::NumItemData.Consume())
        return BuyBlock() || BuyHouse();
    return BuyHouse() || BuyBlock();
}

bool PlayerBot::BuyBlock() {
    const BaseBlock* cheapest = CheapestPlot();
    if (!cheapest || cheapest->Money > DataContral::Money)
        return false;
    const std::optional<glm::vec2> at = TapPoint(*cheapest);
    // A plot that cannot be tapped from this view is passed over, so Act can find something else
    // to do.
    if (!at)
        return false;
    world_.Play(WorldPlay::Tap(*at) + "wait 1\n");
    return true;
}

bool PlayerBot::BuyHouse() {
    int empty = 0;
    for (const engine::Ref<BaseBlock>& block : GameContral::Inst->blockAreas[Area()]->BaseBlocks)
        empty += Open(*block) && block->m_Type == BlockType::Nomal && !block->currentHouse;
    // Without an empty plot the house would have nowhere to stand, so the money is kept.
    if (empty == 0 || !DataContral::NumItemData.CanUp() || UiProbe::Main().Num->IsMax())
        return false;
    world_.Play(WorldPlay::Tap(world_.OnScreen(UiProbe::Main().Num->Object())) + "wait 0.5\n");
    return true;
}

// Spare money goes to the cheaper track, so long as the next plot stays in reach.
bool PlayerBot::BuyUpgrade() {
    MainPanel& panel = UiProbe::Main();
    if (panel.Income->IsMax() && panel.Speed->IsMax())
        return false;
    // Income wins a tie. Both tracks at their cap has been ruled out above, so when Speed is at
    // its cap, Income still has levels to buy.
    const bool income = panel.Speed->IsMax() ||
                        (!panel.Income->IsMax() && DataContral::IncomeItemData.Consume() <=
                                                       DataContral::SpeedItemData.Consume());
    const BaseItemData& track = income ? DataContral::IncomeItemData : DataContral::SpeedItemData;
    // An upgrade may take at most half of the money: with 100 in hand, one at 50 is bought and one
    // at 60 is not.
    if (!track.CanUp() || track.Consume() > DataContral::Money.ToFloat() * 0.5f)
        return false;
    world_.Play(WorldPlay::Tap(world_.OnScreen((income ? panel.Income : panel.Speed)->Object())) +
                "wait 0.3\n");
    return true;
}

// With every plot built on and no house in hand, a plot is cleared for the next the house
// button gives, where the plan finds it best.
bool PlayerBot::ClearRoom() {
    const MergePlan::Board board = Plan();
    // An empty plot in the plan means there is room already.
    if (std::find(board.Level.begin(), board.Level.end(), 0) != board.Level.end())
        return false;
    const std::vector<int> hand = InHand();
    if (hand.empty())
        return false;
    // The same level is given as the house in hand and the one after it. With no empty plot the
    // score to beat is minus infinity, so the best clear of a house no higher than the one in hand
    // wins.
    const std::optional<MergePlan::Move> move =
        MergePlan::Choose(board, hand[0], hand[0], JunkBelow());
    if (!move || !move->Clear)
        return false;
    return Clear(*GameContral::Inst->blockAreas[Area()]->BaseBlocks[move->Plot]);
}

// A house on a plot is not picked up: the tap reaches the plot and pops up the cross.
bool PlayerBot::Clear(const BaseBlock& block) {
    if (!WorldCanvas::Inst || !WorldCanvas::Inst->Destroy)
        return false;
    world_.Play(WorldPlay::Tap(world_.OnScreen(block.Object())) + "wait 0.5\n");
    const engine::GameObject& cross = WorldCanvas::Inst->Destroy->Object();
    // The tap did not bring up the cross, so the plot is marked as missed. It still returns true,
    // as a gesture was played and the turn is used.
    if (!cross.ActiveInHierarchy()) {
        missed_.insert(&block);
        return true;
    }
    world_.Play(WorldPlay::Tap(world_.OnScreenInWorld(cross)) + "wait 0.5\n");
    // The cross was tapped but the house still stands, which counts as a miss too.
    if (block.currentHouse)
        missed_.insert(&block);
    return true;
}

// A person taps in bursts: kTapsPerSecond is what a finger keeps up for the kBurstSeconds of a
// burst, and it rests between bursts, so a third of its waiting goes to tapping.
void PlayerBot::Boost() {
    constexpr int kTapsPerSecond = 6;
    constexpr double kBurstSeconds = 10, kBurstEvery = 30;
    // Bursts follow the game's time: at 65 seconds the remainder is 5 and the bot taps, at 75 it
    // is 15 and the bot rests. Resting also plays a second, so each call moves time on.
    if (!taps_ || std::fmod(world_.Time(), kBurstEvery) >= kBurstSeconds) {
        world_.Play("wait 1\n");
        return;
    }
    const glm::vec2 ground = world_.OnScreen(*world_.Scene().Find("Map/Cube"));
    char tap[96];
    // The two frames taken off make up for the press and the lift, so each round lasts a sixth of
    // a second and the six together one second.
    std::snprintf(tap, sizeof tap, "down %g %g\nup\nwait %.4f\n", ground.x, ground.y,
                  1.0 / kTapsPerSecond - 2 * WorldPlay::Frame);
    std::string moves;
    for (int i = 0; i < kTapsPerSecond; ++i)
        moves += tap;
    world_.Play(moves);
}

void PlayerBot::Check() {
    if (!std::isfinite(DataContral::Money.ToFloat()) || DataContral::Money < 0)
        Fault("money is " + std::to_string(DataContral::Money.ToFloat()));
    // Each house stands in exactly one place: one block or one slot.
    std::map<const BaseHouse*, int> places;
    for (const engine::Ref<BlockArea>& area : GameContral::Inst->blockAreas)
        for (const engine::Ref<BaseBlock>& block : area->BaseBlocks)
            if (BaseHouse* house = block->currentHouse.Get()) {
                ++places[house];
                // The link has to hold both ways: the plot knows its house and the house knows its
                // plot.
                if (house->CurrentBlock.Get() != block.Get())
                    Fault("house " + house->Object().Name() + " does not know its block");
            }
    for (const engine::Ref<BirthPlace>& slot : GameContral::Inst->birthPlaces)
        if (BaseHouse* house = slot->CurrentGear())
            ++places[house];
    // A house found nowhere gets a count of 0 on being looked up here, so it is reported just like
    // one that stands in two places.
    for (const engine::Ref<BaseHouse>& house : GameContral::Inst->Gears)
        if (house && places[house.Get()] != 1)
            Fault("house " + house->Object().Name() + " is in " +
                  std::to_string(places[house.Get()]) + " places");
    // The other direction: whatever stands on a plot or slot has to be in the game's list of
    // houses.
    for (const auto& [house, count] : places)
        if (std::find_if(GameContral::Inst->Gears.begin(), GameContral::Inst->Gears.end(),
                         [house](const engine::Ref<BaseHouse>& gear) {
                             return gear.Get() == house;
                         }) == GameContral::Inst->Gears.end())
            Fault("a house on the board is not in the house list");

    const float progress = GameContral::Inst->blockAreas[0]->UnlockProgress();
    const float current = Progress();
    // Progress is compared within one island, as a newly opened one starts low again.
    if (Area() == lastArea_ && current < lastProgress_)
        Fault("progress fell from " + std::to_string(lastProgress_));
    lastProgress_ = current;
    lastArea_ = Area();
    // The sign: a lock while the first island is built, the button once it is done, gone once
    // the second is open.
    const std::string sign = SignState();
    // The sign follows the first island's progress, whichever island is in play. "none" is never
    // expected, so a sign that does not exist is a fault.
    const std::string expected = DataContral::CurrentAreaIndex > 0 ? "gone"
                                 : progress >= 1.0f                ? "button"
                                                                   : "lock";
    // The lock is let pass on the first check that finds the island done, to give the sign time to
    // change. This works because FirstIslandDone is set further down, after this test; setting it
    // earlier would report a fault at that moment.
    if (sign != expected && !(expected == "button" && sign == "lock" && !when_.FirstIslandDone))
        Fault("the sign shows " + sign + ", not " + expected);

    // The times are those of the first check that sees the event, so they can be up to one turn
    // late.
    if (!when_.FirstMerge && DataContral::MergeNum > 0)
        when_.FirstMerge = world_.Time();
    if (!when_.FirstLandmark)
        for (const engine::Ref<BaseBlock>& block : GameContral::Inst->blockAreas[0]->BaseBlocks)
            if (block->m_Type == BlockType::Buff && block->State == BlockState::UnLock)
                when_.FirstLandmark = world_.Time();
    if (!when_.FirstIslandDone && progress >= 1.0f)
        when_.FirstIslandDone = world_.Time();
}

// The list stops at 20 entries, as a lasting fault is found again on each check; the earliest ones
// are kept.
void PlayerBot::Fault(const std::string& what) {
    if (faults_.size() < 20)
        faults_.push_back("at " + std::to_string(world_.Time()) + " s: " + what);
}
