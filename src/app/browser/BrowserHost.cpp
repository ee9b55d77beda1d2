#include "app/browser/BrowserHost.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "app/browser/BrowserHaptics.h"
#include "app/browser/BrowserKeys.h"
#include "app/browser/BrowserPage.h"
#include "app/common/FrameDriver.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/OpenAlAudio.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/world/World.h"

namespace {

// The page's side of the loop (tools/web/page.js); each call is a no-op on a page without it.
EM_JS(void, PagePersistSaves, (), {
    if (Module.tidetownPersist)
        Module.tidetownPersist();
});

EM_JS(void, PageFrameDrawn, (double frames), {
    if (Module.tidetownFrameDrawn)
        Module.tidetownFrameDrawn(frames);
});

// A canvas given a new size loses its picture, even when the size is back as it was by the next
// frame, so every set of its width or height is counted, whoever makes it.
EM_JS(void, PageCountCanvasSizeSets, (const char* selector), {
    const canvas = document.querySelector(UTF8ToString(selector));
    Module.tidetownCanvasSizeSets = 0;
    if (canvas)
        new MutationObserver(function(records) {
            Module.tidetownCanvasSizeSets += records.length;
        }).observe(canvas, {attributes : true, attributeFilter : [ "width", "height" ]});
});

EM_JS(double, PageCanvasSizeSets, (), { return Module.tidetownCanvasSizeSets || 0; });

// The canvas's place on the page, in CSS pixels: left, top, width, height.
EM_JS(void, PageCanvasRect, (const char* selector, double* out), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const rect =
        canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0, width : 0, height : 0};
    HEAPF64[(out >> 3) + 0] = rect.left;
    HEAPF64[(out >> 3) + 1] = rect.top;
    HEAPF64[(out >> 3) + 2] = rect.width;
    HEAPF64[(out >> 3) + 3] = rect.height;
});

// The safe area's insets over the canvas in CSS pixels (top, right, bottom, left), as the page
// measures them from env(safe-area-inset-*); none on a page that does not.
EM_JS(void, PageSafeInsets, (int* out), {
    const insets = Module.tidetownSafeInsets || [ 0, 0, 0, 0 ];
    for (let i = 0; i < 4; ++i)
        HEAP32[(out >> 2) + i] = Math.max(0, Math.round(insets[i] || 0));
});

struct CanvasRect {
    double Left = 0.0, Top = 0.0, Width = 0.0, Height = 0.0;
};

CanvasRect ReadCanvasRect() {
    double values[4] = {};
    PageCanvasRect(BrowserHost::Canvas, values);
    return {values[0], values[1], values[2], values[3]};
}

// A wheel notch is 100 pixels, 3 lines or a page in the browsers people use.
float WheelNotches(const EmscriptenWheelEvent& event) {
    switch (event.deltaMode) {
    case DOM_DELTA_PIXEL:
        return static_cast<float>(event.deltaY / 100.0);
    case DOM_DELTA_LINE:
        return static_cast<float>(event.deltaY / 3.0);
    default:
        return static_cast<float>(event.deltaY);
    }
}

} // namespace

