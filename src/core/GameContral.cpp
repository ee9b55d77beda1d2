/*
 * Brings the saved board back at start, keeps it saved while the game runs, and creates, lists and
 * destroys the houses on it. Awake gathers slots and areas and loads the stored values, Start
 * rebuilds the houses from them, and Update then settles the time away, offers its income, decides
 * whether to save and advances the income timers, in that order. saved_ holds what the last save
 * recorded, and a difference between it and the live state triggers the next one. Blocks report
 * their own changes through SaveBlockLater instead.
 */
#include "core/GameContral.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "board/BaseBlock.h"
#include "board/BaseHouse.h"
#include "board/BirthPlace.h"
#include "board/BlockArea.h"
#include "core/BaseItemData.h"
#include "core/DataContral.h"
#include "core/GameSettings.h"
#include "core/SaveKeys.h"
#include "core/Sounds.h"
#include "input/CameraControl.h"
#include "platform/audio/AudioService.h"
#include "platform/content/FieldList.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/input/TouchCamera.h"
#include "platform/input/TouchCameraFocus.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"
#include "platform/services/HapticsService.h"
#include "platform/services/Log.h"
#include "platform/time/GameClock.h"
#include "platform/time/WallClock.h"
#include "support/ToolManager.h"
#include "support/VFX.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPanel.h"
#include "ui/AwayPanel.h"
#include "ui/LoadPanel.h"
#include "ui/MainPanel.h"
#include "ui/TownPanel.h"
#include "ui/UIRoot.h"
#include "ui/WorldCanvas.h"

using engine::GameObject;
using engine::Ref;
using engine::SaveStore;

GameContral* GameContral::Inst = nullptr;

namespace {

// A pooled burst plays once it stands where it belongs: played as it was spawned, it would start
// where the copy was put back last time, since its particles live in the world.
void PlayAt(GameObject& effect, glm::vec3 position) {
    effect.SetPosition(position);
    if (auto* burst = effect.GetComponentInChildren<engine::ParticleEffect>()) {
        burst->Stop();
        burst->Play();
    }
}

} // namespace

// Only these two members are exposed by name. BirthPlaces is the parent object of the slots; the
// similarly named birthPlaces is the list Awake fills from its children.
void GameContral::Describe(engine::FieldList<GameContral>& fields) {
    fields.Add("GearModels", &GameContral::GearModels);
    fields.Add("BirthPlaces", &GameContral::BirthPlaces);
}

void GameContral::Awake() {
    GetScene().TargetFrameRate = 500;
    Inst = this;
    Object().SetSurviveSceneLoads(true);

    // The order of this list carries meaning in the save: entry j of the stored row goes back to
    // birthPlaces[j], so another order would put the houses on other slots.
    birthPlaces.clear();
    if (BirthPlaces)
        for (BirthPlace* slot : BirthPlaces->GetComponentsInChildren<BirthPlace>(false))
            birthPlaces.emplace_back(slot);
    blockAreas.clear();
    if (GameObject* areas = Object().Find("Areas"))
        for (BlockArea* area : areas->GetComponentsInChildren<BlockArea>(false))
            blockAreas.emplace_back(area);

    GameObject* spawnBlue = Object().Find("SpawnBlue");
    SpawnBlueEffect = spawnBlue ? spawnBlue->GetComponent<engine::ParticleEffect>() : nullptr;
    Gears.clear();
    TutorialArrow = Object().Find("TutorialArrow");
    if (TutorialArrow)
        TutorialArrow->SetActive(false);

    // Has to precede Start, because RestoreData reads DataContral::SaveClock to learn when the
    // absence began.
    DataContral::LoadData();
}

// The flag lives in the block and the list in the controller, so both are reset together. A block
// left flagged would be turned away by the next controller's SaveBlockLater and its changes would
// go unlisted.
void GameContral::OnDestroy() {
    // A controller to come lists them again.
    for (const Ref<BaseBlock>& block : unsavedBlocks_)
        if (block)
            block->saveListed_ = false;
    unsavedBlocks_.clear();
    // Another controller may have taken Inst in its own Awake; clearing it then would cut off the
    // live one.
    if (Inst != this)
        return;
    Inst = nullptr;
}

