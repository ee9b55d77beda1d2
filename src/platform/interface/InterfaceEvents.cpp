/*
 * Orders the enabled canvases, finds which elements lie under a screen point and turns presses and
 * releases into clicks. Process runs once a frame: it lays the canvases out, then BeginPress
 * remembers the receiver under the pointer and EndPress clicks it if the release finds the same
 * one. Ownership of the pointer outlives the release by one call, so code running later in that
 * frame can still tell that the press belonged to the interface. Hit tests share the drawing order
 * and read it backwards, topmost first.
 */
#include "platform/interface/InterfaceEvents.h"

#include <algorithm>

#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/interface/ClickReceiver.h"
#include "platform/interface/InterfaceCanvas.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/interface/SubmitReceiver.h"

namespace engine {

namespace {

// Returns references, not raw pointers, because a notified receiver may destroy the ones after it.
template <class Receiver> std::vector<Ref<Component>> ReceiversOn(const GameObject& object) {
    std::vector<Ref<Component>> out;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (component->IsActiveAndEnabled() && dynamic_cast<Receiver*>(component))
            out.emplace_back(component);
    }
    return out;
}

template <class Receiver> bool HasReceiver(const GameObject& object) {
    return !ReceiversOn<Receiver>(object).empty();
}

// Runs notify on each receiver of the element that is still there; false when it has none.
template <class Receiver, class Notify> bool Deliver(const GameObject& element, Notify notify) {
    const std::vector<Ref<Component>> receivers = ReceiversOn<Receiver>(element);
    // The list is fixed before the first call: a receiver destroyed meanwhile is skipped, but one
    // merely disabled meanwhile is still notified.
    for (const Ref<Component>& receiver : receivers)
        if (Component* component = receiver.Get())
            notify(*dynamic_cast<Receiver*>(component));
    return !receivers.empty();
}

bool NestedInAnotherCanvas(const InterfaceCanvas& canvas) {
    const GameObject* parent = canvas.Object().Parent();
    // The search starts at the parent, since starting at the canvas's own object would find the
    // canvas itself.
    return parent && parent->GetComponentInParent<InterfaceCanvas>();
}

} // namespace

// --- canvases

void InterfaceEvents::AddCanvas(InterfaceCanvas& canvas) {
    // Adding a canvas twice would lay it out twice and report its elements twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void InterfaceEvents::RemoveCanvas(InterfaceCanvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

// Insertion sort: a handful of canvases, and no scratch allocation (a stable sort may make one).
template <class Canvas> void InterfaceEvents::ListCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    // Nested canvases are left out because the outer canvas already lists their elements.
    for (InterfaceCanvas* canvas : canvases_)
        if (!NestedInAnotherCanvas(*canvas))
            out.push_back(canvas);
    const auto before = [](const Canvas* a, const Canvas* b) {
        const bool aScreen = a->Placement == CanvasPlacement::Screen;
        const bool bScreen = b->Placement == CanvasPlacement::Screen;
        if (aScreen != bScreen)
            return bScreen;
        return a->SortOrder < b->SortOrder;
    };
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* canvas = out[i];
        std::size_t j = i;
        // Moves past strictly later canvases only, so those with equal order stay in the order
        // they were added.
        for (; j > 0 && before(canvas, out[j - 1]); --j)
            out[j] = out[j - 1];
        out[j] = canvas;
    }
}

std::vector<InterfaceCanvas*> InterfaceEvents::Canvases() const {
    std::vector<InterfaceCanvas*> out;
    ListCanvases(out);
    return out;
}

void InterfaceEvents::Canvases(std::vector<const InterfaceCanvas*>& out) const {
    ListCanvases(out);
}

void InterfaceEvents::LayOut() {
    ListCanvases(drawOrder_);
    for (InterfaceCanvas* canvas : drawOrder_)
        canvas->LayOut();
}

// --- hits

std::vector<InterfaceHit> InterfaceEvents::ElementsAt(glm::vec2 screen) const {
    std::vector<InterfaceHit> out;
    ElementsAt(screen, out);
    return out;
}

