/*
 * Checks how a button widget keeps its press handlers and when a press runs them. Each test builds
 * a button in a fresh world and calls Press directly, without a pointer or a canvas, so the
 * counters and the call list are already filled when Press returns. A handler is removed by the id
 * it was given when added, or goes away with the component that owns it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/interface/ButtonWidget.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

using namespace engine;

TEST(InterfaceButton, HandlersAreAddedRemovedAndRunInOrder) {
    World world;
    Scene& scene = world.GetScene();
    ButtonWidget& button = scene.CreateObject("Button").AddComponent<ButtonWidget>();
    std::vector<std::string> calls;
    const auto first = button.AddPressHandler([&] { calls.push_back("first"); });
    const auto second = button.AddPressHandler([&] { calls.push_back("second"); });
    button.AddPressHandler([&] { calls.push_back("third"); });

    EXPECT_TRUE(button.Press());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));

    calls.clear();
    EXPECT_TRUE(button.RemovePressHandler(second));
    EXPECT_FALSE(button.RemovePressHandler(second)) << "already gone";
    button.Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));

    calls.clear();
    button.RemoveAllPressHandlers();
    // The result tells whether the button could be pressed, not whether a handler ran, so it is
    // true with none left.
    EXPECT_TRUE(button.Press());
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(button.RemovePressHandler(first));
}

TEST(InterfaceButton, APressRunsTheHandlersItBeganWith) {
    World world;
    Scene& scene = world.GetScene();
    ButtonWidget& button = scene.CreateObject("Button").AddComponent<ButtonWidget>();
    int later = 0;
    ButtonWidget::HandlerId laterId = 0;
    // Like a back button whose handler takes itself off and adds another.
    ButtonWidget::HandlerId selfId = 0;
    // Both ids are captured by reference because they are assigned only after AddPressHandler
    // returns; the handler reads them when the press runs.
    selfId = button.AddPressHandler([&] {
        button.RemovePressHandler(selfId);
        button.RemovePressHandler(laterId);
        button.AddPressHandler([&] { later += 100; });
    });
    laterId = button.AddPressHandler([&] { ++later; });

    button.Press();
    // The added handler counts by 100, so the total shows which one ran: 1 after this press, then
    // 1 + 100 = 101, as the new handler is the only one left.
    EXPECT_EQ(later, 1) << "removed during the press, still ran in it; the new one waits";
    EXPECT_EQ(button.PressHandlerCount(), 1);
    button.Press();
    EXPECT_EQ(later, 101);
}

TEST(InterfaceButton, APressIsRefusedWhileNotPressableInactiveOrDisabled) {
    World world;
    Scene& scene = world.GetScene();
    GameObject& object = scene.CreateObject("Button");
    ButtonWidget& button = object.AddComponent<ButtonWidget>();
    int presses = 0;
    button.AddPressHandler([&] { ++presses; });

    button.Pressable = false;
    EXPECT_FALSE(button.Press());
    // Each condition is put back before the next is set, so every refusal has a single cause.
    button.Pressable = true;
    object.SetActive(false);
    EXPECT_FALSE(button.Press());
    object.SetActive(true);
    button.SetEnabled(false);
    EXPECT_FALSE(button.Press());
    EXPECT_EQ(presses, 0);
    button.SetEnabled(true);
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(presses, 1);
}

TEST(InterfaceButton, AHandlerOfADestroyedOwnerNeverRuns) {
    World world;
    Scene& scene = world.GetScene();
    ButtonWidget& button = scene.CreateObject("Button").AddComponent<ButtonWidget>();
    GameObject& panel = scene.CreateObject("Panel");
    int calls = 0;
    button.AddPressHandler(panel.AddComponent<Component>(), [&calls] { ++calls; });
    button.Press();
    EXPECT_EQ(calls, 1);

    scene.Destroy(panel);
    scene.Step(0.016f);
    // The handler was added with the panel's component as its owner, so it goes without a call to
    // RemovePressHandler; the count is read after a frame step.
    EXPECT_EQ(button.PressHandlerCount(), 0);
    button.Press();
    EXPECT_EQ(calls, 1);
}
