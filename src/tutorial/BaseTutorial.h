#pragma once

#include "core/Events.h"
#include "platform/scene/Action.h"
#include "platform/scene/Ref.h"

class TutorialPanel;

// One step of a tutorial, played by a TutorialPanel: started when it becomes current, polled
// every frame, ended once after it reported finished, never restarted.
// Tracked, so callbacks held by tweens and widgets can tell whether their step is still there.
class BaseTutorial : public engine::Tracked {
public:
    explicit BaseTutorial(TutorialPanel& pnl);
    virtual ~BaseTutorial();

    virtual bool IsFinish() { return isFinish; }
    virtual void Start() {}
    virtual void End() {}

    // Drops the step's event listener, if any; the panel calls it when it goes, so a step that
    // never ended leaves nothing behind on the bus.
    void StopListening();

protected:
    engine::Ref<TutorialPanel> panel;
    // Sets isFinish, unless the step has gone in the meantime.
    engine::Action Finisher();
    bool isFinish = false;

    // Listens for e with OnEvt until StopListening.
    void Listen(Events e);
    virtual void OnEvt() { isFinish = true; }

private:
    bool listening_ = false;
    Events listened_ = Events::None;
};
