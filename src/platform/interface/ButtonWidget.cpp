/*
 * Keeps a button's handlers and runs them when a click or a submit arrives. Both events go through
 * PressAndSound, which plays a sound and then either runs the refused handler or calls Press; code
 * that calls Press directly runs the same handlers in silence. An owned handler is skipped once
 * its owner is destroyed, and leaves the list at the next accepted press.
 */
#include "platform/interface/ButtonWidget.h"

#include "platform/audio/AudioService.h"
#include "platform/content/FieldList.h"
#include "platform/interface/InterfaceEvents.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace engine {

void ButtonWidget::Describe(FieldList<ButtonWidget>& fields) {
    fields.Add("Pressable", &ButtonWidget::Pressable);
}

ButtonWidget::HandlerId ButtonWidget::AddPressHandler(std::function<void()> handler) {
    const HandlerId id = nextId_++;
    handlers_.push_back({id, std::move(handler), false, nullptr});
    return id;
}

ButtonWidget::HandlerId ButtonWidget::AddPressHandler(Component& owner,
                                                      std::function<void()> handler) {
    const HandlerId id = nextId_++;
    handlers_.push_back({id, std::move(handler), true, Ref<Component>(owner)});
    return id;
}

int ButtonWidget::PressHandlerCount() const {
    return static_cast<int>(std::count_if(handlers_.begin(), handlers_.end(),
                                          [](const Handler& handler) { return !handler.Gone(); }));
}

bool ButtonWidget::RemovePressHandler(HandlerId id) {
    const auto it = std::find_if(handlers_.begin(), handlers_.end(),
                                 [id](const Handler& handler) { return handler.Id == id; });
    if (it == handlers_.end())
        return false;
    handlers_.erase(it);
    return true;
}

void ButtonWidget::SetRefusedHandler(Component& owner, std::function<void()> handler) {
    // Id 0 never matches a press handler, since nextId_ starts at 1. This handler lives outside
    // handlers_, so RemoveAllPressHandlers leaves it in place.
    refused_ = {0, std::move(handler), true, Ref<Component>(owner)};
}

void ButtonWidget::RemoveAllPressHandlers() {
    handlers_.clear();
}

bool ButtonWidget::Press() {
    if (!Pressable || !IsActiveAndEnabled())
        return false;
    std::erase_if(handlers_, [](const Handler& handler) { return handler.Gone(); });
    // Handlers may add or remove handlers, or destroy this button, so the loop walks a local copy
    // and touches no member afterwards. Gone is asked again before each call because an earlier
    // handler may have destroyed a later one's owner.
    const std::vector<Handler> pressed = handlers_;
    for (const Handler& handler : pressed)
        if (handler.Call && !handler.Gone())
            handler.Call();
    return true;
}

void ButtonWidget::OnPointerClick(const PointerEvent&) {
    PressAndSound();
}

void ButtonWidget::OnSubmit(const PointerEvent&) {
    PressAndSound();
}

// The sound first: a handler may destroy this button, and what it does is heard after the press.
void ButtonWidget::PressAndSound() {
    const bool pressable = Pressable && IsActiveAndEnabled();
    if (Scene* scene = Object().GetScene()) {
        const InterfaceEvents& events = scene->GetInterface();
        const std::string& sound = pressable ? events.PressSound : events.RefusedSound;
        if (!sound.empty())
            scene->GetAudio().Play(sound);
    }
    // An inactive or disabled button skips this branch and reaches Press, which returns false
    // without running anything.
    if (!pressable && IsActiveAndEnabled() && refused_.Call && !refused_.Gone()) {
        const std::function<void()> refused = refused_.Call; // it may replace itself
        refused();
        return;
    }
    Press();
}

} // namespace engine
