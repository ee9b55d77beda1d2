#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "helpers/BoardWorld.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

// The playable test map of content/, loaded as the app loads it, on a fresh save store with the
// first-start tutorial already seen. Construction runs the first 1.2 s, so the loading panel has
// closed and the starting plots are open. The finger moves in screen pixels through the engine's
// input, one frame of 1/60 s per move.
class TestMapWorld {
public:
    static constexpr float Frame = 1.0f / 60.0f;

    TestMapWorld();

    engine::Scene& Scene() { return scene_; }
    BaseBlock& Block(int area, const char* name);
    BaseHouse& PutOnSlot(int slot, int lv);
    // A house of level lv seated on the block through the block's own Add.
    BaseHouse& Put(BaseBlock& block, int lv);
    // Where a world point shows on the screen.
    glm::vec2 ScreenOf(glm::vec3 world) const;

    void Run(float seconds);
    void Down(glm::vec2 screen);
    void MoveTo(glm::vec2 screen);
    void Up();
    void Tap(glm::vec2 screen);

private:
    TempStore store_;
    engine::World sceneWorld_;
    engine::Scene& scene_ = sceneWorld_.GetScene();
};
