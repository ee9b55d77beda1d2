/*
 * Checks the lists of drawable components that a scene keeps. The first test switches mesh
 * renderers and their parent off and on, destroys one, and compares the mesh list after these
 * steps. The second covers the camera and particle lists, the choice of the main light, and a
 * template whose renderer must stay unlisted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/content/TemplateLibrary.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/graphics/SceneGraphics.h"
#include "platform/scene/Scene.h"

using namespace engine;

// What the renderer draws comes from these lists: each must follow enabling, activation and
// destruction, and keep creation order however the components were switched on.
TEST(SceneGraphics, ListsWhatIsActiveAndEnabledInCreationOrder) {
    Scene scene;
    GameObject& map = scene.CreateObject("Map");
    MeshRenderer& first = scene.CreateObject("First", &map).AddComponent<MeshRenderer>();
    MeshRenderer& second = scene.CreateObject("Second", &map).AddComponent<MeshRenderer>();
    MeshRenderer& third = scene.CreateObject("Third").AddComponent<MeshRenderer>();
    // A reference to the live list, so the later comparisons see its current content without
    // fetching it again.
    const auto& meshes = scene.Graphics().Meshes.Items();
    EXPECT_EQ(meshes, (std::vector<MeshRenderer*>{&first, &second, &third}));

    first.SetEnabled(false);
    // First is now off twice, by its own flag and through its parent, so activating the parent
    // alone will bring back only second.
    map.SetActive(false);
    EXPECT_EQ(meshes, (std::vector<MeshRenderer*>{&third}));
    map.SetActive(true); // second is back before first, and still lists after it
    first.SetEnabled(true);
    EXPECT_EQ(meshes, (std::vector<MeshRenderer*>{&first, &second, &third}));

    scene.Destroy(second.Object());
    EXPECT_EQ(meshes.size(), 3u) << "destruction waits for the end of the frame";
    scene.Step(0.016f);
    EXPECT_EQ(meshes, (std::vector<MeshRenderer*>{&first, &third}));
}

TEST(SceneGraphics, EveryDrawableKindEnlistsAndTheFirstLightIsTheMainOne) {
    Scene scene;
    Camera& camera = scene.CreateObject("Eye").AddComponent<Camera>();
    ParticleEffect& effect = scene.CreateObject("Burst").AddComponent<ParticleEffect>();
    Light& sun = scene.CreateObject("Sun").AddComponent<Light>();
    Light& lamp = scene.CreateObject("Lamp").AddComponent<Light>();
    const SceneGraphics& graphics = scene.Graphics();
    EXPECT_EQ(graphics.Cameras.Items(), (std::vector<Camera*>{&camera}));
    EXPECT_EQ(graphics.Particles.Items(), (std::vector<ParticleEffect*>{&effect}));
    EXPECT_EQ(Light::FindMain(scene), &sun);

    sun.SetEnabled(false);
    EXPECT_EQ(Light::FindMain(scene), &lamp);
    // The sun was created before the lamp, so it becomes the main light again although it was
    // enabled last.
    sun.SetEnabled(true);
    EXPECT_EQ(Light::FindMain(scene), &sun);

    // A template is outside the scene: nothing of it is listed.
    GameObject& held = scene.Templates().Add("Held", GameObject::CreateDetached("Held"));
    // Added after the object went into the library, so the check covers components that a template
    // gains later. This scene has no other mesh renderer, hence the empty list.
    held.AddComponent<MeshRenderer>();
    EXPECT_TRUE(graphics.Meshes.Items().empty());
}
