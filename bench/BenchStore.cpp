/*
 * Gives a benchmark an empty save store in a directory named after process and benchmark, closing
 * it before the directory goes.
 */
#include "BenchStore.h"

#include <string>

#include <unistd.h>

#include "platform/save/SaveStore.h"

namespace fs = std::filesystem;

BenchStore::BenchStore(const char* name)
    : dir_(fs::temp_directory_path() /
           ("tidetown-bench-" + std::to_string(getpid()) + "-" + name)) {
    fs::remove_all(dir_);
    engine::SaveStore::Open(dir_ / "save.db");
}

BenchStore::~BenchStore() {
    engine::SaveStore::Close();
    fs::remove_all(dir_);
}
