#pragma once

#include "core/MoneyAmount.h"

class BuffPanel;
class MainPanel;
class TutorialPanel;
namespace engine {
class Camera;
}

// What tests read of the interface root and the one money call they make through it. Tests that
// only look reach the root through here, so a change to the root's header rebuilds this file
// alone. Each call needs a live interface root.
struct UiProbe {
    static MainPanel& Main();
    // The open panel of its class, or null.
    static BuffPanel* Buff();
    static TutorialPanel* Tutorial();
    static const engine::Camera& Camera();
    // UIRoot::SetMoney: adds value (negative to spend) and announces the change.
    static void SetMoney(const MoneyAmount& value);
};