std::unique_ptr<BrowserHost> BrowserHost::Open(engine::World& world,
                                               const std::filesystem::path& contentDir,
                                               FrameDriver::Font font, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;    // masks a frame drawn again in several boxes to them
    attributes.antialias = EM_FALSE; // as on the desktop
    // Frames are drawn straight into the canvas, which keeps its picture from frame to frame, so
    // only what changed is drawn again.
    attributes.preserveDrawingBuffer = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(Canvas, &attributes);
    if (context <= 0) {
        error = "this browser gives no WebGL 2 context";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    auto host =
        std::unique_ptr<BrowserHost>(new BrowserHost(world, context, contentDir, std::move(font)));
    if (!host->StartDrawing(error))
        return nullptr;
    return host;
}

bool BrowserHost::StartDrawing(std::string& error) {
    try {
        frames_ = std::make_unique<FrameDriver>(scene_, contentDir_, nullptr, font_);
    } catch (const std::runtime_error& failure) { // the driver refused our shaders
        error = std::string("cannot draw: ") + failure.what();
        return false;
    }
    return true;
}

BrowserHost::BrowserHost(engine::World& world, int context, std::filesystem::path contentDir,
                         FrameDriver::Font font)
    : scene_(world.GetScene()), context_(context), contentDir_(std::move(contentDir)),
      font_(std::move(font)), touches_(scene_.GetInput()) {
    world.SetHaptics(std::make_unique<BrowserHaptics>());
}

void BrowserHost::OpenSound() {
    // The audio context the backend opens is resumed at the player's first touch.
    BrowserPage::WatchForFirstTouch();
    scene_.GetAudio().SetBackend(engine::OpenAlAudio::Open());
}

BrowserHost::~BrowserHost() {
    emscripten_cancel_main_loop();
    emscripten_html5_remove_all_event_listeners();
    frames_.reset(); // its GL objects go while the context is still current
    emscripten_webgl_destroy_context(context_);
}

long BrowserHost::FramesRun() const {
    return earlierFrames_ + (frames_ ? frames_->FramesRun() : 0);
}

void BrowserHost::Start() {
    InstallInput();
    PageCountCanvasSizeSets(Canvas);
    lastFrame_ = emscripten_get_now();
    // 0: at the page's animation-frame rate; false: return now and leave the loop to the page.
    emscripten_set_main_loop_arg(&BrowserHost::FrameThunk, this, 0, EM_FALSE);
}

void BrowserHost::InstallInput() {
    emscripten_set_touchstart_callback(Canvas, this, EM_FALSE, &BrowserHost::OnTouch);
    emscripten_set_touchmove_callback(Canvas, this, EM_FALSE, &BrowserHost::OnTouch);
    emscripten_set_touchend_callback(Canvas, this, EM_FALSE, &BrowserHost::OnTouch);
    emscripten_set_touchcancel_callback(Canvas, this, EM_FALSE, &BrowserHost::OnTouch);
    emscripten_set_mousedown_callback(Canvas, this, EM_FALSE, &BrowserHost::OnMouse);
    // Moves and the release are followed outside the canvas too, so a drag never sticks.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                      &BrowserHost::OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                    &BrowserHost::OnMouse);
    emscripten_set_wheel_callback(Canvas, this, EM_FALSE, &BrowserHost::OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                    &BrowserHost::OnKey);
    emscripten_set_webglcontextlost_callback(Canvas, this, EM_FALSE, &BrowserHost::OnContextLost);
    emscripten_set_webglcontextrestored_callback(Canvas, this, EM_FALSE,
                                                 &BrowserHost::OnContextRestored);
}

void BrowserHost::FrameThunk(void* self) {
    static_cast<BrowserHost*>(self)->Frame();
}

void BrowserHost::Frame() {
    const double now = emscripten_get_now();
    const float dt = FrameDriver::FrameTime((now - lastFrame_) / 1000.0);
    lastFrame_ = now;
    if (!frames_) // no context to draw with: the game waits for it
        return;
    // The canvas holds the frame before (age 1) unless its size was set since or it is new to
    // this renderer; an unchanged frame then draws nothing, and the page shows the last picture.
    const double sizeSets = PageCanvasSizeSets();
    const bool holdsLast = canvasHoldsLast_ && sizeSets == canvasSizeSets_;
    int insets[4] = {};
    PageSafeInsets(insets);
    frames_->SetSafeInsets({insets[0], insets[1], insets[2], insets[3]});
    canvasHoldsLast_ = frames_->Frame(Drawable(), PixelsPerPoint(), dt, nullptr, holdsLast ? 1 : 0);
    canvasSizeSets_ = sizeSets;
    NoteInput();
    page_.SyncBack(scene_.GetInput());
    PageFrameDrawn(static_cast<double>(FramesRun()));
    PagePersistSaves();
}

void BrowserHost::NoteInput() {
    const engine::Input& input = scene_.GetInput();
    presses_ += input.PointerPressedThisFrame() ? 1 : 0;
    const std::vector<engine::Touch>& touches = input.Touches();
    mostTouches_ = std::max(mostTouches_, static_cast<int>(touches.size()));
    if (touches.size() >= 2) {
        const glm::vec2 between = touches[1].Position - touches[0].Position;
        lastSpread_ = std::sqrt(between.x * between.x + between.y * between.y);
    }
}

void BrowserHost::SetFocus(bool focused) {
    if (focused == focused_)
        return;
    focused_ = focused;
    // Coming back after a long time away is one short frame, as after a stall.
    lastFrame_ = emscripten_get_now();
    // A hidden page's picture may have been let go of.
    canvasHoldsLast_ = false;
    scene_.NotifyFocus(focused);
    PagePersistSaves();
}

glm::ivec2 BrowserHost::Drawable() const {
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(Canvas, &width, &height);
    return {width, height};
}

float BrowserHost::PixelsPerPoint() const {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(Canvas, &cssWidth, &cssHeight);
    const glm::ivec2 drawable = Drawable();
    return cssWidth > 0.0 && drawable.x > 0 ? static_cast<float>(drawable.x / cssWidth) : 1.0f;
}

glm::vec2 BrowserHost::ToScreen(double clientX, double clientY) const {
    const CanvasRect rect = ReadCanvasRect();
    const glm::ivec2 drawable = Drawable();
    const double scaleX = rect.Width > 0.0 ? drawable.x / rect.Width : 1.0;
    const double scaleY = rect.Height > 0.0 ? drawable.y / rect.Height : 1.0;
    return {static_cast<float>((clientX - rect.Left) * scaleX),
            static_cast<float>(drawable.y - (clientY - rect.Top) * scaleY)};
}

int BrowserHost::OnContextLost(int, const void*, void* self) {
    BrowserHost& host = *static_cast<BrowserHost*>(self);
    if (host.frames_) {
        host.earlierFrames_ += host.frames_->FramesRun();
        host.frames_.reset(); // its GL objects are gone with the context
    }
    host.canvasHoldsLast_ = false;
    return EM_TRUE; // asks the browser to give the context back
}

int BrowserHost::OnContextRestored(int, const void*, void* self) {
    BrowserHost& host = *static_cast<BrowserHost*>(self);
    emscripten_webgl_make_context_current(host.context_);
    std::string error;
    if (!host.StartDrawing(error))
        engine::Log::Error("the restored GL context cannot draw: " + error);
    return EM_TRUE;
}

int BrowserHost::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    BrowserHost& host = *static_cast<BrowserHost*>(self);
    std::vector<TouchRouter::Finger> changed;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (point.isChanged)
            changed.push_back({point.identifier, host.ToScreen(point.clientX, point.clientY)});
    }
    switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
        host.touches_.Began(changed);
        break;
    case EMSCRIPTEN_EVENT_TOUCHMOVE:
        host.touches_.Moved(changed);
        break;
    default: // end and cancel
        host.touches_.Ended(changed);
        break;
    }
    return EM_TRUE; // no scrolling, zooming or mouse events made up from the touch
}

