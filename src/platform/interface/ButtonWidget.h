#pragma once

#include <functional>
#include <vector>

#include "platform/content/FieldListFwd.h"
#include "platform/interface/ClickReceiver.h"
#include "platform/interface/SubmitReceiver.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

// A pressable element: a press on it, or a submit delivered to it, runs its press handlers in
// the order they were added. While it is not pressable (or inactive, or disabled) a press does
// nothing but run the refused handler, which can say why. A press by the player is heard
// (InterfaceEvents::PressSound, RefusedSound). The renderer may show a button that is not
// pressable dimmed.
class ButtonWidget : public Component, public ClickReceiver, public SubmitReceiver {
public:
    using HandlerId = int;

    bool Pressable = true;

    static void Describe(FieldList<ButtonWidget>& fields);

    // Returns an id that removes this handler again.
    HandlerId AddPressHandler(std::function<void()> handler);
    // A handler that is dropped once owner has been destroyed, so it never runs on a component
    // that is gone.
    HandlerId AddPressHandler(Component& owner, std::function<void()> handler);
    // False when no handler has that id.
    bool RemovePressHandler(HandlerId id);
    void RemoveAllPressHandlers();
    int PressHandlerCount() const;
    // Runs when the player presses the button while it is not pressable (but active and
    // enabled); dropped once owner has been destroyed. Replaces the one before.
    void SetRefusedHandler(Component& owner, std::function<void()> handler);

    // Runs every handler present when the press began, even one removed by an earlier handler
    // of the same press. False when the press was refused.
    bool Press();

    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit(const PointerEvent& event) override;

private:
    void PressAndSound();

    struct Handler {
        HandlerId Id;
        std::function<void()> Call;
        bool Owned = false;
        Ref<Component> Owner;
        bool Gone() const { return Owned && !Owner; }
    };
    std::vector<Handler> handlers_;
    Handler refused_{0, {}, true, {}};
    HandlerId nextId_ = 1;
};

} // namespace engine
