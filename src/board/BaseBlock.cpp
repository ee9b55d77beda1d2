/*
 * Implements one plot of the board: its stored state and price, the income of the house on it, and
 * the merging of equal houses on touching plots. A plot goes from hidden to locked to open;
 * opening one reveals its hidden neighbours, which are priced as they appear. Placing a house runs
 * a flood fill over SideBlock, and three or more equal houses become one a level higher on the
 * plot placed last. SideBlock must therefore be filled before reveals and merges can reach
 * anything. Changes of state, price and level are reported to GameContral for saving, and much of
 * the work finishes in tween callbacks, which hold Refs because a block or house may be gone by
 * then.
 */
#include "board/BaseBlock.h"

#include <algorithm>

#include <any>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/BaseHouse.h"
#include "board/BlockArea.h"
#include "board/IncomeTimers.h"
#include "core/Const.h"
#include "core/DataContral.h"
#include "core/EvtDispatcher.h"
#include "core/GameContral.h"
#include "core/SaveKeys.h"
#include "core/Sounds.h"
#include "platform/audio/AudioService.h"
#include "platform/content/FieldList.h"
#include "platform/interface/TextWidget.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/time/Tweens.h"
#include "support/PrefabContral.h"
#include "support/ToolManager.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"
#include "ui/WorldCanvas.h"

using engine::GameObject;
using engine::Ref;
using engine::SaveStore;

namespace {

// One flood fill after another; a block reached by the current one carries its number.
std::uint64_t NextMergeMark() {
    // Marks start at 1 and only grow, so marks left by earlier fills need no clearing.
    static std::uint64_t mark = 0;
    return ++mark;
}

// A stored price no reveal can give (not a number, endless, below zero) counts as none, so the
// block is priced anew when it is shown.
float LoadPrice(const std::string& key) {
    const float price = SaveStore::LoadFloat(key, 0.0f);
    if (std::isfinite(price) && price >= 0.0f)
        return price;
    engine::Log::Error("Save store key \"" + key + "\": unlock price " + std::to_string(price) +
                       " is not a price; the block is priced anew");
    return 0.0f;
}

// Init and OnDestroy both build the listener here, so the removal names the same method and block
// as the adding did.
EvtListener LvAddListener(BaseBlock& block) {
    return EvtListener::Bind<&BaseBlock::RefreshValue>(block);
}

} // namespace

void BaseBlock::Describe(engine::FieldList<BaseBlock>& fields) {
    fields.Enum("m_Type", &BaseBlock::m_Type,
                {{"Nomal", BlockType::Nomal}, {"Buff", BlockType::Buff}});
    fields.Add("IsShowOnStart", &BaseBlock::IsShowOnStart);
    // These are the children Awake and SetMoney look up by name, so a path changed there has to
    // change here too.
    for (const char* path : {"Lock", "Lock/Num", "Unlock"})
        fields.Binds(path);
}

void BaseBlock::Awake() {
    UnlockTra = Object().Find("Unlock");
    LockTra = Object().Find("Lock");
}

void BaseBlock::Start() {
    // The controller of this scene runs the timer; one of another scene could not.
    if (GameContral* owner = GameContral::Inst; owner && &owner->GetScene() == &GetScene())
        timerOwner_ = owner;
    running_ = true;
    RefreshTimer();
}

void BaseBlock::OnEnable() {
    // Before its start the block is not in the update list yet: Start takes it from there.
    if (!Started())
        return;
    running_ = true;
    RefreshTimer();
}

void BaseBlock::OnDisable() {
    running_ = false;
    RefreshTimer();
}

void BaseBlock::OnDestroy() {
    running_ = false;
    RefreshTimer();
    LevelChanged();
    // Init sets the flag, so a block that was never initialised has nothing to remove.
    if (listensLvAdd_)
        EvtDispatcher::RemoveListener(Events::OnLvAdd, LvAddListener(*this));
}

// --- neighbours

