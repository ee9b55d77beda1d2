/*
 * Checks when a scene calls its components, when destruction takes effect, and how paths,
 * reparenting and Euler angles behave. Probe writes its lifecycle calls as "tag:event" into a
 * journal owned by the test, and AddProbe attaches a probe that is already set up. The lifecycle
 * tests change a scene, run frames with Step and compare the journal with the expected order; the
 * others compare objects, positions and rotations directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ComponentKinds.h"
#include "platform/Scene.h"

using namespace engine;

namespace {

// Records its lifecycle calls into a shared journal.
class Probe : public Component {
public:
    // Borrowed, and nothing is recorded while it is null. The tests declare the journal before the
    // scene, so it outlives the probes that write to it.
    std::vector<std::string>* Journal = nullptr;
    std::string Tag;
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
    void Note(const char* what) {
        if (Journal)
            Journal->push_back(Tag + ":" + what);
    }
};

Probe& AddProbe(GameObject& object, std::vector<std::string>& journal, std::string tag) {
    auto probe = std::make_unique<Probe>();
    // Set before the probe is attached, because attaching may already call Awake and OnEnable, and
    // those notes would be lost.
    probe->Journal = &journal;
    probe->Tag = std::move(tag);
    return static_cast<Probe&>(object.AddComponent(std::move(probe)));
}

} // namespace

TEST(Scene, BatchCreationRunsEveryAwakeBeforeAnyStart) {
    std::vector<std::string> journal;
    Scene scene;
    auto a = GameObject::CreateDetached("A");
    auto b = GameObject::CreateDetached("B");
    AddProbe(*a, journal, "a");
    AddProbe(*b, journal, "b");
    std::vector<std::unique_ptr<GameObject>> roots;
    roots.push_back(std::move(a));
    roots.push_back(std::move(b));
    // Both objects are handed over in one call. Each is enabled right after its own Awake, while
    // Start waits for the Step, when both have awoken.
    scene.AddRoots(std::move(roots));
    scene.Step(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable",
                                                 "a:start", "b:start", "a:update", "b:update"}));
}

TEST(Scene, InactiveObjectAwakensWhenFirstActivated) {
    std::vector<std::string> journal;
    Scene scene;
    GameObject& parent = scene.CreateObject("P");
    parent.SetActive(false);
    GameObject& child = scene.CreateObject("C", &parent);
    AddProbe(child, journal, "c");
    // The child's own flag is on, but its parent is inactive, so a whole frame passes without a
    // call to the probe.
    scene.Step(0.016f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    scene.Step(0.016f);
    parent.SetActive(false);
    // No Step follows, so the journal ends with the second enable. Awake and Start are not
    // repeated on reactivation.
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:awake", "c:enable", "c:start", "c:update",
                                                 "c:disable", "c:enable"}));
}

TEST(Scene, DestructionIsDeferredAndClearsWeakReferences) {
    std::vector<std::string> journal;
    Scene scene;
    GameObject& root = scene.CreateObject("Root");
    GameObject& child = scene.CreateObject("Child", &root);
    Probe& probe = AddProbe(child, journal, "c");
    Ref<GameObject> rootRef = &root;
    Ref<Probe> probeRef = &probe;

    scene.Destroy(root);
    // Until the frame ends, references and path lookups still reach the doomed objects; after the
    // Step both are gone, and the child went with its root.
    EXPECT_TRUE(rootRef);
    EXPECT_EQ(scene.Find("Root/Child"), &child);
    scene.Step(0.016f);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(scene.Find("Root"), nullptr);
    EXPECT_EQ(journal.back(), "c:destroy");
    EXPECT_EQ(scene.ComponentCount(), 0u);
}

TEST(Scene, NotificationsReachEveryLiveComponent) {
    std::vector<std::string> journal;
    Scene scene;
    GameObject& hidden = scene.CreateObject("Hidden");
    AddProbe(hidden, journal, "h");
    scene.Step(0.016f);
    hidden.SetActive(false);
    // Drops the notes of the first frame and of the deactivation, leaving only what the two
    // notifications add.
    journal.clear();
    scene.NotifyFocus(false);
    scene.NotifyQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"h:blur", "h:quit"}));
}

TEST(Scene, ChildPathsAndSceneWidePaths) {
    Scene scene;
    GameObject& top = scene.CreateObject("Top");
    GameObject& image = top.CreateChild("Image");
    GameObject& money = image.CreateChild("Money");
    // An object's Find starts at its children and leaves out its own name, while the scene's Find
    // and Path include the root's.
    EXPECT_EQ(top.Find("Image/Money"), &money);
    EXPECT_EQ(top.Find("Image/Nope"), nullptr);
    EXPECT_EQ(scene.Find("Top/Image/Money"), &money);
    EXPECT_EQ(money.Path(), "Top/Image/Money");
}

TEST(Scene, ReparentKeepsWorldPositionWhenAsked) {
    Scene scene;
    GameObject& a = scene.CreateObject("A");
    a.SetLocalPosition({10, 0, 0});
    a.SetLocalScale({2, 2, 2});
    GameObject& b = scene.CreateObject("B");
    b.SetLocalPosition({1, 1, 1});

    b.SetParent(&a, true);
    EXPECT_NEAR(b.Position().x, 1.0f, 1e-5f);
    // Local position follows from the parent's position and scale: (1 - 10) / 2 = -4.5.
    EXPECT_NEAR(b.LocalPosition().x, -4.5f, 1e-5f);

    // Without keeping the world position, the local -4.5 is left as it is and becomes the world
    // position.
    b.SetParent(nullptr, false);
    EXPECT_NEAR(b.Position().x, -4.5f, 1e-5f);
}

TEST(Transform, EulerRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {80, 10, 20}};
    for (const glm::vec3& degrees : cases) {
        const glm::vec3 back = GameObject::EulerFromQuat(GameObject::QuatFromEuler(degrees));
        const glm::quat q1 = GameObject::QuatFromEuler(degrees);
        const glm::quat q2 = GameObject::QuatFromEuler(back);
        // Rotations are compared instead of angles, since different Euler angles can describe the
        // same one. The absolute value is needed because q and -q are the same rotation.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f) << degrees.x << "," << degrees.y;
    }
}
