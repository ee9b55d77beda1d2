#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "board/IncomeTimers.h"
#include "core/AwayIncome.h"
#include "core/MoneyAmount.h"

#include "platform/content/FieldListFwd.h"
#include "platform/content/TemplateRef.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class BaseBlock;
class BaseHouse;
class BirthPlace;
class BlockArea;

// The spine of the game: restores and saves the board, makes and registers houses, owns the
// spawn-slot row, prices newly revealed blocks and leads from the first area to the second.
class GameContral : public engine::Component {
public:
    static GameContral* Inst;

    // Entry lv - 1 is the template of a house of level lv.
    std::vector<engine::TemplateRef> GearModels;
    engine::Ref<engine::GameObject> BirthPlaces;
    std::vector<engine::Ref<BirthPlace>> birthPlaces;
    std::vector<engine::Ref<BlockArea>> blockAreas;
    std::vector<engine::Ref<BaseHouse>> Gears;
    int ObjNum = 0;
    engine::Ref<engine::ParticleEffect> SpawnBlueEffect;
    engine::Ref<engine::GameObject> TutorialArrow;

    static void Describe(engine::FieldList<GameContral>& fields);

    void Init();
    void RestoreData();
    // Every progress key, the area lists, the slot row and the block keys changed since the last
    // save, in one batch of the save store.
    void SaveData();
    // The block changed something a save records (its state, its price or its house's level):
    // the next frame saves, and SaveData writes its keys. The one way the save learns of a
    // block's change; a block is listed once until then, however often it changes.
    void SaveBlockLater(BaseBlock& block);
    // While money only grows, progress is saved this often (seconds of real time).
    static constexpr float IncomeSaveInterval = 5.0f;
    void AddGear(int lv);
    bool HasEmptyPlace() const;
    engine::GameObject* CreatGrea(int lv, glm::vec3 pos);
    void DestroyGrea(BaseHouse& gear);
    void ShowEffect(glm::vec3 pos);
    void ShowAccelerateEffect();
    int GetUnlockMoney() const;
    void UpWorldUnlockLv();
    void ToNextIsland();
    // A plot has just been bought: when it was the last of every area, the town-complete panel
    // opens.
    void TownCompleteWhenDone();
    // The highest house level reached: by a merge, or standing on the board.
    int HighestLevel() const;
    float GetAreaUnlockProgress() const;
    void ShowTutorialArrow(glm::vec3 pos);
    void HideTutorialArrow();

    // The slot row as a save records it.
    std::vector<int> SlotLevels() const;

    // The income timers of the blocks, run at the end of every update.
    IncomeTimers& Timers() { return incomeTimers_; }
    // Income while away: checked at the first frame and on regaining focus, offered by its
    // panel once no tutorial or loading card is up.
    AwayIncome& Away() { return away_; }

protected:
    void Awake() override;
    // The main panel, then the loading panel for its first second.
    void OpenPanels();
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    // What a save records, beside the block keys, to tell whether anything changed since.
    struct Progress {
        MoneyAmount Money;
        std::vector<int> Counters; // every progress key but money
        std::vector<std::vector<int>> Areas;
        std::vector<int> Slots;
        bool operator==(const Progress&) const = default;
    };
    Progress CurrentProgress() const;
    // Whether CurrentProgress matches saved_ in everything but money, the blocks' changes aside
    // (they are listed): the counters, the slot row and the number of blocks of each area.
    bool SavedButMoney() const;
    static std::vector<int> Counters();
    // Saves when anything but growing money changed since the last save, or when money grew and
    // the last save is IncomeSaveInterval old.
    void SaveWhenChanged(float realDeltaTime);

    Progress saved_;
    bool restored_ = false;
    float sinceSave_ = 0.0f;
    std::vector<engine::Ref<BaseBlock>> unsavedBlocks_;
    IncomeTimers incomeTimers_;
    AwayIncome away_;
    // The calendar clock the absence is counted from: the last save's until the first frame has
    // checked it (every timer runs by then), the last frame's after.
    std::int64_t awaySince_ = 0;
    bool awayCheckDue_ = false;
    void CheckAway(std::int64_t since);
    void OfferAwayIncome();
};
