#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/BlockState.h"
#include "board/BlockType.h"
#include "board/BuffType.h"
#include "core/EvtListener.h"
#include "platform/content/FieldListFwd.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class BaseHouse;
class GameContral;

// One square plot of the map: hidden, locked (showing its price) or unlocked; an unlocked
// block holds at most one house, pays for it on a timer and runs the merge rule when one is put
// down on it.
class BaseBlock : public engine::Component {
public:
    // No speed level or landmark makes a block pay more often than this.
    static constexpr float kShortestRewardTime = 0.25f;

    BlockType m_Type = BlockType::Nomal;
    bool IsShowOnStart = false;
    std::vector<engine::Ref<BaseBlock>> SideBlock;
    BlockState State = BlockState::Hide;
    engine::Ref<BaseHouse> currentHouse;
    engine::Ref<engine::GameObject> UnlockTra;
    std::string m_Name;
    float Money = 0;
    engine::Ref<engine::GameObject> LockTra;
    float TimeValue = 0;
    float SpeedBuff = 0;
    float IncomeBuff = 0;
    float RewardTime = 0;
    float RewardValue = 0;

    BaseBlock() = default;
    BaseBlock(const BaseBlock&) = delete;
    BaseBlock& operator=(const BaseBlock&) = delete;

    static void Describe(engine::FieldList<BaseBlock>& fields);

    // Up to four direct neighbours (forward, back, left, right), found through their colliders.
    virtual void GetSideBlock();
    // Restores key prefix, price, saved state and income rates; once per start, by the area.
    virtual void Init();
    // The prefix of the block's keys: its grandparent's name and its own.
    std::string KeyPrefix() const;
    // Whether the store says the block is open (unlocked), read before Init restores it.
    bool StoredOpen() const;
    // The end of an unlock; a bought one counts towards the area.
    virtual void UnlockCB(bool isInit);
    // Empty, unlocked, and not taking part in a merge or awaiting a landing house.
    virtual bool ChackCanPutDown(const BaseHouse& house) const;

    // The player tapped the block.
    void ClickCB();
    bool CanUnlock() const;
    void AddBuff(BuffType type, float value);
    // The OnLvAdd listener; an empty array recomputes too. The number track changes nothing.
    void RefreshValue(const EvtArgs& args);

    void Hide();
    void Show(bool isInit);
    void Unlock(bool isInit);
    void FastUnlock();
    // A bought unlock is saved before its rise and reveals the neighbours when it lands; a game
    // that ended in between comes back with them hidden. Run once the whole area has started.
    void RevealMissedNeighbours();

    // Seats the house and runs the merge rule. The house on a block changes only through Add,
    // Remove and merges, so that the income timer knows when to run.
    void Add(BaseHouse& house);
    // Forgets the house; returns it (null when there was none).
    BaseHouse* Remove();
    // The house on this block is being destroyed: the timer stops with it.
    void HouseDestroyed(const BaseHouse& house);
    // Appends to blocks every block connected to this one through neighbours holding houses
    // of level lv, depth first.
    void ChackMerge(int lv, std::vector<BaseBlock*>& blocks);
    void Merge(int lv, const std::vector<BaseBlock*>& blocks);
    void MergeMove(BaseBlock& block, engine::Action cb);

    // A released house is flying here; the block stays closed to others until it lands.
    void ExpectHouse(BaseHouse& house);
    // The level a save records for this block: the house on it, the result of a merge still
    // running into it, or the house flying onto it; 0 for none.
    int SavedLevel() const;
    bool IsMerging() const { return mergeLocks_ > 0; }
    // SavedLevel may have moved (a house came, went or is flying here): the next save records it.
    void LevelChanged();

    void GetReward();
    // What one payment brings now: the income track with the block's landmark bonus, grown by
    // the house's level; 0 without a house.
    float RewardAmount() const;
    // The board's income pass runs this block's timer: a house on a started, active block.
    bool Earning() const { return timerOn_; }

    // Writes the state and price keys changed since they were last written. With a game
    // controller they wait for its next save, so they land in one batch with the money paid.
    void SaveChangedKeys();
    // Listed with the game controller's next save (GameContral::SaveBlockLater).
    bool SaveListed() const { return saveListed_; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Only in a scene without a game controller: otherwise the controller's income timers run
    // the timer, and the block leaves the update list on its first update.
    void Update(float deltaTime) override;
    void OnDestroy() override;

    void InitState(int state);
    void ChangeState(BlockState state);
    void SetMoney();
    void RevealSideBlocks();

private:
    friend class GameContral; // lists the block for its next save
    friend class IncomeTimers;

    // Starts or stops the income timer after a change of house or of running state; leaving is
    // a house that is being destroyed but still reads as present.
    void RefreshTimer(const BaseHouse* leaving = nullptr);

    void Landed();
    void ChackMergeFrom(int lv, std::vector<BaseBlock*>& blocks, std::uint64_t mark);
    void CreateMerged(int lv, std::vector<engine::Ref<BaseBlock>> group);
    void ReleaseMergeLocks(const std::vector<engine::Ref<BaseBlock>>& group);

    void SaveLater();

    bool running_ = false; // started, active and enabled, as the scene's update list has it
    bool timerOn_ = false; // listed with the income timers of its scene's controller
    engine::Ref<GameContral> timerOwner_;
    bool stateUnsaved_ = false;
    bool priceUnsaved_ = false;
    bool saveListed_ = false;
    bool listensLvAdd_ = false;
    int mergeLocks_ = 0;          // running merges whose group holds this block
    int pendingLevel_ = 0;        // the level a running merge into this block produces
    std::uint64_t mergeMark_ = 0; // the flood fill that last reached this block
    engine::Ref<BaseHouse> incoming_;
};
