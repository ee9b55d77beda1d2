/*
 * Checks the per-scene lists of drawable components by building a World for each test, adding
 * components to objects of its scene and reading the lists back through scene.Graphics(). Expected
 * lists are vectors of component addresses, so membership and order are compared together.
 * Enabling and activation must show at the next read, while a destroyed component stays listed
 * until scene.Step has run. Besides single switches, the tests cover bulk switching in mixed
 * orders and the choice of the main light, which follows the same switching.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/TemplateLibrary.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/graphics/SceneGraphics.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

using namespace engine;

// What the renderer draws comes from these lists: each must follow enabling, activation and
// destruction, and keep creation order however the components were switched on.
TEST(SceneGraphics, ListsWhatIsActiveAndEnabledInCreationOrder) {
    World world;
    Scene& scene = world.GetScene();
    GameObject& map = scene.CreateObject("Map");
    MeshRenderer& first = scene.CreateObject("First", &map).AddComponent<MeshRenderer>();
    MeshRenderer& second = scene.CreateObject("Second", &map).AddComponent<MeshRenderer>();
    MeshRenderer& third = scene.CreateObject("Third").AddComponent<MeshRenderer>();
    // Reads the list anew on every call, so each expectation sees the state left by the lines just
    // before it.
    const auto meshes = [&scene] { return scene.Graphics().Meshes.Items(); };
    EXPECT_EQ(meshes(), (std::vector<MeshRenderer*>{&first, &second, &third}));

    first.SetEnabled(false);
    // This switches off both children through their parent, so first is now off for two reasons
    // and needs both undone before it is listed again.
    map.SetActive(false);
    EXPECT_EQ(meshes(), (std::vector<MeshRenderer*>{&third}));
    map.SetActive(true); // second is back before first, and still lists after it
    first.SetEnabled(true);
    EXPECT_EQ(meshes(), (std::vector<MeshRenderer*>{&first, &second, &third}));

    scene.Destroy(second.Object());
    EXPECT_EQ(meshes().size(), 3u) << "destruction waits for the end of the frame";
    scene.Step(0.016f);
    EXPECT_EQ(meshes(), (std::vector<MeshRenderer*>{&first, &third}));
}

// Pools switch many effects on and off at once, last returned first; the list must come out
// in creation order whatever the order of the switching and however often it is read.
TEST(SceneGraphics, ManySwitchedInAnyOrderStillListInCreationOrder) {
    World world;
    Scene& scene = world.GetScene();
    std::vector<GameObject*> objects;
    std::vector<ParticleEffect*> effects;
    for (int i = 0; i < 80; ++i) {
        objects.push_back(&scene.CreateObject("Burst" + std::to_string(i)));
        effects.push_back(&objects.back()->AddComponent<ParticleEffect>());
    }
    std::vector<bool> on(objects.size(), true);
    // Walks the effects in creation order and keeps those flagged in on: the plain model that the
    // real list is compared with.
    const auto expected = [&] {
        std::vector<ParticleEffect*> listed;
        for (std::size_t i = 0; i < effects.size(); ++i)
            if (on[i])
                listed.push_back(effects[i]);
        return listed;
    };
    // Changes the object and the model together; a bare SetActive would leave on stale and the
    // comparison would fail.
    const auto set = [&](std::size_t i, bool active) {
        objects[i]->SetActive(active);
        on[i] = active;
    };
    // An empty off means that all 80 go off and come back, and then back and readBetween are not
    // used. Otherwise back may name fewer than off: the second case leaves 3, 6, 9, 12 and 15 off.
    const struct {
        const char* what;
        std::vector<std::size_t> off, back;
        bool readBetween;
    } cases[] = {
        {"all off, back in reverse", {}, {}, false},
        {"some off, some back in reverse", {0, 3, 6, 9, 12, 15, 30, 60, 79}, {79, 60, 30, 0}, true},
        {"a few back mixed up", {1, 2, 40, 41, 42}, {41, 1, 42, 2, 40}, false},
        {"one back before an earlier one", {10, 70}, {70, 10}, true},
    };
    // The cases share one scene, and on carries over, so what the second case leaves off stays off
    // in the later ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.off.empty()) {
            for (std::size_t i = 0; i < objects.size(); ++i)
                set(i, false);
            EXPECT_TRUE(scene.Graphics().Particles.Items().empty());
            // The comparison comes before the decrement, so the body sees 79 down to 0 and never
            // the wrapped unsigned value.
            for (std::size_t i = objects.size(); i-- > 0;)
                set(i, true);
        } else {
            for (const std::size_t i : c.off)
                set(i, false);
            if (c.readBetween) {
                EXPECT_EQ(scene.Graphics().Particles.Items(), expected());
            }
            for (const std::size_t i : c.back)
                set(i, true);
        }
        EXPECT_EQ(scene.Graphics().Particles.Items(), expected());
        set(5, false); // a removal right after the list was put in order
        EXPECT_EQ(scene.Graphics().Particles.Items(), expected());
        set(5, true);
    }
}

TEST(SceneGraphics, EveryDrawableKindEnlistsAndTheFirstLightIsTheMainOne) {
    World world;
    Scene& scene = world.GetScene();
    Camera& camera = scene.CreateObject("Eye").AddComponent<Camera>();
    ParticleEffect& effect = scene.CreateObject("Burst").AddComponent<ParticleEffect>();
    Light& sun = scene.CreateObject("Sun").AddComponent<Light>();
    Light& lamp = scene.CreateObject("Lamp").AddComponent<Light>();
    const SceneGraphics& graphics = scene.Graphics();
    EXPECT_EQ(graphics.Cameras.Items(), (std::vector<Camera*>{&camera}));
    EXPECT_EQ(graphics.Particles.Items(), (std::vector<ParticleEffect*>{&effect}));
    EXPECT_EQ(Light::FindMain(scene), &sun);

    // The next light in creation order takes over. Switching sun on again must give it back the
    // role, although it was then enabled last.
    sun.SetEnabled(false);
    EXPECT_EQ(Light::FindMain(scene), &lamp);
    sun.SetEnabled(true);
    EXPECT_EQ(Light::FindMain(scene), &sun);

    // A template is outside the scene: nothing of it is listed.
    GameObject& held = scene.Templates().Add("Held", GameObject::CreateDetached("Held"));
    held.AddComponent<MeshRenderer>();
    EXPECT_TRUE(graphics.Meshes.Items().empty());
}
