#pragma once

namespace engine {
class Input;
}

// What the page around the game does for sound and the back gesture.
//
// Audio: a browser keeps a page's audio suspended until the player first touches it; every
// audio context the page makes is remembered (Module.tidetownAudioContexts, for tests too) and
// resumed at the first touch, click or key. Watch before the audio opens.
//
// Back: while the game claims the back gesture (Input::BackClaimed) the page keeps an entry of
// its own in the browser's history; the browser's back takes it and reaches the game as Escape.
// When the claim ends otherwise (a Close button), the entry is taken back.
class BrowserPage {
public:
    static void WatchForFirstTouch();
    // Once a frame, after the step.
    void SyncBack(engine::Input& input);

private:
    bool entryPushed_ = false;
};