int BrowserHost::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    BrowserHost& host = *static_cast<BrowserHost*>(self);
    engine::Input& input = host.scene_.GetInput();
    const glm::vec2 screen = host.ToScreen(event->clientX, event->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (!host.touches_.PrimaryDown())
            input.PointerMove(screen);
        return EM_FALSE;
    }
    if (event->button != 0 || host.touches_.FingersDown() > 0)
        return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && !host.mouseHeld_) {
        host.mouseHeld_ = true;
        input.PointerDown(screen);
        return EM_TRUE; // no text selection by dragging
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEUP && host.mouseHeld_) {
        host.mouseHeld_ = false;
        input.PointerUp(screen);
    }
    return EM_FALSE;
}

int BrowserHost::OnWheel(int, const EmscriptenWheelEvent* event, void* self) {
    // Rolling the wheel away from you scrolls up, as on the desktop.
    static_cast<BrowserHost*>(self)->scene_.GetInput().Scroll(-WheelNotches(*event));
    return EM_TRUE; // the page itself never scrolls
}

int BrowserHost::OnKey(int, const EmscriptenKeyboardEvent* event, void* self) {
    if (event->repeat)
        return EM_FALSE;
    const auto key = BrowserKeys::ToEngine(event->code);
    if (!key)
        return EM_FALSE;
    static_cast<BrowserHost*>(self)->scene_.GetInput().KeyDown(*key);
    // The browser keeps its own keys (reload, developer tools, leaving the page).
    return *key == engine::Key::Space || *key == engine::Key::Tab ||
           *key == engine::Key::Backspace || *key == engine::Key::Up || *key == engine::Key::Down ||
           *key == engine::Key::Left || *key == engine::Key::Right;
}