void GameContral::Start() {
    GameSettings::Apply(GetScene());
    GetScene().GetAudio().PlayMusic(Sounds::Music, 2.0f);
    Init();
}

void GameContral::Init() {
    // Restored before any panel is added, so the interface comes up over a board that already has
    // its houses.
    RestoreData();
    OpenPanels();
    if (WorldCanvas::Inst)
        WorldCanvas::Inst->Init();
}

void GameContral::OpenPanels() {
    if (!UIRoot::Inst)
        return;
    // A panel the content lacks is reported here; it must not take the frame step down.
    try {
        UIRoot::Inst->Add<MainPanel>();
        UIRoot::Inst->Add<LoadPanel>().Show(1.0f);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("GameContral: ") + error.what());
    }
}

// --- progress

void GameContral::RestoreData() {
    for (const Ref<BlockArea>& area : blockAreas)
        if (area)
            area->Init(true);

    const std::size_t count = birthPlaces.size();
    // A row stored before the slot row grew or shrank fits the slots there are.
    const std::vector<int> levels = SaveKeys::FitHouseLevels(
        SaveKeys::BirthPlaces,
        SaveStore::LoadIntArray(SaveKeys::BirthPlaces, std::vector<int>(count, 0)), count);
    // Level 0 stands for an empty slot. With the row {0, 3, 0} only slot 1 gets a house, made from
    // GearModels[2] at that slot's position. A level without a template makes CreatGrea return
    // null, and the slot stays empty.
    for (std::size_t j = 0; j < count; ++j) {
        const int level = levels[j];
        BirthPlace* slot = birthPlaces[j].Get();
        if (level == 0 || !slot)
            continue;
        if (GameObject* created = CreatGrea(level, slot->Object().Position()))
            if (BaseHouse* house = created->GetComponent<BaseHouse>())
                slot->PutDown(*house);
    }
    // The restored board becomes the baseline, taken after the houses are down; taken earlier, the
    // first frame would see them as changes and save.
    saved_ = CurrentProgress();
    restored_ = true;
    // The first Update hands this saved time to CheckAway. The due flag also stops SaveData from
    // overwriting the saved clock before then.
    awaySince_ = DataContral::SaveClock;
    awayCheckDue_ = true;
}

// A missing slot still yields a 0, so that entry j keeps meaning slot j.
std::vector<int> GameContral::SlotLevels() const {
    std::vector<int> levels;
    levels.reserve(birthPlaces.size());
    for (const Ref<BirthPlace>& slot : birthPlaces)
        levels.push_back(slot ? slot->SavedLevel() : 0);
    return levels;
}

void GameContral::SaveData() {
    engine::Log::Info("SaveData");
    // Until the first frame has paid for the time away, the saved clock still says when it began.
    if (!awayCheckDue_)
        DataContral::SaveClock = GetScene().GetWallClock().NowSeconds();
    SaveStore::Batch batch;
    DataContral::SaveData();
    for (const Ref<BlockArea>& area : blockAreas)
        if (area)
            area->Save();
    SaveStore::SaveIntArray(SaveKeys::BirthPlaces, SlotLevels());
    // Every block in the list still carries its flag here, so a SaveBlockLater call for one of
    // them returns early and cannot grow the vector during the walk.
    for (const Ref<BaseBlock>& block : unsavedBlocks_)
        if (block)
            block->SaveChangedKeys();
    batch.Commit();
    // Flags are cleared only after Commit has returned: an exception on the way leaves the blocks
    // listed for the next save.
    for (const Ref<BaseBlock>& block : unsavedBlocks_)
        if (block)
            block->saveListed_ = false;
    unsavedBlocks_.clear();
    saved_ = CurrentProgress();
    sinceSave_ = 0.0f;
}

// The flag saves a search through the list. A non-empty list is enough for SaveWhenChanged to save
// without waiting for the income interval.
void GameContral::SaveBlockLater(BaseBlock& block) {
    if (block.saveListed_)
        return;
    block.saveListed_ = true;
    unsavedBlocks_.emplace_back(&block);
}

