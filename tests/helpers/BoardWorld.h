#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "board/BaseBlock.h"
#include "board/BaseHouse.h"
#include "board/BirthPlace.h"
#include "board/BlockArea.h"
#include "core/GameContral.h"
#include "input/CameraControl.h"
#include "platform/scene/Scene.h"
#include "platform/time/FakeWallClock.h"
#include "platform/world/World.h"

// An area of the fixture world drawn as rows of characters, one block per character: '.' a
// plain block, 'S' a starting block, 'B' a landmark block, ' ' no block. Row r, column c stands
// at (c, 0, -r) from the area, and area i at (0, 0, -10 i) plus its offset; blocks are named
// "B<r>_<c>".
struct AreaMap {
    std::string Name;
    int UnlockIndex = 0;
    std::vector<std::string> Rows;
    glm::vec3 Offset{0.0f};
};

// A small game world built in code: the game controller with its areas and spawn slots, house
// templates of every level, and a camera looking straight down. The save store must be open
// before it is built; Restart rebuilds the same world on the same store.
class BoardWorld {
public:
    // With interface, the world also has the interface root on a screen canvas in pixels, and
    // every template of content/ (the real panels among them). With content, the templates of
    // content/ are loaded first: landmark blocks are copies of "Board/BuffBlock", and the world
    // canvas, the effect pool and the copied effects stand in the world.
    explicit BoardWorld(std::vector<AreaMap> areas, int slots = 4, bool withInterface = false,
                        bool withContent = false);
    ~BoardWorld();

    // Tears the scene down (without a save) and builds it again from the store.
    void Restart();
    // Frames of dt seconds each.
    void Step(float dt, int frames = 1);

    engine::Scene& Scene() { return *scene_; }
    // The calendar clock: still unless a test moves it, and kept across restarts.
    engine::FakeWallClock& Clock() { return *clock_; }
    GameContral& Game() { return *GameContral::Inst; }
    BlockArea& Area(int index);
    BaseBlock& Block(int area, int row, int column);
    BirthPlace& Slot(int index);
    BaseHouse* HouseOn(BaseBlock& block) const { return block.currentHouse.Get(); }

    // A house of level lv seated on the block through the block's own Add.
    BaseHouse& Put(BaseBlock& block, int lv);
    // A house of level lv created on the slot (no grow tween).
    BaseHouse& PutOnSlot(int slot, int lv);
    // The pointer over a world point, as the next frame sees it.
    void PointAt(glm::vec3 world);

    // Houses alive in the scene.
    int HouseCount() const;

private:
    void Build();
    std::unique_ptr<engine::GameObject> MakeArea(const AreaMap& map) const;
    void MakeTemplates();
    void LoadContentTemplates();
    void MakeInterface();

    std::vector<AreaMap> areas_;
    int slots_;
    bool withInterface_;
    bool withContent_;
    std::unique_ptr<engine::World> world_;
    engine::Scene* scene_ = nullptr;        // in world_
    std::int64_t clockNow_ = 1'800'000'000; // a day in 2027
    engine::FakeWallClock* clock_ = nullptr;
};

// Opens a fresh save store file for a test and removes it afterwards.
class TempStore {
public:
    TempStore();
    ~TempStore();
    const std::filesystem::path& Path() const { return path_; }
    void Reopen();
    // An empty store in its place: every change is saved within a frame, so a restart on the
    // same store is no longer a first start.
    void Clear();

private:
    std::filesystem::path path_;
};

// Made after the store and before the world: a game that has had its first-start tutorial, so
// nothing covers the panels.
struct TutorialSeen {
    TutorialSeen();
};
