#pragma once

#include "platform/interface/ClickReceiver.h"
#include "platform/interface/InterfaceEvents.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/interface/PointerEvent.h"
#include "platform/interface/SubmitReceiver.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

// The tap-catching overlay of a tutorial step: it sits over the whole interface and swallows
// every tap, except one that lands on target's own element. That tap is handed on to target as
// a submit (a button target presses) and reported through ClickCB, once.
class EventPermeate : public engine::Component,
                      public engine::ClickReceiver,
                      public engine::SubmitReceiver {
public:
    engine::Ref<engine::GameObject> target;
    engine::Action ClickCB;

    // Either may be absent; clearing both makes every tap end here.
    void SetTarget(engine::GameObject* t, engine::Action action);

    void OnPointerClick(const engine::PointerEvent& eventData) override;
    // A submit delivered to the overlay itself.
    void OnSubmit(const engine::PointerEvent& eventData) override;

    // Hands data on to target when target's element is among everything under the pointer;
    // function(element, data) delivers it.
    template <class Function> void PassEvent(const engine::PointerEvent& data, Function function);
};

template <class Function>
void EventPermeate::PassEvent(const engine::PointerEvent& data, Function function) {
    engine::GameObject* const reached = target.Get();
    if (!reached)
        return;
    for (const engine::InterfaceHit& hit : GetScene().GetInterface().ElementsAt(data.Position)) {
        // The target itself, never a parent or child of it.
        if (!hit.Element || &hit.Element->Object() != reached)
            continue;
        function(*reached, data);
        // Taken out before the call, so a callback that sets a new one keeps it.
        engine::Action reported = std::move(ClickCB);
        ClickCB = nullptr;
        if (reported)
            reported();
        return;
    }
}
