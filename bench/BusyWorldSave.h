#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/Log.h"

namespace engine {
class World;
}

// A save store in a temp folder, open while this lives, holding a later start of the default
// world: the first `openAreas` islands open, every plot of them bought and every ordinary plot
// holding a house, levels chosen so that nothing merges. The log is silent meanwhile.
class BusyWorldSave {
public:
    explicit BusyWorldSave(int openAreas);
    ~BusyWorldSave();
    BusyWorldSave(const BusyWorldSave&) = delete;
    BusyWorldSave& operator=(const BusyWorldSave&) = delete;

    static std::unique_ptr<engine::World> LoadWorld();

private:
    std::filesystem::path dir_;
    engine::Log::Sink previous_;
};
