#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BaseHouse.h"
#include "board/BlockArea.h"
#include "board/BuffBlock.h"
#include "core/DataContral.h"
#include "core/GameContral.h"
#include "core/Sounds.h"
#include "helpers/UiProbe.h"
#include "helpers/WorldPlay.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/RecordingAudio.h"
#include "ui/AwayPanel.h"
#include "ui/BaseItemCom.h"
#include "ui/MainPanel.h"
#include "ui/TownPanel.h"
#include "ui/WorldCanvas.h"

namespace {

engine::RecordingAudio& Recorder(WorldPlay& world) {
    return dynamic_cast<engine::RecordingAudio&>(world.Scene().GetAudio().Backend());
}

// What the moves made heard, payments left out (they come on their own timers).
std::vector<std::string> Heard(WorldPlay& world, const std::string& moves) {
    Recorder(world).Clear();
    world.Play(moves);
    std::vector<std::string> names = Recorder(world).EffectNames();
    std::erase(names, std::string(Sounds::Coin));
    return names;
}

glm::vec2 NumButton(WorldPlay& world) {
    return world.OnScreen(UiProbe::Main().Num->Object());
}

} // namespace

// One game from its first start: each move and the sounds it makes, in order.
TEST(GameSounds, EachMomentOfAGameIsHeard) {
    WorldPlay world;
    world.Play("wait 1.2\n"); // the loading panel
    using Names = std::vector<std::string>;
    const glm::vec2 num = NumButton(world);
    EXPECT_EQ(Heard(world, WorldPlay::Tap(num)), (Names{"press", "buy", "tutorial"}));
    world.Play(WorldPlay::Tap(num) + WorldPlay::Tap(num));

    const auto house = [&](int i) { return world.OnScreen(GameContral::Inst->Gears[i]->Object()); };
    const auto plot = [&](int i) { return world.OnScreen(world.Block(0, i).Object()); };
    // Let go over nothing: back to the slot.
    EXPECT_EQ(Heard(world, WorldPlay::Drag(house(0), house(0) + glm::vec2(0, -300))),
              (Names{"pickup", "flyback"}));
    EXPECT_EQ(Heard(world, WorldPlay::Drag(house(0), plot(0)) + "wait 0.5\n"),
              (Names{"pickup", "land", "tutorial"}));
    world.Play(WorldPlay::Drag(house(1), plot(1)) + "wait 0.5\n");
    // The third of a kind lands and the three merge into a level 2.
    Recorder(world).Clear();
    world.Play(WorldPlay::Drag(house(2), plot(2)) + "wait 1\n");
    const auto& played = Recorder(world).Effects();
    const auto merge = std::find_if(played.begin(), played.end(),
                                    [](const auto& p) { return p.Name == Sounds::Merged; });
    ASSERT_NE(merge, played.end());
    EXPECT_FLOAT_EQ(merge->Pitch, Sounds::MergePitch(2));

    const glm::vec2 cube = world.OnScreen(*world.Scene().Find("Map/Cube"));
    EXPECT_EQ(Heard(world, WorldPlay::Tap(cube)), (Names{"boost", "tutorial"}));
    world.Play(WorldPlay::Tap(cube) + WorldPlay::Tap(cube) + WorldPlay::Tap(cube));
    EXPECT_EQ(Heard(world, WorldPlay::Tap(cube)), (Names{"boost"}));

    // A plot too dear is refused; with the money it is bought.
    DataContral::Money = 0.0f;
    const glm::vec2 locked = world.OnScreen(world.Block(0, 4).Object());
    EXPECT_EQ(Heard(world, WorldPlay::Tap(locked)), (Names{"no"}));
    UiProbe::SetMoney(1.0e6f);
    EXPECT_EQ(Heard(world, WorldPlay::Tap(locked)), (Names{"plot"}));

    // Muted effects are not played at all; the music goes on under its own switch.
    world.Scene().GetAudio().SetMuted(engine::AudioGroup::Effects, true);
    EXPECT_EQ(Heard(world, WorldPlay::Tap(num) + WorldPlay::Tap(cube) + "wait 4\n"), Names{});
    EXPECT_EQ(Recorder(world).Music(), Sounds::Music);
}

// The moments a first game does not reach, each from where the game makes it.
TEST(GameSounds, TheRarerMomentsAreHeardToo) {
    WorldPlay world;
    world.Play("wait 1.2\n");
    world.PlayFirstStartTutorial();
    world.Play("wait 1\n");
    using Names = std::vector<std::string>;
    struct Case {
        const char* Name;
        std::function<void()> Act;
        Names Heard;
    };
    const Case cases[] = {
        {"a press that cannot be served",
         [&] {
             UiProbe::SetMoney(-DataContral::Money.ToDouble());
             world.Play(WorldPlay::Tap(NumButton(world)));
         },
         {"no"}},
        {"a house removed by the cross",
         [&] {
             const auto& blocks = GameContral::Inst->blockAreas.front()->BaseBlocks;
             const auto built = std::find_if(blocks.begin(), blocks.end(),
                                             [](const auto& b) { return b && b->currentHouse; });
             ASSERT_NE(built, blocks.end());
             world.Play(WorldPlay::Tap(world.OnScreen((*built)->Object())) + "wait 0.4\n");
             world.Play(
                 WorldPlay::Tap(world.OnScreenInWorld(WorldCanvas::Inst->Destroy->Object())));
         },
         {"press", "remove"}},
        {"a landmark bought: the plot, then the fanfare with its panel",
         [&] {
             BuffBlock& landmark = *world.Scene().FindAll<BuffBlock>(true).front();
             landmark.State = BlockState::Lock;
             UiProbe::SetMoney(1.0e7f);
             landmark.ClickCB();
             world.Play("wait 1\n");
         },
         {"plot", "landmark"}},
        {"the second island opened", [&] { WorldCanvas::Inst->UnLockCB(); }, {"island"}},
        {"the coin burst's coins arriving",
         [&] {
             UiProbe::Main().ShowMoney({0.0f, 0.0f, 0.0f}, 10.0);
             world.Play("wait 1.5\n");
         },
         // Fifteen coins 20 ms apart: the rate limit lets one in 50 ms through.
         Names(8, "coinarrive")},
        {"the income-while-away panel", [&] { UiProbe::AddAway(); }, {"away"}},
        {"the end-of-map panel", [&] { UiProbe::AddTown(); }, {"end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Recorder(world).Clear();
        c.Act();
        std::vector<std::string> names = Recorder(world).EffectNames();
        std::erase(names, std::string(Sounds::Coin));
        EXPECT_EQ(names, c.Heard);
    }
}
