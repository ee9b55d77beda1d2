/*
 * Builds the board that the island benchmarks run on, in steps whose order is up to the caller.
 * Kinds are registered and stored plot states written first. MakeGame returns a detached tree,
 * which joins a scene only when the caller adds it and starts when that scene is stepped.
 * BuildOnEveryPlot comes last, since it reaches the board through GameContral::Inst and takes the
 * first area there.
 */
#include "BenchIsland.h"

#include "BenchPlots.h"

#include "app/common/GameKinds.h"
#include "board/BaseBlock.h"
#include "board/BaseHouse.h"
#include "board/BirthPlace.h"
#include "board/BlockArea.h"
#include "board/BlockState.h"
#include "core/Const.h"
#include "core/GameContral.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

using engine::GameObject;

void BenchIsland::RegisterKinds() {
    RegisterGameKinds();
}

void BenchIsland::StoreLocked(const std::string& area, int rows, int columns) {
    engine::SaveStore::Batch batch;
    // The key is area, plot name and "State" run together, such as IslandB0_3State, so the area
    // and grid here must match those given to MakeGame.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            engine::SaveStore::SaveInt(area + BenchPlots::Name(r, c) + "State",
                                       static_cast<int>(BlockState::Lock));
    batch.Commit();
}

std::unique_ptr<GameObject> BenchIsland::MakeGame(const std::string& area, int rows, int columns,
                                                  int slots, engine::Scene* houses) {
    auto game = GameObject::CreateDetached("Game");
    auto& contral = game->AddComponent<GameContral>();
    if (houses)
        for (int lv = 1; lv <= Const::MaxLV; ++lv) {
            const std::string path = "Houses/House" + std::to_string(lv);
            auto house = GameObject::CreateDetached("House" + std::to_string(lv));
            house->AddComponent<BaseHouse>().LV = lv;
            // The library takes ownership of the house and GearModels refers to it there, so the
            // scene has to outlive the game's use of its models.
            contral.GearModels.emplace_back(path, &houses->Templates().Add(path, std::move(house)));
        }
    GameObject& place = game->CreateChild("Areas").CreateChild(area);
    place.AddComponent<BlockArea>().Name = area;
    place.CreateChild("Lock");
    BenchPlots::Add(place.CreateChild("BaseBlocks"), rows, columns);
    GameObject& births = game->CreateChild("BirthPlaces");
    for (int j = 0; j < slots; ++j)
        births.CreateChild("Slot" + std::to_string(j)).AddComponent<BirthPlace>();
    contral.BirthPlaces = births;
    return game;
}

void BenchIsland::BuildOnEveryPlot(const std::function<int(int)>& levelOf) {
    BlockArea& area = *GameContral::Inst->blockAreas.front();
    for (int i = 0; i < static_cast<int>(area.BaseBlocks.size()); ++i) {
        BaseBlock& block = *area.BaseBlocks[static_cast<std::size_t>(i)];
        block.State = BlockState::UnLock;
        block.Unlock(true);
        // The new house is dereferenced at once, so this needs a game that MakeGame built with a
        // scene.
        GameObject* created = GameContral::Inst->CreatGrea(levelOf(i), block.Object().Position());
        block.Add(*created->GetComponent<BaseHouse>());
    }
}