void BaseBlock::GetSideBlock() {
    // Looks one step along each of the four ground directions. The sphere's centre lies 0.3 from
    // the block's and its radius is 0.3, so for a block at x = 2 the sphere to the right spans x =
    // 2.0 to 2.6. One neighbour at most is taken per direction, the first hit.
    static constexpr glm::vec3 Directions[] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}};
    SideBlock.clear();
    auto* box = Object().GetComponent<engine::BoxCollider>();
    // Off while searching, so the block does not find itself.
    const bool wasEnabled = box && box->Enabled();
    if (wasEnabled)
        box->SetEnabled(false);
    engine::Physics& physics = GetScene().GetPhysics();
    std::vector<engine::Collider*> hits;
    const glm::vec3 centre = Object().Position();
    for (const glm::vec3& direction : Directions) {
        physics.OverlapSphere(centre + direction * 0.3f, 0.3f,
                              static_cast<std::uint32_t>(Const::Block), hits);
        if (hits.empty())
            continue;
        GameObject& other = hits.front()->Object();
        // Only the BoxCollider was switched off; if another collider of this object is hit, the
        // direction is skipped.
        if (&other == &Object())
            continue;
        if (auto* block = other.GetComponent<BaseBlock>())
            SideBlock.emplace_back(block);
    }
    if (wasEnabled)
        box->SetEnabled(true);
}

// --- start

std::string BaseBlock::KeyPrefix() const {
    // The parent's own name is left out: a block "B3" whose grandparent is "Area1" gets "Area1B3".
    // Saves are found by this text, so renaming either object loses the block's stored state and
    // price.
    const GameObject* parent = Object().Parent();
    const GameObject* grandparent = parent ? parent->Parent() : nullptr;
    return (grandparent ? grandparent->Name() : std::string()) + Object().Name();
}

// Asks the store by KeyPrefix instead of m_Name, so it also answers for a block whose Init has not
// run.
bool BaseBlock::StoredOpen() const {
    return SaveStore::LoadInt(SaveKeys::BlockState(KeyPrefix()), 0) ==
           static_cast<int>(BlockState::UnLock);
}

void BaseBlock::Init() {
    // The name comes first because the keys below are made from it. While it is empty,
    // RevealSideBlocks passes this block over.
    m_Name = KeyPrefix();
    Money = LoadPrice(SaveKeys::BlockMoney(m_Name));
    const int saved = SaveKeys::LoadInt(SaveKeys::BlockState(m_Name), 0, SaveKeys::BlockStateRange);
    if (!IsShowOnStart) {
        InitState(saved);
    } else if (saved == static_cast<int>(BlockState::UnLock)) {
        InitState(saved);
    } else {
        // A starting block not yet stored as open opens itself a second later. The Ref covers a
        // block destroyed during that second.
        const Ref<BaseBlock> self(this);
        ToolManager::inst(GetScene()).DoAction(1.0f, [self] {
            if (self)
                self->FastUnlock();
        });
    }
    RefreshValue({});
    // Init may run again without adding a second listener.
    if (!listensLvAdd_) {
        EvtDispatcher::AddListener(Events::OnLvAdd, LvAddListener(*this));
        listensLvAdd_ = true;
    }
}

void BaseBlock::InitState(int state) {
    // State is set directly, not through ChangeState: what was just loaded needs no saving. It
    // also has to be set before Show, which decides by it.
    State = static_cast<BlockState>(state);
    switch (state) {
    case static_cast<int>(BlockState::Hide):
        Hide();
        break;
    case static_cast<int>(BlockState::Lock):
        Show(true);
        break;
    case static_cast<int>(BlockState::UnLock):
        Unlock(true);
        break;
    default: // an unknown stored state keeps the authored look
        break;
    }
}

// Marks the state as unsaved before SaveLater, which without a controller writes at once and looks
// at that mark.
void BaseBlock::ChangeState(BlockState state) {
    State = state;
    stateUnsaved_ = true;
    SaveLater();
}

void BaseBlock::SaveLater() {
    if (GameContral::Inst)
        GameContral::Inst->SaveBlockLater(*this);
    else
        SaveChangedKeys();
}

void BaseBlock::LevelChanged() {
    // Without a controller no save records levels.
    if (GameContral::Inst)
        GameContral::Inst->SaveBlockLater(*this);
}

// Writes just the keys that changed and clears both marks, so a second call without a new change
// writes nothing.
void BaseBlock::SaveChangedKeys() {
    if (stateUnsaved_)
        SaveStore::SaveInt(SaveKeys::BlockState(m_Name), static_cast<int>(State));
    if (priceUnsaved_)
        SaveStore::SaveFloat(SaveKeys::BlockMoney(m_Name), Money);
    stateUnsaved_ = false;
    priceUnsaved_ = false;
}

