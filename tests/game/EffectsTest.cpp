#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataContral.h"
#include "helpers/BoardWorld.h"
#include "platform/content/ObjectPool.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/interface/TextWidget.h"
#include "support/ParticleDestroySelf.h"
#include "support/PrefabContral.h"
#include "support/VFX.h"
#include "ui/NumberFormat.h"

using engine::GameObject;

namespace {

// The real effect templates in a small world: the pool with "ClickEffect" (back after 0.5 s)
// and the copied reward tip.
class EffectsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.125f; // exact in binary, so deadlines fall on frames

    TempStore store;
    TutorialSeen seen;
    BoardWorld world{{{"A", 0, {"SSS"}}}, 4, true, true};

    void SetUp() override { world.Step(0.25f, 5); }

    static std::vector<GameObject*> Tips() {
        std::vector<GameObject*> tips;
        GameObject& holder = PrefabContral::Inst->Object();
        for (int i = 0; i < holder.ChildCount(); ++i)
            if (holder.GetChild(i)->Name() == "RewardTip" && !holder.GetChild(i)->PendingDestroy())
                tips.push_back(holder.GetChild(i));
        return tips;
    }

    static std::string TipText(const GameObject& tip) {
        return tip.Find("Tip/Num")->GetComponent<engine::TextWidget>()->Text;
    }

    static engine::ObjectPool& Pool() { return *VFX::pool; }
};

} // namespace

TEST_F(EffectsTest, EachPaymentShowsItsAmountInATipThatLivesTwoSeconds) {
    BaseBlock& block = world.Block(0, 0, 1);
    world.Put(block, 2);
    while (Tips().empty())
        world.Step(kFrame);
    GameObject& paid = *Tips().front();
    EXPECT_EQ(TipText(paid), NumberFormat::GetNumStr(18.0f));
    EXPECT_TRUE(paid.GetChild(0)->ActiveSelf());
    EXPECT_EQ(paid.Position(), block.Object().Position());

    // A second tip one second later overlaps the first; each keeps its own two seconds.
    world.Step(kFrame, 8);
    PrefabContral::Inst->ShowRewardTip({1.0f, 0.0f, 0.0f}, 1234.5f);
    ASSERT_EQ(Tips().size(), 2u);
    EXPECT_EQ(TipText(*Tips().back()), "1.2K");
    world.Step(kFrame, 7);
    EXPECT_EQ(Tips().size(), 2u);
    world.Step(kFrame);
    ASSERT_EQ(Tips().size(), 1u);
    EXPECT_EQ(TipText(*Tips().front()), "1.2K");
    world.Step(kFrame, 7);
    EXPECT_EQ(Tips().size(), 1u);
    world.Step(kFrame);
    EXPECT_TRUE(Tips().empty());
}

TEST_F(EffectsTest, APooledEffectRestartsItsReturnTimerOnEverySpawn) {
    GameObject* effect = VFX::GetResources("ClickEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->ActiveSelf());
    world.Step(kFrame, 3);
    EXPECT_TRUE(effect->ActiveSelf());
    world.Step(kFrame);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(effect->Parent(), VFX::Tra.Get());

    // Put back early and spawned again: the timer of the first spawn must not cut the second
    // one short.
    ASSERT_EQ(VFX::GetResources("ClickEffect"), effect);
    world.Step(kFrame, 2);
    VFX::RemoveResources(*effect);
    ASSERT_EQ(VFX::GetResources("ClickEffect"), effect);
    world.Step(kFrame, 3);
    EXPECT_TRUE(effect->ActiveSelf());
    world.Step(kFrame);
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(EffectsTest, TheTapEffectOnEveryOccupiedBlockComesFromThePool) {
    world.Put(world.Block(0, 0, 0), 1);
    world.Put(world.Block(0, 0, 2), 1);
    const int copies = Pool().InstanceCount("ClickEffect");
    for (int tap = 0; tap < 3; ++tap) {
        SCOPED_TRACE(tap);
        const int free = Pool().FreeCount("ClickEffect");
        GameContral::Inst->ShowAccelerateEffect();
        EXPECT_EQ(Pool().FreeCount("ClickEffect"), free - 2);
        // Each burst starts at its own plot, wherever its copy was before.
        int bursts = 0;
        for (const ParticleDestroySelf* effect : world.Scene().FindAll<ParticleDestroySelf>()) {
            const auto* burst = effect->Object().GetComponentInChildren<engine::ParticleEffect>();
            ASSERT_NE(burst, nullptr);
            ++bursts;
            ASSERT_TRUE(burst->IsPlaying());
            EXPECT_EQ(burst->Particles().front().Position, burst->Object().Position());
            const float x = effect->Object().Position().x;
            EXPECT_TRUE(x == world.Block(0, 0, 0).Object().Position().x ||
                        x == world.Block(0, 0, 2).Object().Position().x);
        }
        EXPECT_EQ(bursts, 2);
        world.Step(kFrame, 4);
        EXPECT_EQ(Pool().FreeCount("ClickEffect"), free);
    }
    EXPECT_EQ(Pool().InstanceCount("ClickEffect"), copies);
}

// The amount rises past the prices behind it straight away, fading on the way up, then stays
// hidden for the rest of its two seconds: nothing of it is left to draw again.
TEST_F(EffectsTest, ATipRisesPastWhatIsBehindItThenFadesAndStaysHidden) {
    constexpr float kStep = 1.0f / 32.0f;
    PrefabContral::Inst->ShowRewardTip({1.0f, 0.0f, 0.0f}, 10.0f);
    const GameObject& tip = *Tips().back()->GetChild(0);
    const engine::TextWidget& text = *tip.Find("Num")->GetComponent<engine::TextWidget>();
    const float start = tip.Position().y;
    const float opaque = text.Colour.a;
    float last = start;
    float time = 0.0f;
    for (; time + kStep < PrefabContral::TipRiseSeconds - PrefabContral::TipFadeSeconds;
         time += kStep) {
        world.Step(kStep);
        SCOPED_TRACE(time);
        EXPECT_GT(tip.Position().y, last) << "rising";
        EXPECT_EQ(text.Colour.a, opaque) << "whole until it fades";
        last = tip.Position().y;
    }
    world.Step(kStep, 4);
    EXPECT_TRUE(tip.ActiveInHierarchy());
    EXPECT_GT(text.Colour.a, 0.1f * opaque) << "a fade, not a pop";
    EXPECT_LT(text.Colour.a, 0.9f * opaque);

    world.Step(kStep, 6);
    EXPECT_FALSE(tip.ActiveInHierarchy());
    EXPECT_FLOAT_EQ(tip.Position().y, start + PrefabContral::TipRise);
    world.Step(kFrame, 9);
    EXPECT_EQ(Tips().size(), 1u) << "still alive, hidden";
    EXPECT_FALSE(tip.ActiveInHierarchy());
}
