#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

// The game's board as the island benchmarks build it: a controller with one area of plots
// (BenchPlots), birth places and, when asked, houses of every level to place on the plots.
class BenchIsland {
public:
    BenchIsland() = delete;

    // The game's component kinds (every World registers the engine's).
    static void RegisterKinds();
    // Every plot of the area stored as locked, so that the start prices each one.
    static void StoreLocked(const std::string& area, int rows, int columns);
    // A controller "Game" with the area of rows x columns plots and `slots` birth places. With a
    // scene, also a house template of each level in its library ("Houses/House<level>") and the
    // controller's models of them; without, the game has no houses to make.
    static std::unique_ptr<engine::GameObject> MakeGame(const std::string& area, int rows,
                                                        int columns, int slots,
                                                        engine::Scene* houses = nullptr);
    // Every plot of the first area unlocked, holding a new house of levelOf(plot index); houses
    // of the top level never merge, so equal ones can stand side by side. The game has started.
    static void BuildOnEveryPlot(const std::function<int(int)>& levelOf);
};
