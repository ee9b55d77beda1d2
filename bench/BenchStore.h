#pragma once

#include <filesystem>

// The save store opened on a file in a fresh directory of its own, closed and removed afterwards.
class BenchStore {
public:
    explicit BenchStore(const char* name);
    ~BenchStore();
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

private:
    std::filesystem::path dir_;
};
