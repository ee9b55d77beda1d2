#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A fresh folder under the system's temp folder for one test, removed with it. Its name holds
// the test's name, the process id and a count, so parallel runs (ctest -j, two checkouts) and
// several folders in one test never share one.
class TempFolder {
public:
    explicit TempFolder(std::string_view prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes text to a file under the folder, making its parent folders.
    void Write(const std::string& relative, const std::string& text) const;

    const std::filesystem::path Root;
};
