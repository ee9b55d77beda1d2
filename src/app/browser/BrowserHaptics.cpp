#include "app/browser/BrowserHaptics.h"

#include <emscripten/emscripten.h>

namespace {

// A browser may refuse (no user gesture yet, a frame without permission): that is not an error.
EM_JS(void, VibrateForMilliseconds, (int milliseconds), {
    if (typeof navigator.vibrate == "function") {
        try {
            navigator.vibrate(milliseconds);
        } catch (e) {
        }
    }
});

} // namespace

void BrowserHaptics::Play(int milliseconds, int) {
    VibrateForMilliseconds(milliseconds);
}
