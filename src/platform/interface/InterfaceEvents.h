#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/interface/PointerEvent.h"
#include "platform/scene/Ref.h"

namespace engine {

class GameObject;
class Input;
class InterfaceCanvas;
class InterfaceRect;

// One element under a screen point.
struct InterfaceHit {
    InterfaceRect* Element = nullptr;
    glm::vec3 WorldPoint{0.0f}; // where the line of sight meets the element
    bool Catches = false;
};

// The scene's interface event handling: what lies under a screen point, presses of the primary
// pointer, submit notifications. The frame step runs Process right after the input snapshot.
//
// A press is the pointer going down and up over the same receiver: the topmost catching element
// under the pointer, or its nearest parent with a click receiver when it has none itself. The
// receivers of that object get OnPointerClick (a button presses). A pointer that goes down over
// a catching element belongs to the interface until it is released, whatever it ends up over.
class InterfaceEvents {
public:
    InterfaceEvents() = default;
    InterfaceEvents(const InterfaceEvents&) = delete;
    InterfaceEvents& operator=(const InterfaceEvents&) = delete;

    // Heard on a button press by the player (a click or a submit): PressSound when it pressed,
    // RefusedSound when the button was not pressable. Empty: silent.
    std::string PressSound;
    std::string RefusedSound;

    // Every active element under the point, topmost first, catching or not. The canvases are
    // laid out first, so what an update moved this frame is found where it now is (they belong
    // to the scene; this only lists them).
    std::vector<InterfaceHit> ElementsAt(glm::vec2 screen) const;
    void ElementsAt(glm::vec2 screen, std::vector<InterfaceHit>& out) const;
    InterfaceRect* TopmostCatchingAt(glm::vec2 screen) const;

    // For the gesture service: true from the frame the primary pointer goes down over a
    // catching element to the frame it is released, both included.
    bool PointerBelongsToInterface() const { return pointerOwned_; }

    // Delivers a submit notification to the receivers on element (not its parents or
    // children); false when it has none that is active and enabled.
    bool Submit(GameObject& element, const PointerEvent& event) const;
    // Delivers a click to the receivers on element, as a press would.
    bool Click(GameObject& element, const PointerEvent& event) const;

    // Canvases in drawing order: world canvases first, then screen canvases, each in rising
    // SortOrder (equal ones in the order they were enabled). A canvas inside another is part of
    // the outer one and not listed.
    std::vector<InterfaceCanvas*> Canvases() const;
    // The same into a list kept by the caller, so drawing a frame allocates nothing.
    void Canvases(std::vector<const InterfaceCanvas*>& out) const;

    // pressClaimed: something above the interface (an ad on screen) took this frame's press, so
    // the whole press, down to release, reaches no element.
    void Process(const Input& input, bool pressClaimed = false);
    // Lays out every canvas and lists its elements (see InterfaceCanvas::LayOut).
    void LayOut();

    // Called by canvases as they are enabled and disabled.
    void AddCanvas(InterfaceCanvas& canvas);
    void RemoveCanvas(InterfaceCanvas& canvas);

private:
    template <class Canvas> void ListCanvases(std::vector<Canvas*>& out) const;
    GameObject* ReceiverAt(glm::vec2 screen, Ref<GameObject>& element) const;
    void BeginPress(glm::vec2 position, bool claimed);
    void EndPress(glm::vec2 position);

    std::vector<InterfaceCanvas*> canvases_; // in the order they were enabled
    Ref<GameObject> pressReceiver_;
    Ref<GameObject> pressElement_;
    glm::vec2 pressPosition_{0.0f};
    bool pointerOwned_ = false;
    bool releasedLastFrame_ = false;
    mutable std::vector<InterfaceCanvas*> drawOrder_; // reused by every lookup
};

} // namespace engine