void InterfaceEvents::ElementsAt(glm::vec2 screen, std::vector<InterfaceHit>& out) const {
    out.clear();
    ListCanvases(drawOrder_);
    // Walks from the last drawn canvas to the first. Each is laid out again before the test, so
    // changes made since the frame's layout count.
    for (auto canvas = drawOrder_.rbegin(); canvas != drawOrder_.rend(); ++canvas) {
        (*canvas)->LayOut();
        const Camera* camera = (*canvas)->CastCamera();
        // A world canvas with neither its own nor a main camera cannot be reached from a screen
        // point; a screen canvas without one is tested in pixels.
        if (!camera && (*canvas)->Placement == CanvasPlacement::World)
            continue;
        const Ray ray = camera ? camera->ScreenPointToRay(screen) : InterfaceRect::PixelRay(screen);
        glm::vec3 world;
        const std::vector<InterfaceElement>& elements = (*canvas)->Elements();
        // Later elements are drawn over earlier ones, so going backwards puts the topmost hit
        // first. Elements that do not catch are reported too.
        for (auto element = elements.rbegin(); element != elements.rend(); ++element)
            if (InterfaceRect* rect = element->Rect; rect->HitByRay(ray, world))
                out.push_back({rect, world, rect->CatchesPointer});
    }
}

InterfaceRect* InterfaceEvents::TopmostCatchingAt(glm::vec2 screen) const {
    std::vector<InterfaceHit> hits;
    ElementsAt(screen, hits);
    for (const InterfaceHit& hit : hits)
        if (hit.Catches)
            return hit.Element;
    return nullptr;
}

// The object that takes a press at the point, and the catching element it was found from.
GameObject* InterfaceEvents::ReceiverAt(glm::vec2 screen, Ref<GameObject>& element) const {
    InterfaceRect* top = TopmostCatchingAt(screen);
    // Set even when no receiver is found, so a plain panel that catches the pointer still owns the
    // press and keeps it from the world.
    element = top ? &top->Object() : nullptr;
    // The nearest ancestor with an enabled receiver takes the press, so pressing a label inside a
    // button reaches the button.
    for (GameObject* object = element.Get(); object; object = object->Parent())
        if (HasReceiver<ClickReceiver>(*object))
            return object;
    return nullptr;
}

// --- notifications

bool InterfaceEvents::Submit(GameObject& element, const PointerEvent& event) const {
    return Deliver<SubmitReceiver>(element, [&](SubmitReceiver& r) { r.OnSubmit(event); });
}

bool InterfaceEvents::Click(GameObject& element, const PointerEvent& event) const {
    return Deliver<ClickReceiver>(element, [&](ClickReceiver& r) { r.OnPointerClick(event); });
}

// --- the frame

void InterfaceEvents::Process(const Input& input, bool pressClaimed) {
    // The release of the previous call ends ownership here, before a new press can claim it.
    if (releasedLastFrame_) {
        pointerOwned_ = false;
        releasedLastFrame_ = false;
    }
    // Laid out before anything reads it this frame: the host may have resized the screen.
    LayOut();

    const bool pressed = input.PointerPressedThisFrame();
    const bool released = input.PointerReleasedThisFrame();
    // Released and pressed again while held: the old press lifted before the new one went down.
    if (pressed && released && input.PointerHeld()) {
        EndPress(input.PointerReleasePosition());
        // EndPress set this for the old press; left on, it would strip the new, still held press
        // of its ownership in the next call.
        releasedLastFrame_ = false;
        BeginPress(input.PointerPosition(), pressClaimed);
        return;
    }
    // A tap that began and ended within one frame passes through both calls in this order and
    // still clicks.
    if (pressed)
        BeginPress(input.PointerPosition(), pressClaimed);
    if (released)
        EndPress(input.PointerReleasePosition());
}

void InterfaceEvents::BeginPress(glm::vec2 position, bool claimed) {
    pressPosition_ = position;
    pressReceiver_.Reset();
    pressElement_.Reset();
    // A claimed press finds no element, so the interface neither owns it nor clicks at its end.
    if (!claimed)
        pressReceiver_ = ReceiverAt(position, pressElement_);
    pointerOwned_ = static_cast<bool>(pressElement_);
}

void InterfaceEvents::EndPress(glm::vec2 position) {
    releasedLastFrame_ = true;
    // Null if the receiver was destroyed during the press. The stored press is cleared before the
    // click, so handlers do not run with a stale one in place.
    GameObject* down = pressReceiver_.Get();
    pressReceiver_.Reset();
    pressElement_.Reset();
    if (!down || !pointerOwned_)
        return;
    Ref<GameObject> element;
    GameObject* up = ReceiverAt(position, element);
    // Receivers are compared, not elements: going down on a button's label and up on its
    // background still clicks, while lifting over another button does nothing.
    if (up == down && down->ActiveInHierarchy())
        Click(*down, {position, pressPosition_, element});
}

} // namespace engine
