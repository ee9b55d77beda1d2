/*
 * Turns a tap on the overlay into a submit on target, if PassEvent finds target's element under
 * it.
 */
#include "tutorial/EventPermeate.h"

#include <utility>

#include "platform/interface/InterfaceEvents.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/services/Log.h"

// Replaces both together, so a callback is not left paired with an earlier target.
void EventPermeate::SetTarget(engine::GameObject* t, engine::Action action) {
    target = t;
    ClickCB = std::move(action);
}

void EventPermeate::OnPointerClick(const engine::PointerEvent& eventData) {
    PassEvent(eventData, [this](engine::GameObject& element, const engine::PointerEvent& data) {
        GetScene().GetInterface().Submit(element, data);
    });
}

void EventPermeate::OnSubmit(const engine::PointerEvent& /*eventData*/) {
    engine::Log::Info("1");
}
