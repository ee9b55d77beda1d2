#pragma once

#include <string>

namespace engine {
class GameObject;
}

// Plots as the content makes them, for the benchmarks' maps: rows x columns of them under
// blocks, a unit apart, each with its collider, lock sign and unlock model.
class BenchPlots {
public:
    BenchPlots() = delete;

    // "B<row>_<column>", the plot's object name.
    static std::string Name(int row, int column);
    static void Add(engine::GameObject& blocks, int rows, int columns);
};
