#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/Action.h"
#include "platform/time/Routine.h"
#include "support/MonoSingleton.h"

namespace engine {
class GameObject;
}

// Shared tool operations, reached through ToolManager::inst(scene).
class ToolManager : public MonoSingleton<ToolManager> {
public:
    // Runs _action (when present) after _time seconds of game time, from the frame loop; never
    // inside this call.
    void DoAction(float _time, engine::Action _action);
    // The same after one frame.
    void DoAction(engine::Action _action);
    engine::Routine IDoAction(float _time, engine::Action _action);
    engine::Routine IDoAction(engine::Action _action);
    // Destroys _obj (unless it is already gone) after _time seconds.
    void DestroyObj(float _time, engine::GameObject& _obj);

    // Where an interface element must stand to cover a world point on screen (the interface
    // root's answer); without an interface root, the screen point under it.
    glm::vec3 GetUIPos(glm::vec3 coinPos) const;

    // Child i is set to _isActive, or to its opposite when i is listed in _values.
    static void SetAllChildActiveState(engine::GameObject& _parent, bool _isActive,
                                       const std::vector<int>& _values);
};
