/*
 * Checks that a canvas's elements are laid out and ordered when a frame step returns, and that a
 * screen canvas keeps to the area its insets leave free. The canvas tests set the screen, build a
 * tree of rects, step the scene and then read sizes, world corners and the element list. A mover
 * component changes the tree from inside a step, so the layout has to follow the updates. The last
 * test checks the safe-area arithmetic alone, without a world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/Camera.h"
#include "platform/interface/ImageWidget.h"
#include "platform/interface/InterfaceCanvas.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

// Moves an object under another during its update, as a panel opening would.
class Mover : public Component {
public:
    GameObject* Target = nullptr;
    GameObject* NewParent = nullptr;

protected:
    // Clearing the target makes the move happen once, in the first update after it is set, so
    // NewParent has to be set before that same step.
    void Update(float) override {
        if (Target)
            Target->SetParent(NewParent, false);
        Target = nullptr;
    }
};

// The anchors span the parent, so the size is the parent's plus the delta, and minus twice the
// margins leaves one margin on each side: margins 10 and 20 in a 100 x 100 parent give 80 x 60.
InterfaceRect& Stretched(GameObject& object, glm::vec2 margins) {
    InterfaceRect& rect = object.AddComponent<InterfaceRect>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta(-2.0f * margins);
    return rect;
}

std::vector<std::string> Names(const InterfaceCanvas& canvas) {
    std::vector<std::string> names;
    for (const InterfaceElement& element : canvas.Elements())
        names.push_back(element.Rect->Object().Name());
    return names;
}

} // namespace

// The renderer reads the layout without making it: whatever the frame's updates changed must
// already be laid out when the frame step returns.
TEST(InterfaceCanvas, TheFrameEndsLaidOutWithTheElementsInDrawingOrder) {
    World world;
    Scene& scene = world.GetScene();
    scene.GetScreen() = {720, 1280};
    GameObject& root = scene.CreateObject("Canvas");
    const InterfaceCanvas& canvas = root.AddComponent<InterfaceCanvas>();
    GameObject& small = scene.CreateObject("Small", &root);
    small.AddComponent<InterfaceRect>().SetSizeDelta({100, 100});
    GameObject& panel = scene.CreateObject("Panel", &small);
    Stretched(panel, {0, 0});
    panel.AddComponent<ImageWidget>();
    GameObject& label = scene.CreateObject("Label", &panel);
    Stretched(label, {10, 20});
    label.AddComponent<TextWidget>();
    scene.CreateObject("Hidden", &root).AddComponent<InterfaceRect>().Object().SetActive(false);
    Mover& mover = scene.CreateObject("Mover").AddComponent<Mover>();
    scene.Step(0.016f);
    EXPECT_EQ(Names(canvas), (std::vector<std::string>{"Canvas", "Small", "Panel", "Label"}));
    const InterfaceRect& laidOut = *label.GetComponent<InterfaceRect>();
    EXPECT_EQ(laidOut.Size(), glm::vec2(80, 60));

    mover.Target = &panel;
    mover.NewParent = &root;
    scene.Step(0.016f);
    // Panel is now Small's sibling instead of its child, but it still comes after it, so the order
    // reads the same; the label's size is what shows the move.
    EXPECT_EQ(Names(canvas), (std::vector<std::string>{"Canvas", "Small", "Panel", "Label"}));
    // The label's parent now fills the 720 x 1280 canvas: 720 - 20 by 1280 - 40.
    EXPECT_EQ(laidOut.Size(), glm::vec2(700, 1240));
    const std::array<glm::vec3, 4> corners = laidOut.WorldCorners();
    EXPECT_EQ(corners[0], glm::vec3(10, 20, 0));
    EXPECT_EQ(corners[2], glm::vec3(710, 1260, 0));

    const InterfaceElement& drawn = canvas.Elements()[2];
    EXPECT_EQ(drawn.Image, panel.GetComponent<ImageWidget>());
    EXPECT_EQ(drawn.Text, nullptr);
    EXPECT_EQ(canvas.Elements()[3].Text, label.GetComponent<TextWidget>());
}

// A notch or a system bar takes the screen's edges: a stretched panel fills only the safe area,
// in pixels and seen through a camera alike, and the scale follows the safe area's size.
TEST(InterfaceCanvas, AScreenCanvasLaysOutInsideTheSafeArea) {
    struct Case {
        const char* name;
        bool throughCamera;
    };
    for (const Case& c : {Case{"in pixels", false}, Case{"through a camera", true}}) {
        SCOPED_TRACE(c.name);
        World world;
        Scene& scene = world.GetScene();
        // The insets run top, right, bottom, left: 400 - 30 - 10 leaves a width of 360, and 900 -
        // 50 - 34 a height of 816.
        scene.GetScreen() = {400, 900, {50, 10, 34, 30}};
        GameObject& root = scene.CreateObject("Canvas");
        InterfaceCanvas& canvas = root.AddComponent<InterfaceCanvas>();
        canvas.ReferenceSize = {720, 1280};
        Camera* camera = nullptr;
        if (c.throughCamera) {
            GameObject& eye = scene.CreateObject("Eye");
            eye.SetPosition({3, 4, 10});
            camera = &eye.AddComponent<Camera>();
            camera->Orthographic = true;
            canvas.EventCamera = camera;
        }
        GameObject& panel = scene.CreateObject("Panel", &root);
        const InterfaceRect& rect = Stretched(panel, {0, 0});
        scene.Step(0.016f);

        // The smaller ratio is used: 360 / 720 = 0.5 against 816 / 1280 = 0.6375.
        EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 360.0f / 720.0f) << "the safe width decides";
        EXPECT_FLOAT_EQ(rect.Size().x, 720.0f);
        const std::array<glm::vec3, 4> corners = rect.WorldCorners();
        glm::vec3 low = corners[0], high = corners[2];
        // Without a camera the world corners are already pixels; with one they have to be
        // projected before they can be compared.
        if (camera) {
            low = camera->WorldToScreenPoint(low);
            high = camera->WorldToScreenPoint(high);
        }
        EXPECT_NEAR(low.x, 30.0f, 0.01f);
        EXPECT_NEAR(low.y, 34.0f, 0.01f);
        EXPECT_NEAR(high.x, 390.0f, 0.01f);
        EXPECT_NEAR(high.y, 850.0f, 0.01f);
    }
}

TEST(ScreenInfo, InsetsThatMeetLeaveAPixel) {
    EXPECT_EQ(ScreenInfo(100, 50, {0, 0, 0, 0}).SafeArea().Width, 100);
    // Left 60 and right 70 exceed the width of 100, and top 40 and bottom 20 the height of 50.
    // Each size is held at 1, while the origin stays at the left and bottom insets.
    const ScreenArea area = ScreenInfo(100, 50, {40, 70, 20, 60}).SafeArea();
    EXPECT_EQ(area.X, 60);
    EXPECT_EQ(area.Width, 1);
    EXPECT_EQ(area.Y, 20);
    EXPECT_EQ(area.Height, 1);
}
