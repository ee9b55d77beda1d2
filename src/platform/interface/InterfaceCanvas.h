#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/content/FieldListFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class ButtonWidget;
class Camera;
class ImageWidget;
class InterfaceRect;
class TextWidget;

enum class CanvasPlacement { Screen, World };

// An active element of a canvas as its last layout found it, with the widgets drawn on it (the
// first of each kind on its object; null for none).
struct InterfaceElement {
    InterfaceRect* Rect = nullptr;
    const ImageWidget* Image = nullptr;
    const TextWidget* Text = nullptr;
    const ButtonWidget* Button = nullptr;
};

// The root of an interface: the object it sits on and everything below it.
//
// A screen canvas lays its rectangle over the screen's safe area at the reference resolution,
// scaled uniformly so the reference rectangle fits the safe area (a taller or wider one gives
// more room in one direction); what it draws outside its rectangle still shows. With a camera it
// stands PlaneDistance in front of it, facing it, sized to fill its view; without one its world
// space is the screen in pixels (origin bottom-left, z = 0). The camera must not be a child of the
// canvas.
//
// A world canvas stays where its transform puts it, with its rectangle's own size; screen points
// reach it through its camera, or through the main camera when none is set.
//
// Canvases draw and catch in rising SortOrder, world canvases below screen canvases. A canvas
// below another canvas is part of the outer one.
class InterfaceCanvas : public Component {
public:
    CanvasPlacement Placement = CanvasPlacement::Screen;
    Ref<Camera> EventCamera;
    glm::vec2 ReferenceSize{720.0f, 1280.0f};
    float PlaneDistance = 100.0f;
    int SortOrder = 0;

    static void Describe(FieldList<InterfaceCanvas>& fields);

    InterfaceRect& Rect();
    const InterfaceRect& Rect() const;
    // Canvas units per screen pixel (screen canvases); 1 for world canvases.
    float ScaleFactor() const;
    // The camera that screen points are cast through; null for a screen canvas in pixels.
    Camera* CastCamera() const;

    // Places the canvas (screen canvases), lays out every element below it and lists the
    // active ones again.
    void LayOut();
    // The active elements as of the last LayOut, in drawing order: parents before children,
    // earlier siblings first.
    const std::vector<InterfaceElement>& Elements() const { return elements_; }
    // Places a screen canvas over the screen; world canvases stay put.
    void Place();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceOnScreen();
    void LayOutTree(GameObject& object, const InterfaceRect* parentRect);

    std::vector<InterfaceElement> elements_;
};

} // namespace engine
