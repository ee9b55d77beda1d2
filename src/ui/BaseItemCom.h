#pragma once

#include "core/EvtListener.h"
#include "platform/scene/Component.h"

// The button of one upgrade track on the main panel's bottom bar. For now only the redraw the
// spawn slots ask of the number button.
class BaseItemCom : public engine::Component {
public:
    // Redraws price, pressability and bonus; the argument array is ignored.
    void RefreshUI(const EvtArgs& obj);
};
