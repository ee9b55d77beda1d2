#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "board/BaseHouse.h"
#include "board/BirthPlace.h"
#include "board/BlockArea.h"
#include "core/DataContral.h"
#include "core/GameContral.h"
#include "helpers/AppProcess.h"
#include "helpers/PlayerBot.h"
#include "helpers/UiProbe.h"
#include "helpers/WorldPlay.h"
#include "input/CameraControl.h"
#include "platform/input/TouchCamera.h"
#include "tutorial/TutorialManager.h"
#include "ui/MainPanel.h"

namespace fs = std::filesystem;

namespace {

// What a restart must keep: the money, the upgrade levels, every block's state and the house
// level on each block and slot.
struct Board {
    float Money = 0;
    std::vector<int> Levels;
    std::vector<int> Blocks;
    std::vector<int> Houses;
    std::vector<int> Slots;

    static Board Now() {
        Board board;
        board.Money = DataContral::Money.ToFloat();
        board.Levels = {DataContral::IncomeLV, DataContral::SpeedLV, DataContral::NumLV,
                        DataContral::CurrentAreaIndex};
        for (const engine::Ref<BlockArea>& area : GameContral::Inst->blockAreas)
            for (const engine::Ref<BaseBlock>& block : area->BaseBlocks) {
                board.Blocks.push_back(static_cast<int>(block->State));
                board.Houses.push_back(block->currentHouse ? block->currentHouse->LV : 0);
            }
        for (const engine::Ref<BirthPlace>& slot : GameContral::Inst->birthPlaces)
            board.Slots.push_back(slot->CurrentGear() ? slot->CurrentGear()->LV : 0);
        return board;
    }
};

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the real app headless on the save folder, lets it run until the game is up, stops it
// with SIGTERM and returns its exit status and output.
std::pair<int, std::string> RunAppAndTerminate(const fs::path& saveFolder) {
    const fs::path log = saveFolder / "app.log";
    const pid_t pid =
        StartApp({"--headless", "--content", (fs::path(TIDETOWN_SOURCE_DIR) / "content").string(),
                  "--save", saveFolder.string(), "--seconds", "100000"},
                 log);
    if (pid < 0)
        return {-1, "cannot start the app"};
    // The ads load a second of game time after the start: by then the board is restored.
    for (int i = 0; i < 300 && ReadFile(log).find("HandleRewardedAdLoaded") == std::string::npos;
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(pid, SIGTERM);
    const int status = WaitFor(pid);
    return {status, ReadFile(log)};
}

} // namespace

// A fresh game played by finger: the tutorial, then the bot through the first island into the
// second, with the app stopped by SIGTERM and started again on the same save half-way. It prints
// the game time it needed, for level design.
TEST(PlayedThrough, AFreshGameByFingerThroughBothIslands) {
    WorldPlay world;
    world.Play("wait 1.2\n");
    world.PlayFirstStartTutorial();
    ASSERT_FALSE(TutorialManager::IsShowTutorial());

    PlayerBot bot(world);
    bool restarted = false;
    const double giveUp = 4 * 3600.0;
    while ((DataContral::CurrentAreaIndex == 0 || bot.Progress() < 1.0f) && world.Time() < giveUp) {
        bot.Turn();
        if (bot.When().FirstLandmark)
            bot.AllowSpace();
        if (!restarted && bot.Progress() >= 0.5f) {
            restarted = true;
            world.Play("wait 2\n"); // merges and unlocks settle
            const Board before = Board::Now();
            world.Quit();
            const auto [status, output] = RunAppAndTerminate(world.SaveFolder());
            EXPECT_EQ(status, 0) << output;
            EXPECT_NE(output.find("SaveData"), std::string::npos) << output;
            world.Start();
            world.Play("wait 0.1\n");
            const Board after = Board::Now();
            EXPECT_GE(after.Money, before.Money) << "the houses paid while the app ran";
            EXPECT_EQ(after.Levels, before.Levels);
            EXPECT_EQ(after.Blocks, before.Blocks);
            EXPECT_EQ(after.Houses, before.Houses);
            EXPECT_EQ(after.Slots, before.Slots);
        }
    }
    EXPECT_TRUE(restarted);
    EXPECT_EQ(bot.Faults(), std::vector<std::string>{});
    EXPECT_EQ(bot.LandmarksSeen(), 4) << "each landmark's panel seen and closed";
    EXPECT_EQ(PlayerBot::SignState(), "gone");
    EXPECT_EQ(DataContral::CurrentAreaIndex, 1);
    EXPECT_FLOAT_EQ(bot.Progress(), 1.0f);
    EXPECT_EQ(UiProbe::Main().ProgressValue->Text, "100.00%");

    const auto minutes = [](const std::optional<double>& t) {
        char text[32];
        std::snprintf(text, sizeof text, t ? "%.1f min" : "never", t ? *t / 60 : 0.0);
        return std::string(text);
    };
    std::printf("Balance report (game time from a fresh save):\n"
                "  first merge         %s\n  first landmark      %s\n  first island done   %s\n"
                "  second island open  %s\n  second island done  %s (after the billion)\n",
                minutes(bot.When().FirstMerge).c_str(), minutes(bot.When().FirstLandmark).c_str(),
                minutes(bot.When().FirstIslandDone).c_str(),
                minutes(bot.When().SecondIslandOpen).c_str(), minutes(world.Time()).c_str());
}