// --- price

void BaseBlock::SetMoney() {
    // Zero means not priced yet. A price once given stays, so a locked block costs the same after
    // a restart however the going price has moved. Without a controller the price stays zero and
    // is asked for again at the next Show.
    if (Money == 0.0f) {
        const float price =
            GameContral::Inst ? static_cast<float>(GameContral::Inst->GetUnlockMoney()) : 0.0f;
        Money = price;
        priceUnsaved_ = true;
        SaveLater();
    }
    if (GameObject* num = LockTra ? LockTra->Find("Num") : nullptr)
        if (auto* text = num->GetComponent<engine::TextWidget>())
            text->Text = UIRoot::GetNumStr(Money);
    // A priced block's money listener would do nothing; it is left out, so a payment's
    // OnMoneyChange no longer walks every priced block of the map.
}

// A balance equal to the price is enough.
bool BaseBlock::CanUnlock() const {
    return DataContral::Money >= Money;
}

void BaseBlock::ClickCB() {
    if (State == BlockState::Lock) {
        if (CanUnlock()) {
            // Unlock changes the state at once, before its animation, so a second click during the
            // jump cannot pay again.
            Unlock(false);
            UIRoot::SetMoney(-Money);
            GetScene().GetAudio().Play(Sounds::PlotBought);
        } else {
            GetScene().GetAudio().Play(Sounds::Refused);
            if (MainPanel* panel = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr)
                panel->UpNoMoney();
        }
        return;
    }
    // Reached by blocks that are not locked; it does something only where a house stands.
    if (currentHouse && WorldCanvas::Inst)
        WorldCanvas::Inst->ShowCross(*currentHouse);
}

// --- income

void BaseBlock::AddBuff(BuffType type, float value) {
    // Buffs add up as fractions: an IncomeBuff of 0.5 pays 1.5 times the base income. The refresh
    // puts the new sum into effect at once.
    if (type == BuffType::IncomeBuff)
        IncomeBuff += value;
    else if (type == BuffType::SpeedBuff)
        SpeedBuff += value;
    RefreshValue({});
}

void BaseBlock::RefreshValue(const EvtArgs& args) {
    // An event that names the NumID item changes neither speed nor income, so it is ignored.
    // Direct calls pass no arguments and always recompute.
    if (!args.empty()) {
        const int* id = std::any_cast<int>(&args.front());
        if (id && *id == BaseItemData::NumID)
            return;
    }
    const float speed = DataContral::SpeedItemData.Value();
    // Past the point where speed and landmarks take the whole 3 s part away, the formula would
    // shrink the interval below its fixed 0.25 s and on to nothing (a payment every frame): the
    // shortest interval is that fixed part, whatever the levels.
    RewardTime =
        std::max(kShortestRewardTime,
                 ((speed * -0.01f) * (SpeedBuff + 1.0f) + 1.0f) * Const::DefaultRewardTime + 0.25f);
    RewardValue = DataContral::IncomeItemData.Value() * (IncomeBuff + 1.0f);
}

void BaseBlock::Update(float deltaTime) {
    if (timerOwner_) {
        engine::Component::Update(deltaTime); // leaves the update list for good
        return;
    }
    // Without a controller the block runs its own income timer.
    if (currentHouse)
        IncomeTimers::Tick(*this, deltaTime);
}

// The timer runs while the block is running, has a controller and holds a house. A house being
// destroyed can still be found through currentHouse, so it is passed as leaving and counts as
// gone. The controller hears only of real changes, not of repeated calls.
void BaseBlock::RefreshTimer(const BaseHouse* leaving) {
    GameContral* owner = timerOwner_.Get();
    const BaseHouse* house = currentHouse.Get();
    const bool on = owner && running_ && house && house != leaving;
    if (on == timerOn_)
        return;
    timerOn_ = on;
    if (owner)
        owner->Timers().Changed(*this);
}

float BaseBlock::RewardAmount() const {
    const BaseHouse* house = currentHouse.Get();
    if (!house)
        return 0.0f;
    // Each level pays 3 * 1.2 = 3.6 times the one below. Level 1 pays RewardValue itself, level 3
    // pays 9 * 1.44 = 12.96 times that.
    const int steps = house->LV - 1;
    const float amount = RewardValue * static_cast<float>(std::pow(3.0, steps));
    return amount * static_cast<float>(std::pow(1.2, steps));
}

