/*
 * Gives a test its own directory on disk: the path is settled once at construction, and whatever
 * stood there is cleared before use.
 */
#include "helpers/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

fs::path UniquePath(std::string_view prefix) {
    static int count = 0;
    // Null while no test is running, as in a suite's shared set-up; the name then says "setup".
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return fs::temp_directory_path() /
           ("tidetown-" + std::string(prefix) + "-" + (test ? test->name() : "setup") + "-" +
            std::to_string(::getpid()) + "-" + std::to_string(count++));
}

} // namespace

TempFolder::TempFolder(std::string_view prefix) : Root(UniquePath(prefix)) {
    fs::remove_all(Root);
    fs::create_directories(Root);
}

TempFolder::~TempFolder() {
    std::error_code ignored; // a leftover folder must not turn a passing test into a crash
    fs::remove_all(Root, ignored);
}

void TempFolder::Write(const std::string& relative, const std::string& text) const {
    fs::create_directories((Root / relative).parent_path());
    // Opening the stream truncates, so a second write replaces the file's text.
    std::ofstream(Root / relative) << text;
}
