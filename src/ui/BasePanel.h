#pragma once

#include "platform/scene/Component.h"

// The base of every panel. A panel's template lives at "UI/" + its kind name and carries the
// panel component on its root object, stored active so the copy binds its children at once.
class BasePanel : public engine::Component {
public:
    // Once, right after the panel has been created and parented; work that needs the rest of the
    // game belongs here.
    virtual void Init() {}
    // Just before the panel is destroyed.
    virtual void Close() {}

    // Close, then destroy the panel's object with its children (at the end of the frame step).
    void Destroy();
    void Hide();
    void Show();
};
