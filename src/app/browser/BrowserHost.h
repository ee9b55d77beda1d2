#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "app/browser/BrowserPage.h"
#include "app/common/FrameDriver.h"
#include "app/common/TouchRouter.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenWheelEvent;
struct EmscriptenKeyboardEvent;

namespace engine {
class Scene;
class World;
} // namespace engine

// The browser's frame loop: one Step and one drawing per animation frame of the page's canvas
// (WebGL 2), the page's touches, mouse and keys as the engine's input, the page being hidden as
// focus lost and shown again as focus regained. After every frame and every focus change the
// page is asked to persist the save folder, so what the game saved reaches the browser's storage
// (the page does nothing when no file changed). Frames are drawn straight into the canvas, which
// keeps its picture: only what changed is drawn, and a frame that changed nothing draws nothing.
//
// A phone may take the GL context away (memory pressure, the page long in the background): the
// game then pauses, and when the context comes back the renderer is built anew and it goes on.
//
// One finger is the pointer and two pinch (TouchRouter); the left mouse button is the pointer
// too and the wheel scrolls. The page owns the canvas's size: its drawable size in pixels is read
// every frame, and its ratio to the canvas's size on the page is the pixel density.
class BrowserHost {
public:
    static constexpr const char* Canvas = "#game";

    // Null (with error set) when the canvas gives no WebGL 2 context or the renderer cannot start.
    // The font comes baked (FrameDriver::BakeFont), so that the start can bake it in a task of its
    // own; it is kept for a renderer built anew after a lost context.
    static std::unique_ptr<BrowserHost> Open(engine::World& world,
                                             const std::filesystem::path& contentDir,
                                             FrameDriver::Font font, std::string& error);
    ~BrowserHost();
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    // The game's sounds: opening the browser's audio takes a while, so the start does it in a
    // task of its own, before Start.
    void OpenSound();
    // Hands the loop to the page; returns at once, the page calls back each animation frame.
    void Start();
    // The page was hidden (false) or shown again (true); repeats of the same state are dropped.
    void SetFocus(bool focused);

    engine::Scene& GetScene() const { return scene_; }
    // The most fingers the engine's input has seen in one frame, and the spread of the first two
    // in the last frame that had two (pixels): what a pinch looked like from inside the game.
    int MostTouchesSeen() const { return mostTouches_; }
    float LastPinchSpread() const { return lastSpread_; }
    // Presses the engine's input has seen.
    int PressesSeen() const { return presses_; }
    long FramesRun() const;

private:
    BrowserHost(engine::World& world, int context, std::filesystem::path contentDir,
                FrameDriver::Font font);
    // False (with error set) when the renderer cannot start on the current context.
    bool StartDrawing(std::string& error);
    void InstallInput();
    static void FrameThunk(void* self);
    void Frame();
    void NoteInput();
    glm::ivec2 Drawable() const;
    float PixelsPerPoint() const;
    // Page coordinates (CSS pixels from the viewport's top-left) to screen pixels.
    glm::vec2 ToScreen(double clientX, double clientY) const;

    static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int OnWheel(int type, const EmscriptenWheelEvent* event, void* self);
    static int OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static int OnContextLost(int type, const void* reserved, void* self);
    static int OnContextRestored(int type, const void* reserved, void* self);

    engine::Scene& scene_;
    int context_ = 0;
    std::filesystem::path contentDir_;
    FrameDriver::Font font_;
    std::unique_ptr<FrameDriver> frames_; // null while the context is lost
    long earlierFrames_ = 0;              // drawn by the drivers before a lost context
    TouchRouter touches_;
    BrowserPage page_;
    double lastFrame_ = 0.0;
    // The canvas holds the last frame drawn, and its size had been set so many times then.
    bool canvasHoldsLast_ = false;
    double canvasSizeSets_ = 0.0;
    bool focused_ = true;
    bool mouseHeld_ = false;
    int mostTouches_ = 0;
    float lastSpread_ = 0.0f;
    int presses_ = 0;
};