// Only ever compared with an earlier result of this same function, so the order is free but must
// be the same each time. A progress value left out here does not trigger a save by itself.
// PlaySeconds would not fit, since it moves with each frame and would force constant saving.
std::vector<int> GameContral::Counters() {
    return {DataContral::ShowTutorial ? 1 : 0,
            DataContral::WorldUnlockLv,
            DataContral::CurrentAreaIndex,
            DataContral::IncomeLV,
            DataContral::NumLV,
            DataContral::SpeedLV,
            DataContral::CreatHouseNum,
            DataContral::NewHouseLV,
            DataContral::MergeNum};
}

GameContral::Progress GameContral::CurrentProgress() const {
    Progress now;
    now.Money = DataContral::Money;
    now.Counters = Counters();
    now.Areas.reserve(blockAreas.size());
    for (const Ref<BlockArea>& area : blockAreas)
        now.Areas.push_back(area ? area->HouseLevels() : std::vector<int>());
    now.Slots = SlotLevels();
    return now;
}

// Runs each frame, so it compares only block counts and does not build the level lists; a level
// change inside an area arrives through SaveBlockLater. A missing area matches only if it was
// recorded as an empty list.
bool GameContral::SavedButMoney() const {
    if (Counters() != saved_.Counters || SlotLevels() != saved_.Slots ||
        blockAreas.size() != saved_.Areas.size())
        return false;
    for (std::size_t i = 0; i < blockAreas.size(); ++i) {
        const BlockArea* area = blockAreas[i].Get();
        if (area ? area->BaseBlocks.size() != saved_.Areas[i].size() : !saved_.Areas[i].empty())
            return false;
    }
    return true;
}

void GameContral::SaveWhenChanged(float realDeltaTime) {
    // Until the restore is done saved_ is still blank, and comparing with it would write an
    // unrestored board over the progress.
    if (!restored_)
        return;
    sinceSave_ += realDeltaTime;
    const MoneyAmount& money = DataContral::Money;
    // Money that fell paid for something: save it now.
    const bool onlyGrew = !(money < saved_.Money) && unsavedBlocks_.empty() && SavedButMoney();
    // With 100 saved, a balance of 120 after 3 seconds waits until sinceSave_ reaches 5, while a
    // balance of 90 saves in this frame. The time also runs while money stands still, so the first
    // income after a long pause is saved at once.
    if (!onlyGrew || (money != saved_.Money && sinceSave_ >= IncomeSaveInterval))
        SaveData();
}

// On return the absence counts from awaySince_, the clock of the last frame that ran. If the first
// check is still due, Update makes it with the saved clock instead.
void GameContral::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus)
        SaveData();
    else if (!awayCheckDue_)
        CheckAway(awaySince_);
}

void GameContral::CheckAway(std::int64_t since) {
    // Cleared before the SaveData below, which stamps the current time into SaveClock only when no
    // check is due. Otherwise the old start time would be stored and the same absence counted
    // again.
    awayCheckDue_ = false;
    const std::int64_t now = GetScene().GetWallClock().NowSeconds();
    // Moves the start forward even when Arrive declines, so consecutive checks cover adjoining
    // spans and never the same seconds twice.
    awaySince_ = now;
    if (!away_.Arrive(*this, since, now))
        return;
    SaveData(); // the time is paid for: a kill from here on shows the amount, never pays it again
    if (AwayPanel* panel = UIRoot::Inst ? UIRoot::Inst->Get<AwayPanel>() : nullptr)
        panel->RefreshAmount();
}

void GameContral::OfferAwayIncome() {
    // Update calls this each frame, so an offer held back by the tutorial or another panel gets
    // its turn later. An AwayPanel already open prevents a second one.
    if (!away_.Offerable() || !UIRoot::Inst || TutorialManager::IsShowTutorial())
        return;
    const UIRoot& root = *UIRoot::Inst;
    if (root.Get<AwayPanel>() || root.Get<LoadPanel>() || root.Get<TutorialPanel>())
        return;
    try {
        UIRoot::Inst->Add<AwayPanel>();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("GameContral: ") + error.what());
    }
}

