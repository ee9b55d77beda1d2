/*
 * Pins down the behaviour of ToolManager and of the singleton base it is reached through. The
 * scene tests step time by hand and watch which delayed actions have run, or compare object states
 * after a call. The toolbox tests call static helpers; where chance is involved they either
 * collect the results of many seeds or read the draw back from the captured log and work out the
 * index it should have given. Edge input such as empty lists, ties and malformed numbers has its
 * expected answer or exception written out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <limits>
#include <map>
#include <queue>
#include <set>
#include <stack>
#include <string>
#include <utility>
#include <vector>

#include "helpers/UiProbe.h"
#include "platform/graphics/Camera.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/world/World.h"
#include "support/ToolManager.h"

using engine::GameObject;
using engine::Scene;

namespace {

// Counts OnInit calls of the instances it makes.
class CountedSingleton : public MonoSingleton<CountedSingleton> {
public:
    // Static, so it outlives any one scene and has to be reset by a test that counts from zero.
    inline static int InitCalls = 0;
    void OnInit() override { ++InitCalls; }
};

class ToolManagerTest : public ::testing::Test {
protected:
    // Declaration order matters: the scene comes from the world, and the tools are looked up or
    // made in that scene.
    engine::World world;
    Scene& scene = world.GetScene();
    ToolManager& tools = ToolManager::inst(scene);
    std::vector<std::string> journal;

    // The action holds its own copy of the text but writes to the fixture's journal, so the order
    // of entries is the order of running.
    engine::Action Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
};

} // namespace

TEST(MonoSingleton, MadeOnceFoundAgainAndRemadeAfterDestruction) {
    CountedSingleton::InitCalls = 0;
    engine::World world;
    Scene& scene = world.GetScene();
    CountedSingleton& first = CountedSingleton::inst(scene);
    EXPECT_EQ(&CountedSingleton::inst(scene), &first);
    EXPECT_EQ(CountedSingleton::InitCalls, 1);
    EXPECT_TRUE(first.Object().SurvivesSceneLoads());

    scene.UnloadScene();
    scene.Step(0.1f);
    EXPECT_EQ(&CountedSingleton::inst(scene), &first); // survived the unload

    // The step after Destroy lets the removal take effect before the instance is asked for again.
    // The init count proves that a new one was made; an address could be reused.
    scene.Destroy(first.Object());
    scene.Step(0.1f);
    CountedSingleton& second = CountedSingleton::inst(scene);
    EXPECT_EQ(CountedSingleton::InitCalls, 2);
    EXPECT_TRUE(second.IsAlive());
}

TEST(MonoSingleton, FindsAnInstanceAlreadyInTheScene) {
    engine::World world;
    Scene& scene = world.GetScene();
    // The sleeping object is made first, so a search that ignored the active state could return
    // its component instead of the placed one.
    GameObject& inactive = scene.CreateObject("Sleeping");
    inactive.SetActive(false);
    inactive.AddComponent<ToolManager>();
    GameObject& placed = scene.CreateObject("Placed");
    ToolManager& existing = placed.AddComponent<ToolManager>();
    EXPECT_EQ(&ToolManager::inst(scene), &existing);
    // Still two roots: the lookup made no object of its own.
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
    // The first step and these 48 add up to 0.49 s, just short of the 0.5 s deadline; the next
    // step reaches it.
    for (int i = 0; i < 48; ++i) // 0.49 s in all
        scene.Step(0.01f);
    EXPECT_EQ(journal.size(), 1u);
    scene.Step(0.01f);
    EXPECT_EQ(journal.back(), "0.5s");
    for (int i = 0; i < 49; ++i)
        scene.Step(0.01f);
    EXPECT_EQ(journal.size(), 2u);
    // The clock stands at about 0.99 s here, and 0.02 s carries it clearly past 1 s whatever the
    // rounding of the summed steps.
    scene.Step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"frame", "0.5s", "1s"}));
}

TEST_F(ToolManagerTest, DestroyObjDestroysLaterAndToleratesAGoneObject) {
    GameObject& doomed = scene.CreateObject("Doomed");
    engine::Ref<GameObject> ref = &doomed;
    tools.DestroyObj(1.0f, doomed);
    // 0.9 s is before the deadline and the further 0.2 s makes 1.1 s; the Ref turns false once the
    // object is gone.
    scene.Step(0.9f);
    EXPECT_TRUE(ref);
    scene.Step(0.2f);
    EXPECT_FALSE(ref);

    GameObject& early = scene.CreateObject("Early");
    tools.DestroyObj(0.5f, early);
    scene.Destroy(early);
    scene.Step(1.0f); // already gone: nothing to do
    EXPECT_EQ(scene.Find("Early"), nullptr);
}

TEST(ToolManager, SetAllChildActiveStateFlipsTheListedChildren) {
    engine::World world;
    Scene& scene = world.GetScene();
    GameObject& parent = scene.CreateObject("Parent");
    for (int i = 0; i < 4; ++i)
        parent.CreateChild(std::to_string(i));
    auto states = [&] {
        std::vector<bool> out;
        for (int i = 0; i < parent.ChildCount(); ++i)
            out.push_back(parent.GetChild(i)->ActiveSelf());
        return out;
    };
    // Unlisted children take the given state and listed ones end in the opposite. Naming 3 twice
    // doesn't turn it back, and 9, beyond the four children, has no effect.
    ToolManager::SetAllChildActiveState(parent, false, {1, 3, 3, 9});
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false, true}));
    ToolManager::SetAllChildActiveState(parent, true, {0});
    EXPECT_EQ(states(), (std::vector<bool>{false, true, true, true}));
}

TEST_F(ToolManagerTest, GetUIPosIsTheInterfaceRootsAnswer) {
    // This local hides the fixture's world for the rest of the test; scene still belongs to the
    // fixture's.
    GameObject& world = scene.CreateObject("Main");
    world.AddComponent<engine::Camera>().IsMain = true;
    const glm::vec3 ahead{0, 0, -20};
    // The point lies on the camera's axis, 20 units ahead, so it maps to the middle of the screen
    // with the distance as z.
    EXPECT_EQ(tools.GetUIPos(ahead), glm::vec3(360, 640, 20)); // no interface: the screen point

    GameObject& holder = scene.CreateObject("UIRoot");
    holder.CreateChild("Root").AddComponent<engine::InterfaceRect>();
    GameObject& camera = holder.CreateChild("UICamera");
    camera.AddComponent<engine::Camera>().Orthographic = true;
    camera.SetPosition({5, 7, 10});
    UiProbe::AddRoot(holder);
    EXPECT_EQ(tools.GetUIPos(ahead), UiProbe::UIPos(ahead));
    // A point in the middle of the screen lands at the interface camera's own x, which was set to
    // 5.
    EXPECT_NEAR(tools.GetUIPos(ahead).x, 5, 1e-3f);
}

// --- the general toolbox

namespace {

// Runs draw with the shared generator seeded each of many ways and collects the results.
template <class Draw> std::set<int> Outcomes(Draw draw) {
    std::set<int> seen;
    // The seeds are fixed, so the set is the same on every run, and 200 of them give each expected
    // outcome room to turn up.
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        engine::Random::Seed(seed);
        seen.insert(draw());
    }
    return seen;
}

} // namespace

TEST(ToolBox, ProbabilityIsClampedToNeverAndAlways) {
    // Each pair is a chance in per cent and the results allowed for it, with false as 0 and true
    // as 1. Only 50 must produce both.
    for (const auto& [chance, expected] : std::vector<std::pair<int, std::set<int>>>{
             {0, {0}}, {-5, {0}}, {100, {1}}, {150, {1}}, {50, {0, 1}}}) {
        SCOPED_TRACE(chance);
        EXPECT_EQ(Outcomes([chance] { return int(ToolManager::Probability(chance)); }), expected);
    }
}

TEST(ToolBox, WeightedChoiceSkipsZeroWeightsAndLogsTheDraw) {
    EXPECT_EQ(Outcomes([] { return ToolManager::GetIndexByWeight({0, 5}); }), std::set<int>{1});
    EXPECT_EQ(Outcomes([] {
                  return ToolManager::GetIndexByWeight({2, 0, 3});
              }),
              (std::set<int>{0, 2}));
    engine::LogCapture log;
    // With no weight to draw from the answer is -1. The logged "1---1" is the draw 1, the
    // separator "--" and the index -1.
    EXPECT_EQ(ToolManager::GetIndexByWeight({0, 0}), -1);
    EXPECT_EQ(ToolManager::GetIndexByWeight({}), -1);
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"1---1", "1---1"}));

    log.Clear();
    // The seed only makes the draw repeatable; the expected line is built from whichever index
    // came back.
    engine::Random::Seed(7);
    const int index = ToolManager::GetIndexByWeight({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // With unit weights the draw r picks index r - 1.
    EXPECT_EQ(log.Infos(),
              (std::vector<std::string>{std::to_string(index + 1) + "--" + std::to_string(index)}));
}

TEST(ToolBox, PercentChoiceCountsWholePerCentsOfEachEntry) {
    // With the draw known from the log, the chosen index follows the running per cent total.
    const struct {
        std::vector<float> Entries;
        int Below; // draws up to this pick index 0
        int Total; // draws above this give -1
    } cases[] = {{{0.5f, 0.5f}, 50, 100}, {{0.3f, 0.3f}, 30, 60}, {{0.289f, 0.72f}, 28, 100}};
    // Fractions of a per cent are dropped entry by entry: 0.289 counts as 28, not 29, and with 72
    // from the second entry the total is 100.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Total);
        for (std::uint32_t seed = 0; seed < 100; ++seed) {
            engine::Random::Seed(seed);
            // A new capture for each seed, so that its first line belongs to this draw.
            engine::LogCapture log;
            const int index = ToolManager::GetIndexByProbability(c.Entries);
            const std::string line = log.Infos().at(0);
            const int r = std::stoi(line.substr(0, line.find("--")));
            // For 0.3 and 0.3, a draw of 30 gives index 0, 31 to 60 give 1, and 61 upwards gives
            // -1.
            EXPECT_EQ(index, r <= c.Below ? 0 : r <= c.Total ? 1 : -1) << "draw " << r;
            EXPECT_EQ(line, std::to_string(r) + "--" + std::to_string(index));
        }
    }
}

TEST(ToolBox, DistinctRandomsFillWhatTheRangeHolds) {
    engine::LogCapture log;
    // The lower bound can be drawn, the upper one can't: 10 to 19 here.
    const std::vector<int> five = ToolManager::getRandoms(5, 10, 20);
    EXPECT_EQ(five.size(), 5u);
    EXPECT_EQ(std::set<int>(five.begin(), five.end()).size(), 5u);
    for (const int value : five)
        EXPECT_TRUE(value >= 10 && value < 20) << value;
    EXPECT_TRUE(log.Errors().empty());

    std::vector<int> all = ToolManager::getRandoms(8, 0, 4); // room for 4 only
    // The draw order is random, so the values are sorted before they are compared.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"参数不对！"}));
    // An empty range, a count of zero and a negative count each give an empty list rather than an
    // exception.
    EXPECT_TRUE(ToolManager::getRandoms(3, 5, 5).empty());
    EXPECT_TRUE(ToolManager::getRandoms(0, 0, 10).empty());
    EXPECT_TRUE(ToolManager::getRandoms(-2, 0, 10).empty());
}

TEST(ToolBox, ListsFromText) {
    // The integer reader skips empty pieces, in the middle or at the end; the float reader below
    // throws on them.
    EXPECT_EQ(ToolManager::GetListIntByStr("1,,2", ','), (std::vector<int>{1, 2}));
    EXPECT_EQ(ToolManager::GetListIntByStr("-3;4;", ';'), (std::vector<int>{-3, 4}));
    EXPECT_EQ(ToolManager::GetListFloatByStr("1.5|-2|0.25", '|'),
              (std::vector<float>{1.5f, -2.0f, 0.25f}));
    EXPECT_THROW(ToolManager::GetListFloatByStr("1,,2", ','), std::invalid_argument);
    EXPECT_THROW(ToolManager::GetListIntByStr("1,x", ','), std::invalid_argument);
    EXPECT_THROW(ToolManager::GetListIntByStr("1,2.5", ','), std::invalid_argument);
    // A number too big for an int is told apart from text that is no number by its exception type.
    EXPECT_THROW(ToolManager::GetListIntByStr("99999999999", ','), std::out_of_range);

    std::vector<float> floats{9.0f};
    // The old contents are replaced, not added to: the 9 is gone afterwards.
    ToolManager::GetListByStr(floats, "1,2", ',');
    EXPECT_EQ(floats, (std::vector<float>{1.0f, 2.0f}));
    std::vector<int> ints{9};
    // Unlike GetListIntByStr, this one refuses an empty piece for integers too.
    EXPECT_THROW(ToolManager::GetListByStr(ints, "4,,5", ','), std::invalid_argument);
    EXPECT_EQ(ints, (std::vector<int>{4})); // the new list, filled up to the bad piece
}

TEST(ToolBox, FloatsBeyondTheRangeGiveTheNearestFloatAndNanOrInfIsNoNumber) {
    constexpr float largest = std::numeric_limits<float>::max();
    const struct {
        const char* Text;
        float Value;
    } nearest[] = {
        {"1e40", largest}, {"-1e40", -largest}, {"1e400", largest},  {"1e-50", 0.0f},
        {"-1e-50", -0.0f}, {"1e-40", 1e-40f},   {"3.5e38", largest},
    };
    for (const auto& c : nearest) {
        SCOPED_TRACE(c.Text);
        const std::vector<float> parsed = ToolManager::GetListFloatByStr(c.Text, ',');
        ASSERT_EQ(parsed.size(), 1u);
        EXPECT_EQ(parsed[0], c.Value);
        // -0.0f compares equal to 0.0f, so only the sign bit shows that "-1e-50" kept its minus.
        EXPECT_EQ(std::signbit(parsed[0]), std::signbit(c.Value));
    }
    // In "1,nan" the good first piece doesn't save the list; one bad piece makes the whole call
    // throw.
    for (const char* text : {"nan", "inf", "-inf", "infinity", "NaN", "1,nan"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ToolManager::GetListFloatByStr(text, ','), std::invalid_argument);
    }
    // A try block instead of EXPECT_THROW, because the message is needed: it must stay short
    // however long the bad piece was.
    try {
        ToolManager::GetListFloatByStr(std::string(5000, 'x'), ',');
        ADD_FAILURE() << "a 5,000-character piece was read as a number";
    } catch (const std::invalid_argument& error) {
        EXPECT_LT(std::string(error.what()).size(), 200u);
    }
}

TEST(ToolBox, ExtremesGiveTheFirstIndexOrMinusOne) {
    const struct {
        std::vector<int> Values;
        int Max;
        int Min;
    } cases[] = {{{3, 7, 7}, 1, 0}, {{5, 5, 5}, -1, -1}, {{4}, -1, -1},
                 {{}, -1, -1},      {{5, 5, 9}, 2, 0},   {{3, 1, 1}, 0, 1}};
    // A tie gives the first position, so 3, 7, 7 has its maximum at 1. When no value differs from
    // the others, as with one entry or none, both answers are -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Values));
        EXPECT_EQ(ToolManager::GetMaxValue(c.Values), c.Max);
        EXPECT_EQ(ToolManager::GetMinValue(c.Values), c.Min);
    }
    EXPECT_EQ(ToolManager::GetMaxValue(std::vector<float>{0.5f, 2.5f, -1.0f}), 1);
    EXPECT_EQ(ToolManager::GetMinValue(std::vector<float>{0.5f, 2.5f, -1.0f}), 2);
}

TEST(ToolBox, ChildrenFillContainersInChildOrder) {
    engine::World world;
    Scene& scene = world.GetScene();
    GameObject& parent = scene.CreateObject("Parent");
    ToolManager& first = parent.CreateChild("A").AddComponent<ToolManager>();
    // A child without the component still takes up a place, as a null pointer.
    parent.CreateChild("Bare");
    ToolManager& third = parent.CreateChild("C").AddComponent<ToolManager>();

    // Seven old entries shrink to three: the array is overwritten, while the list below keeps what
    // it had and grows at the end.
    std::vector<ToolManager*> array(7, &first);
    ToolManager::AddChildrenToArray(array, parent);
    EXPECT_EQ(array, (std::vector<ToolManager*>{&first, nullptr, &third}));
    std::vector<ToolManager*> list{&third};
    ToolManager::AddChildrenToList(list, parent);
    EXPECT_EQ(list, (std::vector<ToolManager*>{&third, &first, nullptr, &third}));
    std::stack<ToolManager*> stack;
    ToolManager::AddChildrenToStack(stack, parent);
    // The last child went in last and so lies on top of the stack; the queue hands out the first
    // child first.
    EXPECT_EQ(stack.top(), &third);
    std::queue<ToolManager*> queue;
    ToolManager::AddChildrenToQueue(queue, parent);
    EXPECT_EQ(queue.front(), &first);

    std::map<int, ToolManager*> dictionary;
    ToolManager::AddChildrenToDictionary(dictionary, parent);
    EXPECT_EQ(dictionary, (std::map<int, ToolManager*>{{1, &first}, {2, nullptr}, {3, &third}}));
    // Keys count from 1 in child order, so a second fill of the same map meets keys already taken
    // and throws.
    EXPECT_THROW(ToolManager::AddChildrenToDictionary(dictionary, parent), std::invalid_argument);
}

TEST(ToolBox, SmallVectorAndTransformUtilities) {
    // Height is ignored: 3 along x and 4 along z give 5, whatever the two y values are.
    EXPECT_FLOAT_EQ(ToolManager::DistanceXZ({0, 5, 0}, {3, -9, 4}), 5.0f);
    // The limit itself is still in range: a difference of exactly 0.5 passes, 0.6 doesn't.
    EXPECT_TRUE(ToolManager::InOffsetRange(1.0f, 1.5f, 0.5f));
    EXPECT_FALSE(ToolManager::InOffsetRange(1.0f, 1.6f, 0.5f));
    // The path is walked from point to point: 5 and then 6 units make 11, which takes 5.5 s at
    // speed 2.
    EXPECT_FLOAT_EQ(ToolManager::GetMoveTime({0, 0, 0}, 2.0f, {{3, 4, 0}, {3, 4, 6}}), 5.5f);
    EXPECT_FLOAT_EQ(ToolManager::GetMoveTime({0, 0, 0}, {0, 0, 8}, 4.0f), 2.0f);
    EXPECT_THROW(ToolManager::GetMoveTime({0, 0, 0}, 1.0f, {}), std::out_of_range);

    std::vector<int> ints{1};
    ToolManager::ChangeListType(ints, std::vector<std::any>{2, 3});
    EXPECT_EQ(ints, (std::vector<int>{1, 2, 3}));
    // The conversion wants the exact element type; a string holding "4" is not parsed.
    EXPECT_THROW(ToolManager::ChangeListType(ints, std::vector<std::any>{std::string("4")}),
                 std::bad_any_cast);

    engine::World world;
    Scene& scene = world.GetScene();
    GameObject& parent = scene.CreateObject("Parent");
    parent.SetPosition({10, 0, 0});
    GameObject& child = parent.CreateChild("Child");
    child.SetLocalPosition({1, 2, 3});
    ToolManager::SetLocalPositionY(child, 7);
    EXPECT_EQ(child.LocalPosition(), glm::vec3(1, 7, 3));
    ToolManager::SetPositionX(child, 4);
    // SetPositionX works in world space: with the parent at x 10, world x 4 is local -6. The other
    // two axes keep their values.
    EXPECT_EQ(child.LocalPosition(), glm::vec3(-6, 7, 3));
    ToolManager::SetLocalScaleZ(child, 2);
    EXPECT_EQ(child.LocalScale(), glm::vec3(1, 1, 2));
}
