/*
 * Keeps press handlers under increasing ids and runs them in the order they were added when a
 * click, a submit or a direct call reaches Press.
 */
#include "platform/ButtonWidget.h"

#include <algorithm>

namespace engine {

void ButtonWidget::Describe(FieldList<ButtonWidget>& fields) {
    fields.Add("Pressable", &ButtonWidget::Pressable);
}

ButtonWidget::HandlerId ButtonWidget::AddPressHandler(std::function<void()> handler) {
    const HandlerId id = nextId_++;
    handlers_.push_back({id, std::move(handler)});
    return id;
}

bool ButtonWidget::RemovePressHandler(HandlerId id) {
    const auto it = std::find_if(handlers_.begin(), handlers_.end(),
                                 [id](const Handler& handler) { return handler.Id == id; });
    if (it == handlers_.end())
        return false;
    handlers_.erase(it);
    return true;
}

void ButtonWidget::RemoveAllPressHandlers() {
    handlers_.clear();
}

bool ButtonWidget::Press() {
    if (!Pressable || !IsActiveAndEnabled())
        return false;
    // The loop runs over a copy, because a handler may add or remove handlers and so change the
    // list; one removed during a press still runs in that press.
    const std::vector<Handler> pressed = handlers_;
    for (const Handler& handler : pressed)
        if (handler.Call)
            handler.Call();
    return true;
}

void ButtonWidget::OnPointerClick(const PointerEvent&) {
    Press();
}

void ButtonWidget::OnSubmit(const PointerEvent&) {
    Press();
}

} // namespace engine
