/*
 * Tests the scene-bound singleton base and the ToolManager helpers built on it: delayed actions,
 * delayed destruction, child switching and interface positions. Time passes only through
 * scene.Step, so deadlines are checked by adding up the steps. In the fixture, actions made by
 * Note append to a journal, and the order of its entries shows when each action ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/Camera.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/scene/Scene.h"
#include "support/ToolManager.h"
#include "ui/UIRoot.h"

using engine::GameObject;
using engine::Scene;

namespace {

// Counts OnInit calls of the instances it makes.
class CountedSingleton : public MonoSingleton<CountedSingleton> {
public:
    // Static, so it counts across instances and keeps its value between tests; a test that reads
    // it resets it first.
    inline static int InitCalls = 0;
    void OnInit() override { ++InitCalls; }
};

class ToolManagerTest : public ::testing::Test {
protected:
    Scene scene;
    // Declared after scene, because members are initialised in order and inst needs a finished
    // scene.
    ToolManager& tools = ToolManager::inst(scene);
    std::vector<std::string> journal;

    engine::Action Note(std::string what) {
        // The text is captured by value since the action runs frames later, when the argument is
        // gone. The captured this ties the action to the fixture's lifetime.
        return [this, what] { journal.push_back(what); };
    }
};

} // namespace

TEST(MonoSingleton, MadeOnceFoundAgainAndRemadeAfterDestruction) {
    CountedSingleton::InitCalls = 0;
    Scene scene;
    CountedSingleton& first = CountedSingleton::inst(scene);
    EXPECT_EQ(&CountedSingleton::inst(scene), &first);
    EXPECT_EQ(CountedSingleton::InitCalls, 1);
    EXPECT_TRUE(first.Object().SurvivesSceneLoads());

    scene.UnloadScene();
    // The step gives destruction that waits for the end of a frame its chance to happen, so the
    // check below shows real survival.
    scene.Step(0.1f);
    EXPECT_EQ(&CountedSingleton::inst(scene), &first); // survived the unload

    scene.Destroy(first.Object());
    scene.Step(0.1f);
    CountedSingleton& second = CountedSingleton::inst(scene);
    // The count proves that a new instance was made; comparing addresses would not, as the new
    // object may reuse the old one's memory.
    EXPECT_EQ(CountedSingleton::InitCalls, 2);
    EXPECT_TRUE(second.IsAlive());
}

TEST(MonoSingleton, FindsAnInstanceAlreadyInTheScene) {
    Scene scene;
    // The inactive object comes first, so a search that ignored activity would return the wrong
    // instance. The root count of 2 shows that no third object was made.
    GameObject& inactive = scene.CreateObject("Sleeping");
    inactive.SetActive(false);
    inactive.AddComponent<ToolManager>();
    GameObject& placed = scene.CreateObject("Placed");
    ToolManager& existing = placed.AddComponent<ToolManager>();
    EXPECT_EQ(&ToolManager::inst(scene), &existing);
    EXPECT_EQ(scene.RootCount(), 2);
}

TEST_F(ToolManagerTest, NamedAfterItsClass) {
    EXPECT_EQ(tools.Object().Name(), "ToolManager");
}

TEST_F(ToolManagerTest, DelayedActionsRunFromTheFrameInDeadlineOrder) {
    tools.DoAction(1.0f, Note("1s"));
    tools.DoAction(0.5f, Note("0.5s"));
    tools.DoAction(Note("frame"));
    tools.DoAction(0.2f, nullptr); // an absent action just lets the time pass
    EXPECT_TRUE(journal.empty());

    scene.Step(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"frame"}));
    // With the step above this makes 49 steps, 0.49 s. The next one reaches 0.5 s and fires the
    // second action; 49 more end at 0.99 s, and the last step of 0.02 s passes the 1 s deadline
    // with room for rounding.
    for (int i = 0; i < 48; ++i) // 0.49 s in all
        scene.Step(0.01f);
    EXPECT_EQ(journal.size(), 1u);
    scene.Step(0.01f);
    EXPECT_EQ(journal.back(), "0.5s");
    for (int i = 0; i < 49; ++i)
        scene.Step(0.01f);
    EXPECT_EQ(journal.size(), 2u);
    scene.Step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"frame", "0.5s", "1s"}));
}

TEST_F(ToolManagerTest, DestroyObjDestroysLaterAndToleratesAGoneObject) {
    GameObject& doomed = scene.CreateObject("Doomed");
    // The Ref turns false once its object is destroyed, so it can be tested where a plain
    // reference would dangle.
    engine::Ref<GameObject> ref = &doomed;
    tools.DestroyObj(1.0f, doomed);
    scene.Step(0.9f);
    EXPECT_TRUE(ref);
    scene.Step(0.2f);
    EXPECT_FALSE(ref);

    GameObject& early = scene.CreateObject("Early");
    tools.DestroyObj(0.5f, early);
    // Destroyed ahead of its 0.5 s deadline, so the delayed destruction comes due for an object
    // that no longer exists.
    scene.Destroy(early);
    scene.Step(1.0f); // already gone: nothing to do
    EXPECT_EQ(scene.Find("Early"), nullptr);
}

TEST(ToolManager, SetAllChildActiveStateFlipsTheListedChildren) {
    Scene scene;
    GameObject& parent = scene.CreateObject("Parent");
    for (int i = 0; i < 4; ++i)
        parent.CreateChild(std::to_string(i));
    auto states = [&] {
        std::vector<bool> out;
        for (int i = 0; i < parent.ChildCount(); ++i)
            out.push_back(parent.GetChild(i)->ActiveSelf());
        return out;
    };
    // Listed children get the opposite of the given state and the others get the state itself.
    // Index 3 is listed twice yet flipped once, and 9 is beyond the four children and is ignored.
    ToolManager::SetAllChildActiveState(parent, false, {1, 3, 3, 9});
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false, true}));
    ToolManager::SetAllChildActiveState(parent, true, {0});
    EXPECT_EQ(states(), (std::vector<bool>{false, true, true, true}));
}

TEST_F(ToolManagerTest, GetUIPosIsTheInterfaceRootsAnswer) {
    GameObject& world = scene.CreateObject("Main");
    world.AddComponent<engine::Camera>().IsMain = true;
    // The camera stands at the origin looking along -z, so this point is 20 units straight ahead
    // and falls on the centre of a 720 x 1280 screen.
    const glm::vec3 ahead{0, 0, -20};
    EXPECT_EQ(tools.GetUIPos(ahead), glm::vec3(360, 640, 20)); // no interface: the screen point

    GameObject& holder = scene.CreateObject("UIRoot");
    holder.CreateChild("Root").AddComponent<engine::InterfaceRect>();
    GameObject& camera = holder.CreateChild("UICamera");
    camera.AddComponent<engine::Camera>().Orthographic = true;
    // The screen centre maps to the interface camera's own position, hence the x of 5 expected
    // below.
    camera.SetPosition({5, 7, 10});
    const UIRoot& ui = holder.AddComponent<UIRoot>();
    EXPECT_EQ(tools.GetUIPos(ahead), ui.GetUIPos(ahead));
    EXPECT_NEAR(tools.GetUIPos(ahead).x, 5, 1e-3f);
}
