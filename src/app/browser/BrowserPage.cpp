/*
 * Wraps the page's audio constructors so that each context made through them can be resumed from
 * an input event, and keeps one history entry in step with the game's claim on back. The page side
 * counts popstate events in fields of Module. SyncBack drains that count on each call, then
 * compares the claim with entryPushed_ and pushes or removes an entry when the two differ.
 */
#include "app/browser/BrowserPage.h"

#include <emscripten/emscripten.h>

#include "platform/input/Input.h"

namespace {

// Written without arrows or spreads: the formatter reads these bodies as C++.
// clang-format off
EM_JS(void, PageWatchAudio, (), {
    var contexts = Module.tidetownAudioContexts = Module.tidetownAudioContexts || [];
    ["AudioContext", "webkitAudioContext"].forEach(function(name) {
        var Original = window[name];
        if (!Original || Original.tidetownWatched)
            return;
        // A constructor that returns an object makes new yield that object, so the caller gets the
        // real context while the list keeps it as well.
        var Watched = function(options) {
            var context = new Original(options);
            contexts.push(context);
            return context;
        };
        Watched.prototype = Original.prototype;
        Watched.tidetownWatched = true;
        window[name] = Watched;
    });
    var resume = function() {
        contexts.forEach(function(context) {
            if (context.state === "suspended")
                context.resume();
        });
    };
    ["pointerdown", "touchend", "mousedown", "keydown"].forEach(function(type) {
        window.addEventListener(type, resume, {capture: true, passive: true});
    });
});

EM_JS(void, PagePushBackEntry, (), {
    if (!Module.tidetownBackWatched) {
        Module.tidetownBackWatched = true;
        Module.tidetownBacks = 0;
        Module.tidetownBackSkips = 0;
        window.addEventListener("popstate", function() {
            if (Module.tidetownBackSkips > 0)
                --Module.tidetownBackSkips;
            else
                ++Module.tidetownBacks;
        });
    }
    history.pushState({tidetownBack: true}, "");
});

// history.back() raises popstate later, not at once, so the skip is counted first; otherwise the
// game's own removal would be counted as the player's back.
EM_JS(void, PageTakeBackEntry, (), {
    Module.tidetownBackSkips = (Module.tidetownBackSkips || 0) + 1;
    history.back();
});

EM_JS(int, PageTakeBacks, (), {
    var backs = Module.tidetownBacks || 0;
    Module.tidetownBacks = 0;
    return backs;
});
// clang-format on

} // namespace

void BrowserPage::WatchForFirstTouch() {
    PageWatchAudio();
}

void BrowserPage::SyncBack(engine::Input& input) {
    if (PageTakeBacks() > 0 && entryPushed_) {
        entryPushed_ = false; // the browser took it
        // The claim may have ended since the entry was pushed; the back is then used up without an
        // Escape.
        if (input.BackClaimed())
            input.KeyDown(engine::Key::Escape);
        return; // the next frame sees whether the claim still holds
    }
    if (input.BackClaimed() && !entryPushed_) {
        PagePushBackEntry();
        entryPushed_ = true;
    } else if (!input.BackClaimed() && entryPushed_) {
        PageTakeBackEntry();
        entryPushed_ = false;
    }
}
