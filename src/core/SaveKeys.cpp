/*
 * Guards what is read from the save store: a number outside its range is logged and replaced, so a
 * damaged entry costs only itself, and block keys are built by joining a suffix to a prefix.
 */
#include "core/SaveKeys.h"

#include "core/Const.h"
#include "platform/save/SaveStore.h"
#include "platform/services/Log.h"

int SaveKeys::LoadInt(std::string_view key, int fallback, IntRange range) {
    const int value = engine::SaveStore::LoadInt(key, fallback);
    if (range.Holds(value))
        return value;
    engine::Log::Error("Save store key \"" + std::string(key) + "\": " + std::to_string(value) +
                       " is outside " + std::to_string(range.Least) + ".." +
                       std::to_string(range.Most) + ", which play can reach; using " +
                       std::to_string(fallback));
    return fallback;
}

std::string SaveKeys::BlockState(std::string_view blockPrefix) {
    return std::string(blockPrefix) + "State";
}

std::string SaveKeys::BlockMoney(std::string_view blockPrefix) {
    return std::string(blockPrefix) + "money";
}

std::vector<int> SaveKeys::FitHouseLevels(std::string_view key, std::vector<int> stored,
                                          std::size_t count) {
    // Resized first, so the loop has count entries to test: {3} fitted to 3 places becomes {3, 0,
    // 0}, and entries past count are dropped untested.
    stored.resize(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (stored[i] >= 0 && stored[i] <= Const::MaxLV)
            continue;
        engine::Log::Error("Save store key \"" + std::string(key) + "\", entry " +
                           std::to_string(i) + ": house level " + std::to_string(stored[i]) +
                           " is outside 0.." + std::to_string(Const::MaxLV) +
                           "; the place starts empty");
        // Only this entry is emptied; the levels around it keep their places.
        stored[i] = 0;
    }
    return stored;
}
