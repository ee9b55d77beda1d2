#pragma once

#include "platform/services/HapticsService.h"

// Vibrations through the page's navigator.vibrate where the browser has it (most phones' browsers
// do; desktops and some phones do not, and drop the request). The browser has no amplitude:
// only the duration is played.
class BrowserHaptics : public engine::HapticsService {
protected:
    void Play(int milliseconds, int amplitude) override;
};
