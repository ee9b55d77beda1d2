/*
 * Gives tutorial steps their link to the event bus: Listen registers OnEvt under the step's own
 * address, and StopListening or the destructor takes it off again.
 */
#include "tutorial/BaseTutorial.h"

#include "core/EvtDispatcher.h"
#include "tutorial/TutorialPanel.h"

namespace {

EvtListener ListenerOf(BaseTutorial& step, std::function<void()> call) {
    return EvtListener::Keyed(&step, [call = std::move(call)](const EvtArgs&) { call(); });
}

} // namespace

BaseTutorial::BaseTutorial(TutorialPanel& pnl) : panel(pnl) {}

BaseTutorial::~BaseTutorial() {
    StopListening();
}

engine::Action BaseTutorial::Finisher() {
    engine::Ref<BaseTutorial> self = this;
    return [self] {
        if (self)
            self->isFinish = true;
    };
}

void BaseTutorial::Listen(Events e) {
    StopListening();
    listened_ = e;
    listening_ = true;
    EvtDispatcher::AddListener(e, ListenerOf(*this, [this] { OnEvt(); }));
}

void BaseTutorial::StopListening() {
    if (!listening_)
        return;
    listening_ = false;
    // The empty call is enough here: the listener is matched by its key, the step's address, and
    // not by what it would run.
    EvtDispatcher::RemoveListener(listened_, ListenerOf(*this, nullptr));
}
