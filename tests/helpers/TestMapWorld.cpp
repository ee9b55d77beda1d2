/*
 * Loads the whole test map into a scene and lets a test play it by finger or place houses
 * directly. The house and block helpers reach the board through GameContral::Inst, so they depend
 * on the map the constructor loaded. Time moves only in Run and the finger methods, in fixed
 * frames.
 */
#include "helpers/TestMapWorld.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/common/GameKinds.h"
#include "core/SaveKeys.h"
#include "platform/content/ContentLoader.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/save/SaveStore.h"

TestMapWorld::TestMapWorld() {
    RegisterGameKinds();
    engine::SaveStore::SaveBool(SaveKeys::ShowTutorial, false);
    engine::ContentLoader(std::filesystem::path(TIDETOWN_SOURCE_DIR) / "content")
        .Load(scene_, "testmap.json");
    scene_.GetScreen() = {720, 1280};
    Run(1.2f);
}

BaseBlock& TestMapWorld::Block(int area, const char* name) {
    // An area out of range throws from at(), an unknown name from the end of the function.
    for (const engine::Ref<BaseBlock>& block : GameContral::Inst->blockAreas.at(area)->BaseBlocks)
        if (block->Object().Name() == name)
            return *block;
    throw std::out_of_range(std::string("no block ") + name);
}

BaseHouse& TestMapWorld::PutOnSlot(int slot, int lv) {
    BirthPlace& place = *GameContral::Inst->birthPlaces.at(slot);
    engine::GameObject* created = GameContral::Inst->CreatGrea(lv, place.Object().Position());
    BaseHouse& house = *created->GetComponent<BaseHouse>();
    place.PutDown(house);
    return house;
}

BaseHouse& TestMapWorld::Put(BaseBlock& block, int lv) {
    engine::GameObject* created = GameContral::Inst->CreatGrea(lv, block.Object().Position());
    BaseHouse& house = *created->GetComponent<BaseHouse>();
    block.Add(house);
    return house;
}

// Looks up the main camera at each call, so a point taken before the camera moves is stale
// afterwards.
glm::vec2 TestMapWorld::ScreenOf(glm::vec3 world) const {
    return glm::vec2(engine::Camera::FindMain(scene_)->WorldToScreenPoint(world));
}

void TestMapWorld::Run(float seconds) {
    // Summed float frames can end just under the target; the margin stops an extra step, so 1.2 s
    // is 72 frames.
    for (float t = 0.0f; t < seconds - 1e-4f; t += Frame)
        scene_.Step(Frame);
}

void TestMapWorld::Down(glm::vec2 screen) {
    scene_.GetInput().PointerDown(screen);
    scene_.Step(Frame);
}

void TestMapWorld::MoveTo(glm::vec2 screen) {
    scene_.GetInput().PointerMove(screen);
    scene_.Step(Frame);
}

void TestMapWorld::Up() {
    scene_.GetInput().PointerUp();
    scene_.Step(Frame);
}

// Costs two frames, 1/30 s of game time.
void TestMapWorld::Tap(glm::vec2 screen) {
    Down(screen);
    Up();
}
