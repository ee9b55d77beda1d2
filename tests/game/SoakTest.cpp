// The soak: the bot plays a fresh default world while random input (taps, drags, pinches, focus
// changes, purchases, restarts) cuts in, and what the game promises is checked every frame.
//   TIDETOWN_SOAK_SECONDS  game time to play (default 300; the long run: 3600 and more)
// With TIDETOWN_BOT_REPLAY set, the bot alone plays a fresh world through the first island and
// its moves are written there as a replay file, for the kill campaign on the release app.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "board/BaseHouse.h"
#include "board/BirthPlace.h"
#include "core/DataContral.h"
#include "core/GameContral.h"
#include "helpers/PlayerBot.h"
#include "helpers/WorldPlay.h"
#include "platform/input/Input.h"

namespace {

double SoakSeconds() {
    const char* given = std::getenv("TIDETOWN_SOAK_SECONDS");
    return given ? std::atof(given) : 300.0;
}

// What must hold after every frame; the first break is kept with the game time it happened at.
class Invariants {
public:
    void Check(WorldPlay& world, double time) {
        if (!fault_.empty())
            return;
        const float money = DataContral::Money.ToFloat();
        if (!std::isfinite(money) || money < 0.0f)
            Fail(time, "money is " + std::to_string(money));
        std::map<const BaseHouse*, int> places;
        for (const BaseBlock* block : world.Scene().FindAll<BaseBlock>(true))
            if (const BaseHouse* house = block->currentHouse.Get())
                ++places[house];
        for (const BirthPlace* slot : world.Scene().FindAll<BirthPlace>(true))
            if (const BaseHouse* house = slot->CurrentGear())
                ++places[house];
        for (const auto& [house, count] : places)
            if (count > 1)
                Fail(time, "house " + house->Object().Name() + " stands in " +
                               std::to_string(count) + " places");
        components_.push_back(world.Scene().ComponentCount());
    }

    // Nothing grows without bound: the last quarter of the run holds no more components than
    // the first quarter's peak, give or take what a full board and its effects add.
    void CheckBounded() {
        if (components_.size() < 8)
            return;
        const std::size_t quarter = components_.size() / 4;
        const std::size_t early =
            *std::max_element(components_.begin(), components_.begin() + quarter);
        const std::size_t late = *std::max_element(components_.end() - quarter, components_.end());
        EXPECT_LE(late, early * 3 / 2 + 400)
            << "components kept growing: " << early << " early, " << late << " late";
    }

    const std::string& Fault() const { return fault_; }

private:
    void Fail(double time, const std::string& what) {
        fault_ = "at " + std::to_string(time) + " s of game time: " + what;
    }

    std::string fault_;
    std::vector<std::size_t> components_;
};

// Random moves, a frame at a time, each frame checked.
class RandomPlayer {
public:
    RandomPlayer(WorldPlay& world, Invariants& checks, unsigned seed)
        : world_(world), checks_(checks), random_(seed) {}

    double Time() const { return world_.Time() + frames_ * static_cast<double>(WorldPlay::Frame); }

    void Act() {
        const int pick = Uniform(0, 99);
        if (pick < 40)
            Tap(Anywhere());
        else if (pick < 70)
            Drag(Anywhere(), Anywhere());
        else if (pick < 80)
            Pinch();
        else if (pick < 90) {
            world_.Scene().NotifyFocus(false);
            Frames(Uniform(1, 30));
            world_.Scene().NotifyFocus(true);
        } else if (pick < 93) {
            world_.Scene().GetInput().KeyDown(engine::Key::Space);
            Frames(1);
        } else {
            Frames(Uniform(1, 120));
        }
    }

private:
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    glm::vec2 Anywhere() {
        const engine::ScreenInfo& screen = world_.Scene().GetScreen();
        return {static_cast<float>(Uniform(0, screen.Width - 1)),
                static_cast<float>(Uniform(0, screen.Height - 1))};
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world_.Scene().Step(WorldPlay::Frame);
            ++frames_;
            checks_.Check(world_, Time());
        }
    }

    void Tap(glm::vec2 at) {
        world_.Scene().GetInput().PointerDown(at);
        Frames(1);
        world_.Scene().GetInput().PointerUp(at);
        Frames(1);
    }

    void Drag(glm::vec2 from, glm::vec2 to) {
        engine::Input& input = world_.Scene().GetInput();
        input.PointerDown(from);
        Frames(1);
        for (int step = 1; step <= 10; ++step) {
            input.PointerMove(from + (to - from) * (static_cast<float>(step) / 10.0f));
            Frames(1);
        }
        input.PointerUp(to);
        Frames(1);
    }

    // Two fingers moving apart or together about a point.
    void Pinch() {
        engine::Input& input = world_.Scene().GetInput();
        const glm::vec2 centre = Anywhere();
        const float grow = Uniform(0, 1) ? 1.0f : -1.0f;
        input.PointerDown(centre + glm::vec2(40.0f, 0.0f));
        for (int step = 0; step <= 10; ++step) {
            const float apart = 40.0f + grow * 3.0f * static_cast<float>(step);
            input.PointerMove(centre + glm::vec2(apart, 0.0f));
            input.SetExtraTouches({engine::Touch{1, centre - glm::vec2(apart, 0.0f), true}});
            Frames(1);
        }
        input.SetExtraTouches({});
        input.PointerUp();
        Frames(1);
    }

    WorldPlay& world_;
    Invariants& checks_;
    std::mt19937 random_;
    long frames_ = 0;
};

} // namespace

TEST(Soak, TheBotAndRandomInputKeepEveryPromiseFrameByFrame) {
    const double seconds = SoakSeconds();
    WorldPlay world;
    world.Play("wait 1.2\n");
    world.PlayFirstStartTutorial();
    PlayerBot bot(world);
    Invariants checks;
    RandomPlayer random(world, checks, 20261224);
    std::mt19937 choose(7);
    int restarts = 0;
    while (random.Time() < seconds && checks.Fault().empty()) {
        const int pick = std::uniform_int_distribution<int>(0, 99)(choose);
        if (pick < 60) {
            bot.Turn();
            if (bot.When().FirstLandmark)
                bot.AllowSpace();
            checks.Check(world, random.Time());
        } else if (pick < 99) {
            random.Act();
        } else {
            world.Restart(); // the game quits and starts again on the same save
            world.Play("wait 1.2\n");
            ++restarts;
        }
    }
    EXPECT_EQ(checks.Fault(), "");
    checks.CheckBounded();
    // What the bot checks each turn (money, houses, progress) holds as well.
    for (const std::string& fault : bot.Faults())
        ADD_FAILURE() << fault;
    std::printf("soak: %.0f s of game time, %d restarts, progress %.2f in area %d\n", random.Time(),
                restarts, bot.Progress(), bot.Area());
}

TEST(Soak, WritesTheBotsGameAsAReplay) {
    const char* replay = std::getenv("TIDETOWN_BOT_REPLAY");
    if (!replay)
        GTEST_SKIP() << "TIDETOWN_BOT_REPLAY names the file to write";
    WorldPlay world;
    world.Play("wait 1.2\n");
    world.PlayFirstStartTutorial();
    PlayerBot bot(world);
    while (bot.Progress() < 1.0f && world.Time() < 2 * 3600.0)
        bot.Turn();
    std::ofstream(replay) << world.Played();
}
