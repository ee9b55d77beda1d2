/*
 * Loads interface trees from JSON text into a scene and checks that they behave like trees built
 * in code. The first test steps a frame, taps the loaded button through the input, then reads back
 * links, enum values and layout. The second feeds a bad value and expects an error that explains
 * it and a scene without new objects.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentError.h"
#include "platform/content/ContentLoader.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/interface/ButtonWidget.h"
#include "platform/interface/ImageWidget.h"
#include "platform/interface/InterfaceCanvas.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/interface/SliderWidget.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

// Links such as the canvas's camera and the slider's fill are slash-separated paths from the root
// object. The slider names a fill that comes after it in the text, so links have to work forwards
// too. Renaming an object here means changing the paths in this text and in the Find calls below.
constexpr const char* kInterface = R"({"objects": [
  {"name": "UIRoot", "children": [
    {"name": "UICamera", "components": [
      {"kind": "Camera", "Orthographic": true, "OrthographicSize": 640}]},
    {"name": "Root", "components": [
      {"kind": "InterfaceRect"},
      {"kind": "InterfaceCanvas", "Camera": "UIRoot/UICamera", "SortOrder": 2}],
     "children": [
      {"name": "Buy", "components": [
        {"kind": "InterfaceRect", "AnchorMin": [1, 0], "AnchorMax": [1, 0], "Pivot": [1, 0],
         "Position": [-20, 20], "Size": [200, 100], "CatchesPointer": true},
        {"kind": "ImageWidget", "Colour": "#3080FF", "Picture": "Pictures/Button"},
        {"kind": "ButtonWidget", "Pressable": true}],
       "children": [
        {"name": "Text", "components": [
          {"kind": "InterfaceRect", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "Size": [0, 0]},
          {"kind": "TextWidget", "Text": "<color=#FF0000>1.0K</color> coins", "FontSize": 28,
           "Align": "Right", "VerticalAlign": "Top"}]}]},
      {"name": "Slider", "components": [
        {"kind": "InterfaceRect"},
        {"kind": "SliderWidget", "Value": 0.5, "Fill": "UIRoot/Root/Slider/Fill"}],
       "children": [
        {"name": "Fill", "components": [{"kind": "InterfaceRect"}, {"kind": "ImageWidget"}]}]}
    ]}
  ]}
]})";

} // namespace

TEST(InterfaceContent, AnInterfaceLoadsFromContentAndTakesPresses) {
    World world;
    Scene& scene = world.GetScene();
    ContentLoader::LoadSceneText(scene, kInterface, "ui.json");
    scene.Step(0.016f);

    // Anchor and pivot are both the lower-right corner, so position -20, 20 and size 200 x 100
    // cover 500 to 700 across and 20 to 120 up; the tap at 690, 30 falls inside.
    GameObject& buy = *scene.Find("UIRoot/Root/Buy");
    ButtonWidget& button = *buy.GetComponent<ButtonWidget>();
    int presses = 0;
    button.AddPressHandler([&] { ++presses; });
    // The button stands 20 pixels in from the lower-right corner of the 720 x 1280 screen.
    scene.GetInput().PointerDown({720 - 30, 30});
    scene.Step(0.016f);
    scene.GetInput().PointerUp();
    scene.Step(0.016f);
    EXPECT_EQ(presses, 1);

    const InterfaceCanvas& canvas = *scene.Find("UIRoot/Root")->GetComponent<InterfaceCanvas>();
    EXPECT_EQ(canvas.EventCamera.Get(), scene.Find("UIRoot/UICamera")->GetComponent<Camera>());
    EXPECT_EQ(canvas.SortOrder, 2);
    const TextWidget& text = *scene.Find("UIRoot/Root/Buy/Text")->GetComponent<TextWidget>();
    // The colour tag is markup and is left out of what Visible returns.
    EXPECT_EQ(text.Visible(), "1.0K coins");
    EXPECT_EQ(text.Align, TextAlign::Right);
    EXPECT_EQ(text.VerticalAlign, TextVerticalAlign::Top);
    EXPECT_EQ(text.FontSize, 28.0f);
    const auto corners = text.Object().GetComponent<InterfaceRect>()->WorldCorners();
    const auto buyCorners = buy.GetComponent<InterfaceRect>()->WorldCorners();
    EXPECT_NEAR(corners[0].x, buyCorners[0].x, 1e-3f) << "the label fills its button";
    EXPECT_NEAR(corners[2].y, buyCorners[2].y, 1e-3f);
    EXPECT_EQ(buy.GetComponent<ImageWidget>()->Picture, "Pictures/Button");
    // No code here sets the slider, so its loaded value of 0.5 has to have reached the fill image
    // through the path.
    EXPECT_EQ(scene.Find("UIRoot/Root/Slider/Fill")->GetComponent<ImageWidget>()->FillAmount(),
              0.5f)
        << "the slider shows its loaded value";
}

TEST(InterfaceContent, BadWidgetFieldsNameTheFieldAndWhatWasExpected) {
    World world;
    Scene& scene = world.GetScene();
    try {
        ContentLoader::LoadSceneText(scene, R"({"objects": [{"name": "Label", "components": [
            {"kind": "TextWidget", "Align": "Middle"}]}]})",
                                     "ui.json");
        // FAIL returns from the test, so a load that does not throw stops here.
        FAIL() << "loaded";
    } catch (const ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("ui.json"), std::string::npos) << message;
        EXPECT_NE(message.find("Align"), std::string::npos) << message;
        EXPECT_NE(message.find("Left, Center, Right"), std::string::npos) << message;
    }
    // The failed load leaves no root object behind, not even Label, which was well formed apart
    // from one field of its component.
    EXPECT_EQ(scene.RootCount(), 0);
}
