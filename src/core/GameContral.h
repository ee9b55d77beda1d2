#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/content/ComponentKinds.h"
#include "platform/content/TemplateRef.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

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
    // Every progress key, the area lists and the slot row, in one batch of the save store.
    void SaveData();
    void AddGear(int lv);
    bool HasEmptyPlace() const;
    engine::GameObject* CreatGrea(int lv, glm::vec3 pos);
    void DestroyGrea(BaseHouse& gear);
    void ShowEffect(glm::vec3 pos);
    void ShowAccelerateEffect();
    int GetUnlockMoney() const;
    void UpWorldUnlockLv();
    void ToNextIsland();
    float GetAreaUnlockProgress() const;
    void ShowTutorialArrow(glm::vec3 pos);
    void HideTutorialArrow();

    // The slot row as a save records it.
    std::vector<int> SlotLevels() const;

protected:
    void Awake() override;
    // The main panel, then the loading panel for its first second.
    void OpenPanels();
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
};
