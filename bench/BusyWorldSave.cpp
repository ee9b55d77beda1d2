/*
 * Prepares a save in two passes. The constructor loads the default world once to learn the plot
 * names of each area, marks those plots in the store, and writes the house levels after that world
 * has gone. A later LoadWorld then starts from the result. Listeners and the tutorial flag are
 * shared statics that outlive a world, so they are reset both here and in the destructor.
 */
#include "BusyWorldSave.h"

#include <utility>
#include <vector>

#include <unistd.h>

#include "app/common/GameKinds.h"
#include "board/BaseBlock.h"
#include "board/BlockArea.h"
#include "core/EvtDispatcher.h"
#include "core/GameContral.h"
#include "core/SaveKeys.h"
#include "platform/content/ContentLoader.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"
#include "tutorial/TutorialManager.h"

namespace fs = std::filesystem;

namespace {

// Plot "B<column>_<row>": levels that differ between side neighbours.
int LevelFor(const std::string& name) {
    // One digit is read for each, so both must be 0 to 9. A step in column changes the level by 1
    // and a step in row by 2, modulo 5, so side neighbours differ: B3_4 gives (3 + 8) % 5 + 1 = 2,
    // B4_4 gives 3 and B3_5 gives 4.
    const int column = name[1] - '0';
    const int row = name[3] - '0';
    return (column + 2 * row) % 5 + 1;
}

} // namespace

std::unique_ptr<engine::World> BusyWorldSave::LoadWorld() {
    auto world = std::make_unique<engine::World>();
    engine::Scene& scene = world->GetScene();
    scene.GetScreen() = {720, 1280};
    engine::ContentLoader(fs::path(TIDETOWN_SOURCE_DIR) / "content").Load(scene, "scene.json");
    return world;
}

BusyWorldSave::BusyWorldSave(int openAreas)
    : dir_(fs::temp_directory_path() / ("tidetown-busy-" + std::to_string(getpid()))) {
    previous_ = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    fs::remove_all(dir_);
    engine::SaveStore::Open(dir_ / "save.db");
    engine::SaveStore::SaveBool(SaveKeys::ShowTutorial, false);
    RegisterGameKinds();
    std::vector<std::pair<std::string, std::vector<int>>> lists;
    {
        // A first load names the plots of each area in order.
        const std::unique_ptr<engine::World> first = LoadWorld();
        for (int a = 0; a < openAreas && a < static_cast<int>(GameContral::Inst->blockAreas.size());
             ++a) {
            const BlockArea& area = *GameContral::Inst->blockAreas[a];
            std::vector<int> levels;
            for (const engine::Ref<BaseBlock>& block : area.BaseBlocks) {
                const std::string& name = block->Object().Name();
                engine::SaveStore::SaveInt(area.Name + name + "State", 2);
                // Other kinds of plot get a 0 instead of being skipped, which keeps one entry for
                // each plot in area order.
                levels.push_back(block->m_Type == BlockType::Nomal ? LevelFor(name) : 0);
            }
            lists.emplace_back(area.Name, levels);
        }
    }
    EvtDispatcher::RemoveAllListener();
    TutorialManager::hasShow = false;
    // Written once the first world is destroyed, so nothing it saves while alive can overwrite
    // these lists.
    for (const auto& [name, levels] : lists)
        engine::SaveStore::SaveIntList(name, levels);
    // Areas count from 0, so three open areas store 2; openAreas has to be at least 1.
    engine::SaveStore::SaveInt(SaveKeys::CurrentAreaIndex, openAreas - 1);
}

BusyWorldSave::~BusyWorldSave() {
    EvtDispatcher::RemoveAllListener();
    TutorialManager::hasShow = false;
    // The store closes before its folder is deleted, and the old log sink returns last, so this
    // stays silent too.
    engine::SaveStore::Close();
    fs::remove_all(dir_);
    engine::Log::SetSink(std::move(previous_));
}
