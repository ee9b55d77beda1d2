// A save file of any bytes: opening it either reads it as a store or moves it aside and starts an
// empty one; loads, saves and a batch then work on whatever was opened.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/save/SaveStore.h"
#include "platform/services/Log.h"

namespace fs = std::filesystem;

namespace {

fs::path Folder() {
    static const fs::path folder = [] {
        fs::path made =
            fs::temp_directory_path() / ("tidetown-fuzz-save-" + std::to_string(getpid()));
        fs::create_directories(made);
        return made;
    }();
    return folder;
}

void Touch() {
    (void)engine::SaveStore::LoadFloat("Money", 0.0f);
    (void)engine::SaveStore::LoadBool("Flag", false);
    (void)engine::SaveStore::LoadInt("Level", 0);
    (void)engine::SaveStore::LoadIntArray("Houses", {});
    (void)engine::SaveStore::LoadIntList("Area", {});
    engine::SaveStore::Batch batch;
    engine::SaveStore::SaveFloat("Money", 12.5f);
    engine::SaveStore::SaveIntList("Area", {1, 2, 3});
    batch.Commit();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path folder = Folder();
    const fs::path file = folder / "progress.db";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Bytes that cannot be opened fail at once: retrying suits another program's lock, not this.
    if (engine::SaveStore::Open(file, 0))
        Touch();
    engine::SaveStore::Close();
    for (const auto& entry : fs::directory_iterator(folder))
        fs::remove(entry.path());
    return 0;
}
