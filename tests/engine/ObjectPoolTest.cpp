/*
 * Exercises ObjectPool inside a real Scene: copies are prepared from a template, handed out by
 * Spawn, switched off and taken back by Despawn, and dropped from the count once destroyed. Before
 * each test the fixture registers a counting component and stores a Spark template, and MakePool
 * then puts a pool on a new object. The final test takes the content route instead, with the pool
 * described in JSON and its template found by path.
 */
#include <gtest/gtest.h>

#include "platform/content/ComponentKinds.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ObjectPool.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

// Tells a reused instance from a new copy: on reuse Awakes stays at 1 while Enables goes up with
// the activation.
class EnableCounter : public Component {
public:
    int Awakes = 0;
    int Enables = 0;

protected:
    void Awake() override { ++Awakes; }
    void OnEnable() override { ++Enables; }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentKinds::Register<EnableCounter>("PoolEnableCounter");
        auto effect = GameObject::CreateDetached("Spark");
        effect->AddComponent<EnableCounter>();
        // The move leaves effect empty, so the tests reach the template through the address of the
        // object that Add returns.
        spark = &scene.Templates().Add("Effects/Spark", std::move(effect));
    }

    ObjectPool& MakePool(int prepared) {
        GameObject& object = scene.CreateObject("VFX");
        auto& made = object.AddComponent<ObjectPool>();
        made.AddTemplate("Spark", *spark, prepared);
        return made;
    }

    World world;
    // Members are initialised in declaration order, so world must stay above scene, which binds to
    // it.
    Scene& scene = world.GetScene();
    GameObject* spark = nullptr;
};

} // namespace

TEST_F(ObjectPoolTest, SpawnReusesAFreeInstanceAndRunsItsEnableStepAgain) {
    ObjectPool& pool = MakePool(2);
    EXPECT_EQ(pool.InstanceCount("Spark"), 2);
    EXPECT_EQ(pool.FreeCount("Spark"), 2);

    GameObject* first = pool.Spawn("Spark");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveInHierarchy());
    // The reference stays usable across Despawn because the instance is switched off and kept, not
    // destroyed.
    EnableCounter& counter = *first->GetComponent<EnableCounter>();
    EXPECT_EQ(counter.Awakes, 1) << "prepared copies wake on their first spawn";
    EXPECT_EQ(counter.Enables, 1);

    GameObject& shelf = scene.CreateObject("Shelf");
    // The second argument names the new parent, so the instance ends up under the shelf, not under
    // the pool's object.
    EXPECT_TRUE(pool.Despawn(*first, &shelf));
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), &shelf);
    EXPECT_FALSE(pool.Despawn(*first)) << "already back";

    EXPECT_EQ(pool.Spawn("Spark"), first) << "the instance just returned comes out first";
    EXPECT_EQ(counter.Awakes, 1);
    EXPECT_EQ(counter.Enables, 2);
    EXPECT_EQ(pool.InstanceCount("Spark"), 2) << "no copy while one was free";
}

TEST_F(ObjectPoolTest, GrowsOnlyWhenEveryInstanceIsOut) {
    ObjectPool& pool = MakePool(1);
    GameObject* a = pool.Spawn("Spark");
    // The one prepared copy is already out as a, so this call has to make a second, which raises
    // InstanceCount from 1 to 2.
    GameObject* b = pool.Spawn("Spark");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.InstanceCount("Spark"), 2);
    EXPECT_EQ(b->Parent(), &pool.Object());

    pool.Despawn(*a);
    pool.Despawn(*b);
    pool.Spawn("Spark");
    pool.Spawn("Spark");
    EXPECT_EQ(pool.InstanceCount("Spark"), 2);
    EXPECT_EQ(pool.FreeCount("Spark"), 0);
}

TEST_F(ObjectPoolTest, RefusesStrangersUnknownNamesAndDestroyedInstances) {
    ObjectPool& pool = MakePool(1);
    GameObject& stranger = scene.CreateObject("Stranger");
    EXPECT_FALSE(pool.Despawn(stranger));
    EXPECT_TRUE(stranger.ActiveSelf());

    // Capturing starts here and the size is checked right after the failed Spawn, before the
    // repeated AddTemplate, so the single error belongs to the unknown name.
    LogCapture log;
    EXPECT_EQ(pool.Spawn("Smoke"), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("\"Smoke\""), std::string::npos) << log.Errors()[0];
    EXPECT_FALSE(pool.AddTemplate("Spark", *spark, 1));

    GameObject* lost = pool.Spawn("Spark");
    scene.Destroy(*lost);
    // Destroy takes effect in the step, so the count drops from 1 to 0 here and the next Spawn has
    // to copy the template again.
    scene.Step(0.016f);
    EXPECT_EQ(pool.InstanceCount("Spark"), 0);
    GameObject* fresh = pool.Spawn("Spark");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->ActiveInHierarchy());
    EXPECT_EQ(pool.InstanceCount("Spark"), 1);
}

TEST_F(ObjectPoolTest, APooledLiveObjectThatIsDestroyedLeavesOnlyItsCopies) {
    GameObject& live = scene.CreateObject("Flash");
    ObjectPool& pool = scene.CreateObject("VFX").AddComponent<ObjectPool>();
    pool.AddTemplate("Flash", live, 1);
    // Destroying the source leaves the pool with one prepared copy and nothing to make more from.
    // The first Spawn succeeds, the second fails and logs, and a returned copy can be spawned
    // again.
    scene.Destroy(live);
    scene.Step(0.016f);

    GameObject* copy = pool.Spawn("Flash");
    ASSERT_NE(copy, nullptr) << "the prepared copy is still there";
    LogCapture log;
    EXPECT_EQ(pool.Spawn("Flash"), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("\"Flash\""), std::string::npos) << log.Errors()[0];
    pool.Despawn(*copy);
    EXPECT_EQ(pool.Spawn("Flash"), copy);
}

TEST_F(ObjectPoolTest, ContentPoolsTemplatesByTheLastSegmentOfTheirPath) {
    auto click = GameObject::CreateDetached("ClickEffect");
    auto& burst = click->AddComponent<ParticleEffect>();
    burst.PlayOnEnable = true;
    burst.Count = 4;
    // Settings made on the template before this point carry over to the pooled copies, so the
    // spawned one starts with Count = 4 particles.
    scene.Templates().Add("Effects/ClickEffect", std::move(click));
    ContentLoader::LoadSceneText(scene, R"({"objects": [{"name": "VFX", "components": [
        {"kind": "ObjectPool", "Templates": ["Effects/ClickEffect"], "PreparedCount": 3}]}]})",
                                 "pool.json");
    ObjectPool& pool = *scene.Find("VFX")->GetComponent<ObjectPool>();
    // The template is stored as Effects/ClickEffect, yet the pool knows it as ClickEffect, and
    // PreparedCount gives three free copies.
    EXPECT_EQ(pool.FreeCount("ClickEffect"), 3);
    GameObject* effect = pool.Spawn("ClickEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetComponent<ParticleEffect>()->Particles().size(), 4u)
        << "a pooled burst plays each time it is spawned";
}
