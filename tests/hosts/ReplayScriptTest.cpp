/*
 * Feeds replay text to the parser and plays the parsed moves into an Input without a window or an
 * app. The parser tests compare the moves with the source lines they came from, and compare whole
 * error messages for input that must be refused. The player tests then run the frame loop by hand:
 * the player acts first, then the Input begins its frame, and the test reads what that frame
 * shows. The frame count the player foretells is held against the frames really used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/common/ReplayPlayer.h"
#include "app/common/ReplayScript.h"
#include "platform/input/Input.h"

TEST(ReplayScript, ReadsEveryMoveAndSkipsBlanksAndComments) {
    const ReplayScript script = ReplayScript::Parse("# a tap on the button\n"
                                                    "down 270 120.5\r\n"
                                                    "\n"
                                                    "  move 280 130\n"
                                                    "wait 0.25\n"
                                                    "up\n"
                                                    "key Space\n",
                                                    "tap.replay");
    // An assertion, because the checks below index up to Moves[4] and must not run on a shorter
    // list.
    ASSERT_EQ(script.Moves.size(), 5u);
    EXPECT_EQ(script.Moves[0].What, ReplayMove::Kind::Down);
    EXPECT_EQ(script.Moves[0].Position, glm::vec2(270.0f, 120.5f));
    EXPECT_EQ(script.Moves[0].Line, 2);
    EXPECT_EQ(script.Moves[1].What, ReplayMove::Kind::Move);
    EXPECT_EQ(script.Moves[1].Line, 4);
    EXPECT_EQ(script.Moves[2].Seconds, 0.25f);
    EXPECT_EQ(script.Moves[3].What, ReplayMove::Kind::Up);
    // The capital in "Space" is accepted, though the error messages list the names in lower case.
    EXPECT_EQ(script.Moves[4].Pressed, engine::Key::Space);
}

// The messages are compared whole, so any change to the parser's wording, its line count or its
// quoting has to be made here too.
TEST(ReplayScript, AMalformedLineNamesItsNumberAndWhatWasExpected) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"down 10", "t.replay:1: expected \"down X Y\" with X and Y in screen pixels, got "
                    "\"down 10\""},
        {"up\nmove 1 two", "t.replay:2: expected \"move X Y\" with X and Y in screen pixels, "
                           "got \"move 1 two\""},
        {"up now", "t.replay:1: expected \"up\" alone, got \"up now\""},
        {"\n\nkey hyper", "t.replay:3: expected \"key NAME\" with a key name such as space, "
                          "enter, escape, a, 1, f5, left, got \"key hyper\""},
        {"wait -1", "t.replay:1: expected \"wait SECONDS\" with a number of seconds, 0 or more, "
                    "got \"wait -1\""},
        {"jump 3", "t.replay:1: expected a move: down X Y, move X Y, up, key NAME or wait "
                   "SECONDS, got \"jump 3\""},
        {"down 1 2 3", "t.replay:1: expected \"down X Y\" with X and Y in screen pixels, got "
                       "\"down 1 2 3\""},
        {"up\r\nmove nan 2\r\n", "t.replay:2: expected \"move X Y\" with X and Y in screen "
                                 "pixels, got \"move nan 2\""},
        {"wait inf", "t.replay:1: expected \"wait SECONDS\" with a number of seconds, 0 or more, "
                     "got \"wait inf\""},
        {"wait 1s", "t.replay:1: expected \"wait SECONDS\" with a number of seconds, 0 or more, "
                    "got \"wait 1s\""},
        {"wait 1e30", "t.replay:1: expected \"wait SECONDS\" of at most 86400 seconds (a day), "
                      "got \"wait 1e30\""},
        {"key", "t.replay:1: expected \"key NAME\" with a key name such as space, enter, escape, "
                "a, 1, f5, left, got \"key\""},
        // A replay that does nothing is a mistake, most likely the wrong file.
        {"", "t.replay:1: expected a move: down X Y, move X Y, up, key NAME or wait SECONDS, got "
             "the end of the file"},
        {"# only a note\r\n\r\n", "t.replay:3: expected a move: down X Y, move X Y, up, key "
                                  "NAME or wait SECONDS, got the end of the file"},
        {"wait 86400\nup\nwait 0.5", "t.replay:3: expected waits that add up to at most 86400 "
                                     "seconds (a day), got \"wait 0.5\", which brings them to "
                                     "86400 seconds"},
        // What the message quotes of a huge or binary line is short and printable.
        {"jump " + std::string(10000000, 'x'), "t.replay:1: expected a move: down X Y, move X Y, "
                                               "up, key NAME or wait SECONDS, got \"jump " +
                                                   std::string(55, 'x') + "...\""},
        {"\x01\xff\x1b[2J", "t.replay:1: expected a move: down X Y, move X Y, up, key NAME or "
                            "wait SECONDS, got \"\\x01\\xFF\\x1B[2J\""},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            ReplayScript::Parse(text, "t.replay");
            // Does not end the test, so one script wrongly accepted still lets the remaining cases
            // run.
            ADD_FAILURE() << "parsed without an error";
        } catch (const ReplayError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
    // A file that cannot be opened is reported with the same exception type as a bad line, so a
    // caller needs one handler for both.
    EXPECT_THROW(ReplayScript::Load("/no/such/file.replay"), ReplayError);
    try {
        // A directory has to be told apart explicitly, since on some systems it can be opened like
        // a file and would then read as an empty script. The message names the path without a line
        // number.
        ReplayScript::Load(std::filesystem::temp_directory_path());
        ADD_FAILURE() << "a directory loaded";
    } catch (const ReplayError& error) {
        EXPECT_EQ(error.what(), std::filesystem::temp_directory_path().generic_string() +
                                    ": is a directory, not a replay file");
    }
}

// Some editors put these three bytes before UTF-8 text. Left in place they would hide the # of the
// first line, which would then be refused as an unknown move.
TEST(ReplayScript, AcceptsAByteOrderMark) {
    const ReplayScript script = ReplayScript::Parse("\xEF\xBB\xBF# saved by an editor\nup\n", "t");
    ASSERT_EQ(script.Moves.size(), 1u);
    EXPECT_EQ(script.Moves[0].Line, 2);
}

TEST(ReplayPlayer, PlaysOneMoveAFrameAndWaitsInFrameTime) {
    constexpr float dt = 1.0f / 60.0f;
    ReplayPlayer player(ReplayScript::Parse("down 10 20\nwait 0.5\nmove 30 40\nup\n", "t"));
    // One frame each for down, move and up, and 0.5 s at 60 frames a second for the wait: 33 in
    // all.
    EXPECT_EQ(player.FramesNeeded(dt), 1 + 30 + 1 + 1);

    engine::Input input;
    // Moves are queued into the input before BeginFrame turns them into that frame's state; the
    // other way round each would show up a frame late.
    auto frame = [&] {
        player.BeforeFrame(input, dt);
        input.BeginFrame();
    };
    frame();
    EXPECT_TRUE(input.PointerPressedThisFrame());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(10.0f, 20.0f));
    // The wait takes exactly 30 frames, during which the pointer neither moves nor lets go.
    for (int i = 0; i < 30; ++i) {
        frame();
        ASSERT_EQ(input.PointerPosition(), glm::vec2(10.0f, 20.0f)) << "waiting, frame " << i;
        ASSERT_TRUE(input.PointerHeld());
    }
    frame();
    EXPECT_EQ(input.PointerPosition(), glm::vec2(30.0f, 40.0f));
    // The up is still to come, so the player must not report the end yet.
    EXPECT_FALSE(player.Finished());
    frame();
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_TRUE(player.Finished());
}

// A long wait is counted in whole frames, so the move after it is played, on the frame the
// host's frame count foresees.
TEST(ReplayPlayer, AMoveAfterALongWaitIsPlayedOnTime) {
    constexpr float dt = 1.0f / 60.0f;
    // The longest wait shows why whole frames are counted. Near 86400 a float can only step by
    // 1/128 s, so taking 1/60 s off again and again would really take off 2/128 s, and the wait
    // would run out early.
    for (const int seconds : {600, 3600, 86400}) {
        SCOPED_TRACE(seconds);
        ReplayPlayer player(
            ReplayScript::Parse("wait " + std::to_string(seconds) + "\ndown 1 2\n", "t"));
        const long expected = seconds * 60L + 1;
        EXPECT_EQ(player.FramesNeeded(dt), expected);
        engine::Input input;
        long frames = 0;
        // The bound lets the loop go one frame past the expected count, so a press that never
        // comes fails the comparison below instead of looping for ever.
        while (!input.PointerHeld() && frames <= expected) {
            player.BeforeFrame(input, dt);
            input.BeginFrame();
            ++frames;
        }
        EXPECT_EQ(frames, expected);
        EXPECT_TRUE(player.Finished());
    }
}
