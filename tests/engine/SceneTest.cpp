/*
 * Exercises the object tree and frame step of a scene: the order of lifecycle calls, deferred
 * destruction, reparenting, sibling order, paths and refused operations. The lifecycle tests
 * attach Probe or Hook components that write into one journal vector, run scene.Step and then
 * check what was written. Hook also runs a callback inside a chosen lifecycle step, so a test can
 * change the scene while it is being stepped or torn down. The journal is declared before the
 * World in each test, because components may still write to it while the World is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/ComponentKinds.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/time/Routines.h"
#include "platform/time/Tweens.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

// Records its lifecycle calls into a shared journal.
class Probe : public Component {
public:
    // Borrowed, so it must outlive the component. Left null, the probe records nothing, as in the
    // test that refuses destruction outside the scene.
    std::vector<std::string>* Journal = nullptr;
    std::string Tag;
    // Counted even without a journal, and raised before a Hook runs its update action, so that
    // action sees 1 in the first update.
    int Updates = 0;

protected:
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update(float) override {
        ++Updates;
        Note("update");
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "focus" : "blur"); }
    void OnApplicationQuit() override { Note("quit"); }

private:
    // Entries have the form tag, colon, event: a probe tagged "c" writes "c:awake".
    void Note(const char* what) {
        if (Journal)
            Journal->push_back(Tag + ":" + what);
    }
};

// The journal and tag are set before the probe is handed over, because adding it to an active
// object of the scene runs Awake and OnEnable straight away, and those entries would otherwise be
// lost.
Probe& AddProbe(GameObject& object, std::vector<std::string>& journal, std::string tag) {
    auto probe = std::make_unique<Probe>();
    probe->Journal = &journal;
    probe->Tag = std::move(tag);
    return static_cast<Probe&>(object.AddComponent(std::move(probe)));
}

} // namespace

TEST(Scene, BatchCreationRunsEveryAwakeBeforeAnyStart) {
    std::vector<std::string> journal;
    World world;
    Scene& scene = world.GetScene();
    auto a = GameObject::CreateDetached("A");
    auto b = GameObject::CreateDetached("B");
    AddProbe(*a, journal, "a");
    AddProbe(*b, journal, "b");
    std::vector<std::unique_ptr<GameObject>> roots;
    roots.push_back(std::move(a));
    roots.push_back(std::move(b));
    // Both roots enter in one call. Added one by one with a frame between them, a would start
    // before b was awake.
    scene.AddRoots(std::move(roots));
    scene.Step(0.016f);
    // Awake and enable run as a pair, object by object; start and update then each run across all
    // objects. A Start can therefore count on the other objects of its batch being awake.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable",
                                                 "a:start", "b:start", "a:update", "b:update"}));
}

TEST(Scene, InactiveObjectAwakensWhenFirstActivated) {
    std::vector<std::string> journal;
    World world;
    Scene& scene = world.GetScene();
    GameObject& parent = scene.CreateObject("P");
    parent.SetActive(false);
    // The child itself is active, but its parent is not, so no lifecycle call reaches it even when
    // a frame is stepped.
    GameObject& child = scene.CreateObject("C", &parent);
    AddProbe(child, journal, "c");
    scene.Step(0.016f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    scene.Step(0.016f);
    // No Step follows these two switches, so the disable and enable entries must come from
    // SetActive itself. Awake and Start have had their one run and are not repeated.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:awake", "c:enable", "c:start", "c:update",
                                                 "c:disable", "c:enable"}));
}

TEST(Scene, DestructionIsDeferredAndClearsWeakReferences) {
    std::vector<std::string> journal;
    World world;
    Scene& scene = world.GetScene();
    GameObject& root = scene.CreateObject("Root");
    GameObject& child = scene.CreateObject("Child", &root);
    Probe& probe = AddProbe(child, journal, "c");
    Ref<GameObject> rootRef = &root;
    Ref<Probe> probeRef = &probe;

    // Only the root is named, yet the child and its probe go with it. Until the end of the next
    // Step the tree stays whole: the references hold and Find still reaches the child.
    scene.Destroy(root);
    EXPECT_TRUE(rootRef);
    EXPECT_EQ(scene.Find("Root/Child"), &child);
    scene.Step(0.016f);
    // Nobody reset these references; they turn false when their target is destroyed, so test a Ref
    // again after a frame before using it.
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(scene.Find("Root"), nullptr);
    EXPECT_EQ(journal.back(), "c:destroy");
    EXPECT_EQ(scene.ComponentCount(), 0u);
}

TEST(Scene, NotificationsReachEveryLiveComponent) {
    std::vector<std::string> journal;
    World world;
    Scene& scene = world.GetScene();
    GameObject& hidden = scene.CreateObject("Hidden");
    AddProbe(hidden, journal, "h");
    scene.Step(0.016f);
    // The probe has already been woken, so hiding it disables it without ending it. Focus and quit
    // notices must still arrive, unlike updates, which an inactive object does not get.
    hidden.SetActive(false);
    journal.clear();
    scene.NotifyFocus(false);
    scene.NotifyQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"h:blur", "h:quit"}));
}

TEST(Scene, ChildPathsAndSceneWidePaths) {
    World world;
    Scene& scene = world.GetScene();
    GameObject& top = scene.CreateObject("Top");
    GameObject& image = top.CreateChild("Image");
    GameObject& money = image.CreateChild("Money");
    // A path given to an object is relative and leaves out the object's own name, while one given
    // to the scene starts with a root. A step that does not exist gives null.
    EXPECT_EQ(top.Find("Image/Money"), &money);
    EXPECT_EQ(top.Find("Image/Nope"), nullptr);
    EXPECT_EQ(scene.Find("Top/Image/Money"), &money);
    EXPECT_EQ(money.Path(), "Top/Image/Money");
}

TEST(Scene, ReparentKeepsWorldPositionWhenAsked) {
    World world;
    Scene& scene = world.GetScene();
    GameObject& a = scene.CreateObject("A");
    a.SetLocalPosition({10, 0, 0});
    a.SetLocalScale({2, 2, 2});
    GameObject& b = scene.CreateObject("B");
    b.SetLocalPosition({1, 1, 1});

    // With a at x = 10 and scale 2, keeping world x = 1 needs a local x of (1 - 10) / 2 = -4.5.
    b.SetParent(&a, true);
    EXPECT_NEAR(b.Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.LocalPosition().x, -4.5f, 1e-5f);

    // Without the request to keep the placement, the local values stay as they are, so the local
    // -4.5 becomes the world x at the top level.
    b.SetParent(nullptr, false);
    EXPECT_NEAR(b.Position().x, -4.5f, 1e-5f);
}

TEST(Transform, EulerRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {80, 10, 20}};
    for (const glm::vec3& degrees : cases) {
        const glm::vec3 back = GameObject::EulerFromQuat(GameObject::QuatFromEuler(degrees));
        const glm::quat q1 = GameObject::QuatFromEuler(degrees);
        const glm::quat q2 = GameObject::QuatFromEuler(back);
        // Different angles can describe one rotation, so the rotations are compared and not the
        // angles. A quaternion and its negative also mean the same rotation, hence the absolute
        // value: 1 means equal for unit quaternions.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f) << degrees.x << "," << degrees.y;
    }
}

namespace {

// A probe that runs an extra action at one lifecycle step.
class Hook : public Probe {
public:
    // Each action is optional and runs after the probe's own entry for that step, so anything the
    // action journals comes later.
    std::function<void(Hook&)> AtAwake, AtStart, AtUpdate, AtDestroy;

protected:
    void Awake() override {
        Probe::Awake();
        Run(AtAwake);
    }
    void Start() override {
        Probe::Start();
        Run(AtStart);
    }
    void Update(float dt) override {
        Probe::Update(dt);
        Run(AtUpdate);
    }
    void OnDestroy() override {
        Probe::OnDestroy();
        Run(AtDestroy);
    }

private:
    // Calling an empty std::function throws std::bad_function_call, so steps without an action are
    // skipped here.
    void Run(const std::function<void(Hook&)>& action) {
        if (action)
            action(*this);
    }
};

// The pointer to member picks which action is set, so a table of cases can hold the step as data.
// The action is stored before AddComponent, since AtAwake may run inside that call.
Hook& AddHook(GameObject& object, std::vector<std::string>& journal, std::string tag,
              std::function<void(Hook&)> Hook::*step, std::function<void(Hook&)> action) {
    auto hook = std::make_unique<Hook>();
    hook->Journal = &journal;
    hook->Tag = std::move(tag);
    (*hook).*step = std::move(action);
    return static_cast<Hook&>(object.AddComponent(std::move(hook)));
}

} // namespace

TEST(Scene, ComponentsAddedInsideLifecycleStepsStartBeforeTheirFirstUpdate) {
    struct Case {
        const char* Name;
        std::function<void(Hook&)> Hook::*Step;
        std::vector<std::string> Expected; // over two frames
    };
    // In each case n wakes and is enabled at the spot where it is added, even ahead of a's own
    // enable in the first. Its Start depends on the step: added in Awake, n starts and updates in
    // the first frame; added in Start or Update, it starts just before the second frame's updates
    // and so gets one update against a's two.
    const Case cases[] = {
        {"awake",
         &Hook::AtAwake,
         {"a:awake", "n:awake", "n:enable", "a:enable", "a:start", "n:start", "a:update",
          "n:update", "a:update", "n:update"}},
        {"start",
         &Hook::AtStart,
         {"a:awake", "a:enable", "a:start", "n:awake", "n:enable", "a:update", "n:start",
          "a:update", "n:update"}},
        {"update",
         &Hook::AtUpdate,
         {"a:awake", "a:enable", "a:start", "a:update", "n:awake", "n:enable", "n:start",
          "a:update", "n:update"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> journal;
        World world;
        Scene& scene = world.GetScene();
        GameObject& object = scene.CreateObject("O");
        bool added = false;
        AddHook(object, journal, "a", c.Step, [&journal, &added](Hook& self) {
            // std::exchange returns the old value, so only the first run adds a probe. The update
            // hook runs in both frames and would otherwise add a second n.
            if (!std::exchange(added, true))
                AddProbe(self.Object(), journal, "n");
        });
        scene.Step(0.016f);
        scene.Step(0.016f);
        EXPECT_EQ(journal, c.Expected) << c.Name;
    }
}

TEST(Scene, FrameStepRunsUpdatesRoutinesTweensThenDestruction) {
    std::vector<std::string> journal;
    World world;
    Scene& scene = world.GetScene();
    GameObject& object = scene.CreateObject("O");
    AddHook(object, journal, "o", &Hook::AtUpdate, [&](Hook& self) {
        // Only the first update schedules work; without this, the second frame would queue another
        // routine and another tween.
        if (self.Updates != 1)
            return;
        scene.GetRoutines().NextFrame(self, [&] { journal.push_back("routine"); });
        // The duration lies between one frame and two: after the first Step 0.016 of 0.024 has
        // passed, after the second 0.032, so the tween completes in the second frame.
        scene.GetTweens().Scale(self.Object(), 2.0f, 0.024f).OnComplete([&] {
            journal.push_back("tween");
            scene.Destroy(self.Object());
        });
    });
    scene.Step(0.016f);
    journal.clear();
    scene.Step(0.016f);
    // The Destroy called from the tween's callback is carried out within the same Step, which
    // shows that destruction comes after the tweens.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"o:update", "routine", "tween", "o:disable", "o:destroy"}));
    EXPECT_EQ(scene.RootCount(), 0);
}

TEST(Scene, DestructionFromInsideStepsTearsEachObjectDownOnce) {
    // Parent and child in either order, twice, from updates and from OnDestroy.
    for (const bool childFirst : {true, false}) {
        std::vector<std::string> journal;
        World world;
        Scene& scene = world.GetScene();
        GameObject& parent = scene.CreateObject("P");
        GameObject& child = parent.CreateChild("C");
        GameObject& other = scene.CreateObject("Other");
        AddProbe(child, journal, "c");
        AddProbe(other, journal, "x");
        // These requests arrive while the parent is already being torn down, so the destruction
        // pass has to take in new work as it runs: another root, a child that is going anyway and
        // a newly created object.
        AddHook(parent, journal, "p", &Hook::AtDestroy, [&](Hook&) {
            scene.Destroy(other);
            scene.Destroy(child);
            scene.CreateObject("Late", &parent); // dies with its parent
        });
        // The requests overlap on purpose of the check: the parent is named twice, and the child
        // is covered both by its own request and by its parent's.
        AddHook(other, journal, "u", &Hook::AtUpdate, [&](Hook&) {
            scene.Destroy(childFirst ? child : parent);
            scene.Destroy(childFirst ? parent : child);
            scene.Destroy(parent);
        });
        Ref<GameObject> childRef = &child;
        // One Step must settle everything, including the destruction of other, which is requested
        // again from the parent's OnDestroy.
        scene.Step(0.016f);
        EXPECT_FALSE(childRef);
        EXPECT_EQ(scene.RootCount(), 0) << childFirst;
        EXPECT_EQ(scene.ComponentCount(), 0u) << childFirst;
        // Only the number of entries is checked, not their order: 0 would mean a skipped teardown
        // and 2 a repeated one.
        for (const char* last : {"c:destroy", "p:destroy", "x:destroy", "u:destroy"})
            EXPECT_EQ(std::count(journal.begin(), journal.end(), last), 1) << last;
    }
}

TEST(Scene, DestroyingSomethingOutsideTheSceneIsRefused) {
    LogCapture log;
    World world;
    Scene& scene = world.GetScene();
    auto tree = GameObject::CreateDetached("House");
    GameObject& roof = tree->CreateChild("Roof");
    Probe& probe = tree->AddComponent<Probe>();
    GameObject& stored = scene.Templates().Add("Houses/House", std::move(tree));
    // The targets are a child inside a stored template, the template's top object and a component
    // on it. Each request is logged as an error and changes nothing, and no exception ends the
    // test.
    scene.Destroy(roof);
    scene.Destroy(stored);
    scene.Destroy(probe);
    scene.Step(0.016f);
    EXPECT_EQ(stored.ChildCount(), 1);
    EXPECT_EQ(stored.ComponentCount(), 1);
    // The template is stored under "Houses/House", but the messages use the object's own path,
    // which starts at "House".
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"cannot destroy \"House/Roof\": it is not in this scene",
                                        "cannot destroy \"House\": it is not in this scene",
                                        "cannot destroy a component that is not in this scene"}));
}

TEST(Scene, SceneTeardownEndsEveryLiveComponentOnce) {
    // Lives outside the inner block so that entries written during the World's destruction can be
    // read afterwards.
    std::vector<std::string> journal;
    {
        World world;
        Scene& scene = world.GetScene();
        GameObject& effect = scene.Templates().Add("Fx", GameObject::CreateDetached("Fx"));
        GameObject& parent = scene.CreateObject("P");
        GameObject& hidden = scene.CreateObject("Hidden");
        hidden.SetActive(false);
        AddProbe(hidden, journal, "h"); // never created, so never destroyed
        AddHook(parent, journal, "p", &Hook::AtDestroy, [&](Hook& self) {
            // Teardown takes no new work, and what an OnDestroy adds goes too.
            scene.Destroy(self.Object());
            // New objects join the scene while its teardown is under way, so the teardown must
            // cope with the scene growing beneath it.
            for (int i = 0; i < 8; ++i)
                scene.Instantiate(effect);
            AddProbe(scene.CreateObject("Late"), journal, "late");
        });
        AddProbe(parent.CreateChild("C"), journal, "c");
        scene.Step(0.016f);
        scene.Destroy(parent); // pending when the scene goes
        journal.clear();
    }
    // The parent ends before its child, and each is disabled before it is destroyed. The parent
    // appears once, although it was pending and asks for its own destruction again. No "late"
    // entry appears, so a probe added this late is never even woken.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"p:disable", "p:destroy", "c:disable", "c:destroy"}));
}

TEST(Scene, ReparentingFollowsTheNewParentsActiveState) {
    std::vector<std::string> journal;
    World world;
    Scene& scene = world.GetScene();
    GameObject& off = scene.CreateObject("Off");
    off.SetActive(false);
    GameObject& on = scene.CreateObject("On");
    GameObject& mover = scene.CreateObject("Mover");
    AddProbe(mover, journal, "m");
    AddProbe(off.CreateChild("Sleeper"), journal, "s"); // created when it first becomes active
    scene.Step(0.016f);
    journal.clear();

    mover.SetParent(&off);
    EXPECT_FALSE(mover.ActiveInHierarchy());
    scene.Step(0.016f);
    mover.SetParent(&on);
    // Sleeper was held back only by its inactive parent, so the move alone is enough to wake it.
    off.Find("Sleeper")->SetParent(&on);
    scene.Step(0.016f);
    // There is no m:update for the frame spent under the inactive parent, and no second m:start
    // after the return. Sleeper, by contrast, goes through its whole first activation here.
    EXPECT_EQ(journal, (std::vector<std::string>{"m:disable", "m:enable", "s:awake", "s:enable",
                                                 "s:start", "m:update", "s:update"}));
}

TEST(Scene, ReparentKeepsWorldPlacementUnderRotatedScaledParents) {
    World world;
    Scene& scene = world.GetScene();
    GameObject& parent = scene.CreateObject("P");
    parent.SetLocalPosition({3, 1, -2});
    parent.SetLocalEulerAngles({0, 90, 30});
    // Keep this scale uniform: an uneven scale above a rotated child generally shears it, and then
    // no local scale could give back the world scale of (1, 3, 1).
    parent.SetLocalScale({2, 2, 2});
    GameObject& object = scene.CreateObject("O");
    object.SetLocalPosition({1, 2, 3});
    object.SetLocalEulerAngles({10, 20, 30});
    object.SetLocalScale({1, 3, 1});
    // Read while the object is still a root, so this is the world rotation that both moves have to
    // keep.
    const glm::quat rotation = object.Rotation();

    // The second pass starts from the local values that the first one computed, so it also checks
    // the way back to the top. The cast is needed because the list's element type cannot be
    // deduced from a bare nullptr.
    for (GameObject* target : {&parent, static_cast<GameObject*>(nullptr)}) {
        object.SetParent(target, true);
        EXPECT_EQ(object.Parent(), target);
        EXPECT_LT(glm::distance(object.Position(), glm::vec3(1, 2, 3)), 1e-4f);
        EXPECT_NEAR(std::abs(glm::dot(object.Rotation(), rotation)), 1.0f, 1e-5f);
        EXPECT_LT(glm::distance(object.LossyScale(), glm::vec3(1, 3, 1)), 1e-4f);
    }
}

TEST(Scene, SetAsLastSiblingReordersChildrenAndRoots) {
    World world;
    Scene& scene = world.GetScene();
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B");
    GameObject& first = a.CreateChild("1");
    GameObject& second = a.CreateChild("2");
    first.SetAsLastSibling();
    EXPECT_EQ(a.GetChild(0), &second);
    EXPECT_EQ(first.SiblingIndex(), 1);
    // Roots have a sibling order too: A, B becomes B, A.
    a.SetAsLastSibling();
    EXPECT_EQ(scene.GetRoot(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1);
    // The children stood as 2, 1 after the earlier move; setting the same parent again makes them
    // 1, 2.
    second.SetParent(&a); // same parent: moves it last
    EXPECT_EQ(a.GetChild(1), &second);
}

TEST(Scene, MovingObjectsInOrOutOfTheSceneIsRefused) {
    LogCapture log;
    std::vector<std::string> journal;
    World world;
    Scene& scene = world.GetScene();
    auto tree = GameObject::CreateDetached("House");
    GameObject& roof = tree->CreateChild("Roof");
    AddProbe(roof, journal, "r");
    GameObject& stored = scene.Templates().Add("House", std::move(tree));
    GameObject& live = scene.CreateObject("Live");
    AddProbe(live, journal, "l");

    // The refused moves go from the scene into a template, from a template into the scene and from
    // a template to the top. Each must leave the parent as it was.
    live.SetParent(&stored);
    roof.SetParent(&live);
    roof.SetParent(nullptr);
    EXPECT_EQ(live.Parent(), nullptr);
    EXPECT_EQ(roof.Parent(), &stored);
    // Had the first move gone through, live would now be inside the template being cleared. The
    // references stored and roof are not used after this point.
    scene.Templates().Clear(); // nothing of the scene may go with it
    scene.Step(0.016f);
    // The roof's probe leaves no entry: a stored template is not woken, and clearing it runs no
    // OnDestroy for a component that was never awake.
    EXPECT_EQ(journal, (std::vector<std::string>{"l:awake", "l:enable", "l:start", "l:update"}));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "cannot move \"Live\" under \"House\": not in the same scene "
                                "(copy it with Instantiate)",
                                "cannot move \"House/Roof\" under \"Live\": not in the same scene "
                                "(copy it with Instantiate)",
                                "cannot move \"House/Roof\" to the top: not in the same scene "
                                "(copy it with Instantiate)"}));
}

TEST(Scene, UnloadingKeepsOnlyRootsThatSurviveSceneLoads) {
    World world;
    Scene& scene = world.GetScene();
    GameObject& keep = scene.CreateObject("Keep");
    // The flag is set on the root alone, and its child stays with it.
    keep.SetSurviveSceneLoads(true);
    keep.CreateChild("Child");
    scene.CreateObject("Map").CreateChild("Cube");
    scene.UnloadScene();
    // Keep and Map are the two roots; Child and Cube sit below them and are not counted.
    EXPECT_EQ(scene.RootCount(), 2) << "deferred like any destruction";
    scene.Step(0.016f);
    ASSERT_EQ(scene.RootCount(), 1);
    EXPECT_EQ(scene.Find("Keep/Child"), keep.Find("Child"));
}