void BaseBlock::GetReward() {
    BaseHouse* house = currentHouse.Get();
    if (!house)
        return;
    // The tip is optional, the money is not: without a PrefabContral the amount is still paid.
    const float amount = RewardAmount();
    if (PrefabContral::Inst)
        PrefabContral::Inst->ShowRewardTip(Object().Position(), amount);
    UIRoot::SetMoney(amount);
    // The house's scene is the block's, and the punch reads the house's object anyway: the
    // block's own object stays unread when there is no tip to place.
    engine::Scene& scene = house->GetScene();
    scene.GetAudio().Play(Sounds::Coin, 0.8f);
    scene.GetTweens().PunchScale(house->Object(), glm::vec3(0.2f), 0.2f, 1, 0.0f);
}

// --- states

void BaseBlock::Hide() {
    Object().SetActive(false);
    if (LockTra)
        LockTra->SetActive(false);
    if (UnlockTra)
        UnlockTra->SetActive(false);
}

// Shows the block as locked, with its price. On a load the state is already Lock, so the look is
// set and nothing is saved; on a reveal the state changes and the block pops in.
void BaseBlock::Show(bool isInit) {
    if (State == BlockState::UnLock)
        return;
    Object().SetActive(true);
    if (LockTra)
        LockTra->SetActive(true);
    if (UnlockTra)
        UnlockTra->SetActive(false);
    SetMoney();
    if (isInit) {
        Object().SetLocalScale(glm::vec3(1.0f));
        return;
    }
    // Already shown: a second reveal must not shrink the block to zero and pop it in again.
    if (State == BlockState::Lock)
        return;
    ChangeState(BlockState::Lock);
    Object().SetLocalScale(glm::vec3(0.0f));
    GetScene().GetTweens().Scale(Object(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
}

// With isInit the open look is restored at once. Otherwise the block jumps up and comes down in
// two moves of 0.25 s, and Landed does the rest after about half a second.
void BaseBlock::Unlock(bool isInit) {
    Object().SetActive(true);
    if (UnlockTra)
        UnlockTra->SetActive(true);
    if (LockTra)
        LockTra->SetActive(false);
    if (isInit) {
        UnlockCB(true);
        return;
    }
    // A buff block's model stays hidden during the jump; Landed pops it in.
    if (m_Type == BlockType::Buff && UnlockTra)
        if (GameObject* model = UnlockTra->Find("Model"))
            model->SetActive(false);
    // Stored before the animation, so a game that ends in mid-jump keeps the bought plot.
    // Neighbours it had no time to reveal are left to RevealMissedNeighbours.
    ChangeState(BlockState::UnLock);

    engine::Tweens& tweens = GetScene().GetTweens();
    const Ref<BaseBlock> self(this);
    const glm::vec3 at = Object().Position();
    tweens.Move(Object(), {at.x, 1.5f, at.z}, 0.25f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (!self)
                return;
            // The way down starts from where the block is now and keeps its x and z.
            const glm::vec3 top = self->Object().Position();
            self->GetScene()
                .GetTweens()
                .Move(self->Object(), {top.x, 0.0f, top.z}, 0.25f)
                .SetEase(engine::Ease::Linear)
                .OnComplete([self] {
                    if (self)
                        self->Landed();
                });
        });
    // The turn takes 0.4 s, so it is over before the block lands at 0.5 s.
    tweens.Rotate(Object(), {360.0f, 0.0f, 0.0f}, 0.4f, engine::RotateMode::FullTurn);
}

void BaseBlock::Landed() {
    UnlockCB(false);
    if (m_Type == BlockType::Buff && UnlockTra)
        if (GameObject* model = UnlockTra->Find("Model")) {
            model->SetActive(true);
            model->SetLocalScale(glm::vec3(0.0f));
            GetScene().GetTweens().Scale(*model, 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
        }
    RevealSideBlocks();
    // Only a bought plot can be the town's last: starting plots open themselves.
    if (GameContral::Inst)
        GameContral::Inst->TownCompleteWhenDone();
}

// Opens a starting block without price or jump. It counts for its area and reveals neighbours like
// a bought one, and as its state is stored, the next Init restores it directly.
void BaseBlock::FastUnlock() {
    Object().SetActive(true);
    if (LockTra)
        LockTra->SetActive(true);
    if (UnlockTra)
        UnlockTra->SetActive(true);
    ChangeState(BlockState::UnLock);
    UnlockCB(false);
    RevealSideBlocks();
}

void BaseBlock::UnlockCB(bool isInit) {
    // A block restored from the save is not counted as newly opened.
    if (isInit)
        return;
    if (BlockArea* area = Object().GetComponentInParent<BlockArea>())
        area->AddUnlockNum();
}

// Reveals again from an open block. Neighbours already shown are not hidden any more, so calling
// this repeatedly does no harm.
void BaseBlock::RevealMissedNeighbours() {
    if (State == BlockState::UnLock)
        RevealSideBlocks();
}

void BaseBlock::RevealSideBlocks() {
    bool revealed = false;
    for (const Ref<BaseBlock>& ref : SideBlock) {
        BaseBlock* side = ref.Get();
        // A block of an area not open yet has no key prefix: it could not keep its new state.
        if (side && !side->IsShowOnStart && side->State == BlockState::Hide &&
            !side->m_Name.empty()) {
            side->Show(false);
            revealed = true;
        }
    }
    // Called once after the loop, however many blocks appeared, so neighbours revealed together
    // have their prices before the controller is told.
    if (revealed && GameContral::Inst)
        GameContral::Inst->UpWorldUnlockLv();
}

// --- placement and merging

bool BaseBlock::ChackCanPutDown(const BaseHouse& house) const {
    // A house may be put down on an open, empty block that is not part of a running merge. If the
    // block is expecting a house, that one alone is let in.
    return !currentHouse && State == BlockState::UnLock && mergeLocks_ == 0 &&
           (!incoming_ || incoming_.Get() == &house);
}

// Reserves the block for a house still on its way; Add ends the reservation.
void BaseBlock::ExpectHouse(BaseHouse& house) {
    incoming_ = &house;
    LevelChanged();
}

// The level a save should record here. A seated house comes first, then the result of a running
// merge, whose block is empty meanwhile. A house on its way counts only once its CurrentBlock is
// this block, so it is not recorded on two blocks.
int BaseBlock::SavedLevel() const {
    if (const BaseHouse* house = currentHouse.Get())
        return house->LV;
    if (pendingLevel_ > 0)
        return pendingLevel_;
    if (const BaseHouse* house = incoming_.Get())
        return house->CurrentBlock.Get() == this ? house->LV : 0;
    return 0;
}

void BaseBlock::Add(BaseHouse& house) {
    // A newly seated house starts a full interval; time gathered by the one before is dropped.
    TimeValue = 0.0f;
    house.CurrentBlock = this;
    currentHouse = &house;
    RefreshTimer();
    LevelChanged();
    if (incoming_.Get() == &house)
        incoming_.Reset();
    // This block has to be the first entry: Merge moves the entries from index 1 on and treats
    // this one apart. Two matching neighbours thus make the three a merge needs.
    std::vector<BaseBlock*> blocks{this};
    if (house.LV >= Const::MaxLV)
        return;
    ChackMerge(house.LV, blocks);
    if (blocks.size() >= 3)
        Merge(house.LV, blocks);
    EvtDispatcher::Trigger(Events::OnCityActive, {});
}

// Empties the block and hands its house to the caller. The house's CurrentBlock is left as it was.
BaseHouse* BaseBlock::Remove() {
    BaseHouse* house = currentHouse.Get();
    currentHouse.Reset();
    RefreshTimer();
    LevelChanged();
    return house;
}

void BaseBlock::HouseDestroyed(const BaseHouse& house) {
    RefreshTimer(&house);
}

// Marks the blocks already in the list, so the fill cannot add them a second time.
void BaseBlock::ChackMerge(int lv, std::vector<BaseBlock*>& blocks) {
    const std::uint64_t mark = NextMergeMark();
    for (BaseBlock* block : blocks)
        block->mergeMark_ = mark;
    mergeMark_ = mark;
    ChackMergeFrom(lv, blocks, mark);
}

void BaseBlock::ChackMergeFrom(int lv, std::vector<BaseBlock*>& blocks, std::uint64_t mark) {
    // Direct neighbours are added first, then the fill goes on from each of them. If A touches B
    // and C, and D lies behind B, A adds B and C, then B adds D; last was fixed before that, so A
    // does not visit D again. The loop uses indexes because the recursion grows the vector, which
    // would invalidate iterators.
    const std::size_t first = blocks.size();
    for (const Ref<BaseBlock>& ref : SideBlock) {
        BaseBlock* side = ref.Get();
        if (!side || side->mergeMark_ == mark)
            continue;
        const BaseHouse* house = side->currentHouse.Get();
        if (!house || house->LV != lv)
            continue;
        side->mergeMark_ = mark;
        blocks.push_back(side);
    }
    const std::size_t last = blocks.size();
    for (std::size_t i = first; i < last; ++i)
        blocks[i]->ChackMergeFrom(lv, blocks, mark);
}

void BaseBlock::Merge(int lv, const std::vector<BaseBlock*>& blocks) {
    // Three houses of level 2 make one of level 3; the record moves only when that level is new.
    if (DataContral::NewHouseLV < lv + 1) {
        DataContral::NewHouseLV = lv + 1;
        engine::Log::Info("house_achieved:" + std::to_string(lv + 1));
    }
    DataContral::CountUp(DataContral::MergeNum);
    engine::Log::Info("level_house:" + std::to_string(DataContral::MergeNum));

    // The group stays closed to dropped houses until the merged house is seated.
    std::vector<Ref<BaseBlock>> group;
    group.reserve(blocks.size());
    for (BaseBlock* block : blocks) {
        ++block->mergeLocks_;
        group.emplace_back(block);
    }
    // The moves below empty this block. From here until the new house is seated, SavedLevel
    // answers with this level, so a save made meanwhile does not lose the merge.
    pendingLevel_ = lv + 1;
    LevelChanged();

    for (std::size_t i = 1; i < blocks.size(); ++i)
        MergeMove(*blocks[i], nullptr);
    const Ref<BaseBlock> self(this);
    // This block's own house moves to where it already stands, which takes as long as the other
    // moves and so times the creation of the merged house.
    MergeMove(*this, [self, lv, group] {
        if (self)
            self->CreateMerged(lv, group);
    });
}

// Called on the merge's target: takes the house off block at once, slides it here and destroys it
// on arrival. With no house to move, cb runs straight away, so the merge still goes on.
void BaseBlock::MergeMove(BaseBlock& block, engine::Action cb) {
    BaseHouse* const house = block.Remove();
    if (!house) {
        if (cb)
            cb();
        return;
    }
    const Ref<BaseHouse> moving(house);
    GetScene()
        .GetTweens()
        .Move(house->Object(), Object().Position(), Const::MergeMoveTime)
        .OnComplete([moving, cb = std::move(cb)] {
            if (moving && GameContral::Inst)
                GameContral::Inst->DestroyGrea(*moving);
            if (cb)
                cb();
        });
}

void BaseBlock::CreateMerged(int lv, std::vector<Ref<BaseBlock>> group) {
    GameObject* created =
        GameContral::Inst ? GameContral::Inst->CreatGrea(lv + 1, Object().Position()) : nullptr;
    BaseHouse* house = created ? created->GetComponent<BaseHouse>() : nullptr;
    // Without a new house the merge ends here; the locks must still go, or the group would take no
    // house again.
    if (!house) {
        ReleaseMergeLocks(group);
        return;
    }
    created->SetLocalScale(glm::vec3(0.0f));
    GetScene().GetAudio().Play(Sounds::Merged, 1.0f, Sounds::MergePitch(lv + 1));
    const Ref<BaseBlock> self(this);
    const Ref<BaseHouse> merged(house);
    GetScene()
        .GetTweens()
        .Scale(*created, 1.0f, 0.25f)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self, merged, group = std::move(group)] {
            if (!self)
                return;
            // Released before Add, which may start the next merge on this block at once. The other
            // way round, the release would reset the pendingLevel_ that merge has just set.
            self->ReleaseMergeLocks(group);
            if (merged)
                self->Add(*merged);
        });
}

void BaseBlock::ReleaseMergeLocks(const std::vector<Ref<BaseBlock>>& group) {
    // Blocks destroyed during the merge are passed over. The locks are counted, so each merge
    // takes back just what it added.
    for (const Ref<BaseBlock>& ref : group)
        if (BaseBlock* block = ref.Get())
            --block->mergeLocks_;
    pendingLevel_ = 0;
    LevelChanged();
}
