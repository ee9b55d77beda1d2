#pragma once

#include <glm/vec3.hpp>

#include "core/MoneyAmount.h"

class AwayPanel;
class BuffPanel;
class MainPanel;
class SettingsPanel;
class TownPanel;
class TutorialPanel;
namespace engine {
class Camera;
class GameObject;
} // namespace engine

// What tests read of the interface root and the one money call they make through it. Tests that
// only look reach the root through here, so a change to the root's header rebuilds this file
// alone. Each call needs a live interface root.
struct UiProbe {
    static MainPanel& Main();
    // The open panel of its class, or null.
    static BuffPanel* Buff();
    static TutorialPanel* Tutorial();
    static AwayPanel* Away();
    static TownPanel* Town();
    static SettingsPanel* Settings();
    static void CloseAway();
    // The root's own object, above "Root" and the panels.
    static engine::GameObject& Object();
    static const engine::Camera& Camera();
    // UIRoot::GetUIPos.
    static glm::vec3 UIPos(glm::vec3 world);
    // UIRoot::SetMoney: adds value (negative to spend) and announces the change.
    static void SetMoney(const MoneyAmount& value);
};
