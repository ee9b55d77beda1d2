/*
 * Checks what RenderWorld reports after each scene step: which meshes changed, whether the frame
 * was restructured, and what a changed entry held before. The tests alter transforms, colours,
 * shapes and layers directly, then step the scene and read the report. A report describes the
 * latest step, so it has to be read before the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/RenderWorld.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

struct Frame {
    std::vector<int> Changed; // ids
    bool Restructured = false;
};

// Runs one frame and copies its report into plain ids and a flag, which can be compared as values.
Frame Step(Scene& scene) {
    scene.Step(0.016f);
    Frame frame;
    for (const RenderWorld::Change& change : scene.GetRenderWorld().LastChanges())
        frame.Changed.push_back(change.Id);
    frame.Restructured = scene.GetRenderWorld().LastRestructured();
    return frame;
}

} // namespace

// Each frame records the meshes it changed, found through transform notices (a parent's move
// included) and through colours the game writes as fields, with their state before; what
// changes a mesh's batch (a small sphere's coarse mesh included) restructures the frame.
TEST(RenderWorld, RecordsEachFrameTheMeshesItChanged) {
    World sceneWorld;
    Scene& scene = sceneWorld.GetScene();
    GameObject& house = scene.CreateObject("House");
    MeshRenderer& roof = scene.CreateObject("Roof", &house).AddComponent<MeshRenderer>();
    MeshRenderer& wall = scene.CreateObject("Wall", &house).AddComponent<MeshRenderer>();
    const RenderWorld& world = scene.GetRenderWorld();
    // This step takes in the two new meshes, so the first case below starts with nothing
    // outstanding.
    EXPECT_TRUE(Step(scene).Restructured) << "two meshes came";

    // The ids are read once and used throughout, so meshes are expected to keep them across
    // restructured frames.
    const int roofId = roof.RenderId(), wallId = wall.RenderId();
    // The cases build on one another and must stay in this order: the wall is a ball of scale 0.5,
    // then 2, then 3. Going from 0.5 to 2 leaves the coarse mesh and restructures, while 2 to 3 is
    // a plain change.
    const struct {
        const char* What;
        std::function<void()> Make;
        std::vector<int> Changed;
        bool Restructured;
    } cases[] = {
        {"nothing", [] {}, {}, false},
        {"the house moves, with both",
         [&] {
             house.SetLocalPosition({1, 0, 0});
         },
         {roofId, wallId},
         false},
        {"the roof moves and is put back",
         [&] {
             roof.Object().SetLocalPosition({0, 5, 0});
             roof.Object().SetLocalPosition({0, 0, 0});
         },
         {},
         false},
        {"the wall is painted",
         [&] {
             wall.Color = {1, 0, 0, 1};
         },
         {wallId},
         false},
        {"the roof turns see-through", [&] { roof.Color.a = 0.5f; }, {roofId}, true},
        {"the wall goes to another layer", [&] { wall.Object().SetLayer(3); }, {wallId}, true},
        {"the roof is mirrored",
         [&] {
             roof.Object().SetLocalScale({-1, 1, 1});
         },
         {roofId},
         false},
        {"the wall becomes a small ball",
         [&] {
             wall.Shape = PrimitiveShape::Sphere;
             wall.Object().SetLocalScale({0.5f, 0.5f, 0.5f});
         },
         {wallId},
         true},
        {"the ball grows too large to be drawn coarse",
         [&] {
             wall.Object().SetLocalScale({2, 2, 2});
         },
         {wallId},
         true},
        {"and larger still",
         [&] {
             wall.Object().SetLocalScale({3, 3, 3});
         },
         {wallId},
         false},
        {"the wall is switched off", [&] { wall.SetEnabled(false); }, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        c.Make();
        const Frame frame = Step(scene);
        EXPECT_EQ(frame.Changed, c.Changed);
        EXPECT_EQ(frame.Restructured, c.Restructured);
        // The step must have consumed the change, leaving nothing for a later frame.
        EXPECT_FALSE(world.Pending());
    }
    // A switched-off mesh loses its id, and its last case lists no change, just a restructure.
    EXPECT_EQ(wall.RenderId(), -1);
    EXPECT_EQ(world.MeshAt(roofId).Owner, &roof);
    // The first column of the matrix holds the x axis, so the mirrored roof shows -1 here.
    EXPECT_EQ(world.MeshAt(roofId).Model[0][0], -1.0f);
}

// The state before is what the renderer draws over: the old place of a moved mesh.
TEST(RenderWorld, AChangeKeepsTheEntryAsItWas) {
    World sceneWorld;
    Scene& scene = sceneWorld.GetScene();
    MeshRenderer& mesh = scene.CreateObject("Cube").AddComponent<MeshRenderer>();
    // The first step records the cube at x = 0, which gives the later change an earlier state to
    // keep.
    scene.Step(0.016f);
    mesh.Object().SetLocalPosition({4, 0, 0});
    scene.Step(0.016f);
    const RenderWorld& world = scene.GetRenderWorld();
    ASSERT_EQ(world.LastChanges().size(), 1u);
    // Column 3 of the matrix holds the translation, so the old entry still reads x = 0 while the
    // current one reads 4.
    EXPECT_EQ(world.LastChanges()[0].Before.Model[3].x, 0.0f);
    EXPECT_EQ(world.MeshAt(mesh.RenderId()).Model[3].x, 4.0f);
}