void GameContral::OnApplicationQuit() {
    SaveData();
}

void GameContral::Update(float deltaTime) {
    if (GetScene().GetInput().KeyDownThisFrame(engine::Key::Space))
        UIRoot::SetMoney(1000000000.0);
    const float realDeltaTime = GetScene().Clock().RealDeltaTime();
    DataContral::PlaySeconds += realDeltaTime;
    // Once the first check is done, each frame moves the start of a possible absence up to now; a
    // later loss of focus is then measured from the last frame played.
    if (awayCheckDue_)
        CheckAway(awaySince_);
    else if (restored_)
        awaySince_ = GetScene().GetWallClock().NowSeconds();
    OfferAwayIncome();
    // Comes after CheckAway, so a save made there has already reset the baseline and the timer.
    // Changes made by the income timers below are seen by the next frame's check.
    SaveWhenChanged(realDeltaTime);
    // The blocks are this object's descendants: their own updates ran right after this one.
    incomeTimers_.Advance(deltaTime);
}

// --- houses

void GameContral::AddGear(int lv) {
    // The first slot with room takes the house. With all slots full nothing happens, not even the
    // sound; HasEmptyPlace lets a caller ask beforehand.
    for (const Ref<BirthPlace>& slot : birthPlaces)
        if (slot && !slot->IsFull()) {
            slot->CreatGrea(lv);
            GetScene().GetAudio().Play(Sounds::Bought);
            return;
        }
}

bool GameContral::HasEmptyPlace() const {
    return std::any_of(birthPlaces.begin(), birthPlaces.end(),
                       [](const Ref<BirthPlace>& slot) { return slot && !slot->IsFull(); });
}

// Returns null for a level outside 1 to GearModels.size() or with an empty template; with three
// templates, level 3 uses index 2 and level 4 fails. An object without a BaseHouse is still
// returned but not listed in Gears. ObjNum rises even on failure, so object names may skip
// numbers.
GameObject* GameContral::CreatGrea(int lv, glm::vec3 pos) {
    ObjNum += 1;
    const bool known = lv >= 1 && lv <= static_cast<int>(GearModels.size()) &&
                       GearModels[static_cast<std::size_t>(lv - 1)];
    if (!known) {
        engine::Log::Error("GameContral: no house template for level " + std::to_string(lv) +
                           " in GearModels");
        return nullptr;
    }
    GameObject& created = GetScene().Instantiate(*GearModels[static_cast<std::size_t>(lv - 1)]);
    created.SetPosition(pos);
    created.SetName(std::to_string(ObjNum));
    BaseHouse* house = created.GetComponent<BaseHouse>();
    if (house) {
        house->Init();
        Gears.emplace_back(house);
    }
    return &created;
}

// The object is destroyed last because both earlier steps still use gear: it is taken off the
// list, then its block, if it has one, lets go of it.
void GameContral::DestroyGrea(BaseHouse& gear) {
    const auto it = std::find_if(Gears.begin(), Gears.end(),
                                 [&gear](const Ref<BaseHouse>& h) { return h.Get() == &gear; });
    if (it != Gears.end())
        Gears.erase(it);
    if (BaseBlock* block = gear.CurrentBlock.Get())
        block->Remove();
    GetScene().Destroy(gear.Object());
}

// --- effects

void GameContral::ShowEffect(glm::vec3 pos) {
    // The height is fixed at 0.1 whatever pos.y is. Vibration and sound follow even when nothing
    // is drawn.
    if (engine::ParticleEffect* effect = SpawnBlueEffect.Get(); effect && GetScene().Drawn())
        effect->Play({pos.x, 0.1f, pos.z});
    GetScene().GetHaptics().Vibrate(20, 80);
    GetScene().GetAudio().Play(Sounds::Landed);
}

