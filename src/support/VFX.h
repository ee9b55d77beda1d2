#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

// The facade over the pool of often-shown effects.
class VFX {
public:
    VFX() = delete;

    // A live instance of the pooled effect, or null when none can be had; the caller places it.
    static engine::GameObject* GetResources(std::string_view Name);
};
