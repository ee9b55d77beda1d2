#pragma once

#include <glm/vec3.hpp>

#include "core/MoneyAmount.h"

class AwayPanel;
class BuffPanel;
class LoadPanel;
class MainPanel;
class SettingsPanel;
class TownPanel;
class TutorialPanel;
namespace engine {
class Camera;
class GameObject;
} // namespace engine

// What tests read of the interface root, and the few calls they make through it. Tests and
// helpers that do not test the root itself reach it through here, so a change to the root's
// header rebuilds this file alone. Each call but AddRoot and HasRoot needs a live interface root.
struct UiProbe {
    // Makes holder the interface root (the root component; its "UICamera" and "Root" children
    // are the caller's).
    static void AddRoot(engine::GameObject& holder);
    static bool HasRoot();

    static MainPanel& Main();
    // The root's main panel as it remembers it, or null before one was opened.
    static MainPanel* RootsMainPanel();
    // The open panel of its class, or null.
    static MainPanel* OpenMain();
    static LoadPanel* Load();
    static BuffPanel* Buff();
    static TutorialPanel* Tutorial();
    static AwayPanel* Away();
    static TownPanel* Town();
    static SettingsPanel* Settings();
    static void CloseAway();
    // UIRoot::Add: the open panel of its class shown again, or a fresh one.
    static AwayPanel& AddAway();
    static TownPanel& AddTown();
    static TutorialPanel& AddTutorial();
    // The root's own object, above "Root" and the panels.
    static engine::GameObject& Object();
    static const engine::Camera& Camera();
    // UIRoot::GetUIPos.
    static glm::vec3 UIPos(glm::vec3 world);
    // UIRoot::SetMoney: adds value (negative to spend) and announces the change.
    static void SetMoney(const MoneyAmount& value);
};