void GameContral::ShowAccelerateEffect() {
    GetScene().GetAudio().Play(Sounds::Boost);
    if (!GetScene().Drawn())
        return; // the sparkles only show
    // Areas beyond the current one are skipped: at index 0, an area with UnlockIndex 1 shows
    // nothing. Blocks without a house are passed over too.
    for (const Ref<BlockArea>& area : blockAreas) {
        if (!area || area->UnlockIndex > DataContral::CurrentAreaIndex)
            continue;
        for (const Ref<BaseBlock>& block : area->BaseBlocks)
            if (block && block->currentHouse)
                if (GameObject* effect = VFX::GetResources("ClickEffect"))
                    PlayAt(*effect, block->Object().Position());
    }
}

// --- pricing and areas

int GameContral::GetUnlockMoney() const {
    // Grows by a factor of e every ten reveals: WorldUnlockLv 1 costs 150, and 11 gives 150 * e,
    // about 407.7, cut to 407.
    const float lv = static_cast<float>(DataContral::WorldUnlockLv - 1);
    const float price = 150.0f * std::exp(0.1f * lv);
    // Some two hundred reveals in, the price outgrows an int; it stays at the largest one.
    constexpr float kBeyondInt = 2147483648.0f;
    // The largest int has no exact float, so the limit is the next power of two; converting a
    // float at or above it to int is undefined. The negated test also catches a NaN.
    if (!(price < kBeyondInt))
        return std::numeric_limits<int>::max();
    return static_cast<int>(price);
}

void GameContral::UpWorldUnlockLv() {
    DataContral::CountUp(DataContral::WorldUnlockLv);
}

float GameContral::GetAreaUnlockProgress() const {
    const int index = DataContral::CurrentAreaIndex;
    // The range is tested before the subscript; an index outside the list or a missing area
    // reports no progress.
    if (index < 0 || index >= static_cast<int>(blockAreas.size()) || !blockAreas[index])
        return 0.0f;
    return blockAreas[static_cast<std::size_t>(index)]->UnlockProgress();
}

void GameContral::ToNextIsland() {
    if (DataContral::CurrentAreaIndex > 0)
        return;
    const std::size_t next = static_cast<std::size_t>(DataContral::CurrentAreaIndex + 1);
    if (next >= blockAreas.size() || !blockAreas[next])
        return;
    // Held as Ref copies because the delayed action below outlives this call, and either object
    // may be destroyed in the meantime.
    const Ref<BlockArea> area = blockAreas[next];
    const Ref<engine::TouchCamera> touch =
        CameraControl::Inst ? CameraControl::Inst->mobileTouch : Ref<engine::TouchCamera>();
    if (touch) {
        touch->SetEnabled(false);
        if (auto* focus = touch->Object().GetComponent<engine::TouchCameraFocus>())
            focus->FocusOn(area->Object().Position());
    }
    // Touch control stays off for half a second after the camera is sent to the area, then
    // returns; the area's lock display is refreshed at the same moment.
    ToolManager::inst(GetScene()).DoAction(0.5f, [area, touch] {
        if (touch)
            touch->SetEnabled(true);
        if (area)
            area->RefreshLockUI();
    });
}

void GameContral::TownCompleteWhenDone() {
    // A missing area counts as unfinished, so the panel stays closed.
    const bool every =
        std::all_of(blockAreas.begin(), blockAreas.end(),
                    [](const Ref<BlockArea>& a) { return a && a->IsAllBlockUnlock(); });
    if (!every || !UIRoot::Inst)
        return;
    try {
        UIRoot::Inst->Add<TownPanel>();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("GameContral: ") + error.what());
    }
}

int GameContral::HighestLevel() const {
    // Starts at 1 or above, so an empty board still gives a valid level. With NewHouseLV 4 and a
    // level 6 house in a slot, the result is 6.
    int highest = std::max(1, DataContral::NewHouseLV);
    for (const Ref<BlockArea>& area : blockAreas)
        if (area)
            for (const int level : area->HouseLevels())
                highest = std::max(highest, level);
    for (const int level : SlotLevels())
        highest = std::max(highest, level);
    return highest;
}

void GameContral::ShowTutorialArrow(glm::vec3 pos) {
    if (!TutorialArrow)
        return;
    TutorialArrow->SetActive(true);
    TutorialArrow->SetPosition(pos);
}

void GameContral::HideTutorialArrow() {
    if (TutorialArrow)
        TutorialArrow->SetActive(false);
}
