// The replays behind the README's pictures of the default world: the bot plays one fresh game
// and the game so far is kept at three moments. With TIDETOWN_PICTURE_REPLAYS naming a folder
// they are written there, ready for `tidetown --screenshot ... --replay FILE`; the screen is
// 720 x 1280, or TIDETOWN_PICTURE_SIZE (such as 360x640) for a look at another size.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "board/BaseHouse.h"
#include "board/BlockArea.h"
#include "core/DataContral.h"
#include "core/GameContral.h"
#include "helpers/PlayerBot.h"
#include "helpers/UiProbe.h"
#include "helpers/WorldPlay.h"
#include "ui/BuffPanel.h"

namespace {

// The house levels standing on an area's plots.
std::multiset<int> LevelsOn(int area) {
    std::multiset<int> levels;
    for (const engine::Ref<BaseBlock>& block : GameContral::Inst->blockAreas[area]->BaseBlocks)
        if (block->currentHouse)
            levels.insert(block->currentHouse->LV);
    return levels;
}

int Distinct(const std::multiset<int>& levels) {
    return static_cast<int>(std::set<int>(levels.begin(), levels.end()).size());
}

bool PanelOpen() {
    return UiProbe::Buff() != nullptr;
}

} // namespace

TEST(ReadmePictures, TheBotsGameReachesEachPicturesMoment) {
    const char* folder = std::getenv("TIDETOWN_PICTURE_REPLAYS");
    if (!folder)
        GTEST_SKIP() << "TIDETOWN_PICTURE_REPLAYS names the folder to write the replays to";
    glm::ivec2 size{720, 1280};
    if (const char* given = std::getenv("TIDETOWN_PICTURE_SIZE")) {
        ASSERT_EQ(std::sscanf(given, "%dx%d", &size.x, &size.y), 2) << given;
    }
    const std::filesystem::path out(folder);
    const std::string screen = std::to_string(size.x) + " x " + std::to_string(size.y);
    const auto write = [&](const char* name, const std::string& about, const std::string& moves) {
        std::ofstream(out / name) << "# The default world on a fresh save (" << screen
                                  << "), played by the test bot: " << about << "\n"
                                  << moves;
    };
    WorldPlay world(size);
    world.Play("wait 1.2\n");
    world.PlayFirstStartTutorial();
    PlayerBot bot(world);
    const double giveUp = 3 * 3600.0;

    // The second landmark's panel, just opened over a first island with houses on it.
    while (!(PanelOpen() && bot.LandmarksSeen() == 1) && world.Time() < giveUp)
        bot.Turn();
    ASSERT_TRUE(PanelOpen());
    world.Play("wait 0.6\n");
    write("world-landmark.replay", "the second landmark just bought, its panel open.",
          world.Played());

    // Later the first island is busy: houses of several levels, most plots bought.
    while (!(bot.Progress() >= 0.85f && LevelsOn(0).size() >= 9 && Distinct(LevelsOn(0)) >= 3 &&
             !PanelOpen()) &&
           world.Time() < giveUp)
        bot.Turn();
    ASSERT_GE(LevelsOn(0).size(), 9u);
    ASSERT_LT(bot.Progress(), 1.0f) << "the first island was done before it got busy";
    EXPECT_GE(*LevelsOn(0).rbegin(), 3);
    world.Play("wait 1\n");
    write("world-busy-island.replay", "the first island nearly bought, merged houses on it.",
          world.Played());

    // The second island opened and played with the billion: houses, merged ones among them.
    while (DataContral::CurrentAreaIndex == 0 && world.Time() < giveUp)
        bot.Turn();
    ASSERT_EQ(DataContral::CurrentAreaIndex, 1);
    bot.AllowSpace();
    while (!(LevelsOn(1).size() >= 8 && *LevelsOn(1).rbegin() >= 3 && Distinct(LevelsOn(1)) >= 2 &&
             !PanelOpen()) &&
           world.Time() < giveUp)
        bot.Turn();
    ASSERT_GE(LevelsOn(1).size(), 8u);
    world.Play("wait 1\n");
    write("world-second-island.replay", "the second island being built, with the billion.",
          world.Played());
    EXPECT_EQ(bot.Faults(), std::vector<std::string>{});
}
