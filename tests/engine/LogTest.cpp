/*
 * Checks that a log capture records levels and texts exactly, keeps its lines away from the sink
 * that was set before it, and gives that sink back when it goes out of scope.
 */
#include <gtest/gtest.h>

#include "platform/services/Log.h"

using namespace engine;

TEST(Log, CaptureSeesExactLinesAndRestoresThePreviousSink) {
    std::vector<std::string> outer;
    Log::SetSink([&outer](LogLevel, std::string_view text) { outer.emplace_back(text); });
    {
        LogCapture capture;
        Log::Info("SaveData");
        Log::Error("evt is NULL!!");
        EXPECT_EQ(capture.Lines(),
                  (std::vector<LogCapture::Line>{{LogLevel::Info, "SaveData"},
                                                 {LogLevel::Error, "evt is NULL!!"}}));
        EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"evt is NULL!!"}));
        EXPECT_EQ(capture.Infos(), (std::vector<std::string>{"SaveData"}));
    }
    Log::Info("after");
    // The sink refers to a local vector, so it must be removed before the test returns.
    Log::SetSink({});
    EXPECT_EQ(outer, (std::vector<std::string>{"after"}));
}
