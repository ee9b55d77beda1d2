/*
 * Checks that slider and fill values are clamped to the range from zero to one, and that
 * instantiating a detached panel carries over its widgets' fields. A slider pushes its value into
 * the image it refers to, so both tests look at the pair together: once on live objects, once
 * after a copy.
 */
#include <gtest/gtest.h>

#include "platform/interface/ButtonWidget.h"
#include "platform/interface/ImageWidget.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/interface/SliderWidget.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

using namespace engine;

TEST(InterfaceWidgets, FillAmountAndSliderValueStayWithinZeroAndOne) {
    World world;
    Scene& scene = world.GetScene();
    GameObject& bar = scene.CreateObject("Slider");
    GameObject& fillObject = scene.CreateObject("Fill", &bar);
    ImageWidget& fill = fillObject.AddComponent<ImageWidget>();
    SliderWidget& slider = bar.AddComponent<SliderWidget>();
    // The reference has to be set before SetValue for the image to receive the value.
    slider.Fill = &fill;

    // Each pair is the value given and the value expected back: -0.2 becomes 0 and 1.7 becomes 1,
    // while values inside the range pass unchanged.
    const float cases[][2] = {
        {0.5f, 0.5f}, {-0.2f, 0.0f}, {1.7f, 1.0f}, {59.0f / 120.0f, 59.0f / 120.0f}};
    for (const auto& [given, shown] : cases) {
        slider.SetValue(given);
        EXPECT_FLOAT_EQ(slider.Value(), shown) << given;
        EXPECT_FLOAT_EQ(fill.FillAmount(), shown) << "the fill image shows the value";
        // The image is also set directly, which shows that it clamps by itself and does not rely
        // on the slider.
        fill.SetFillAmount(given);
        EXPECT_FLOAT_EQ(fill.FillAmount(), shown);
    }
}

// Panels are copied from templates: the copies keep the widgets' stored fields and their
// references inside the panel, but not press handlers, which are added by code.
TEST(InterfaceWidgets, TemplateCopiesKeepWidgetFields) {
    World world;
    Scene& scene = world.GetScene();
    auto tmpl = GameObject::CreateDetached("Panel");
    InterfaceRect& rect = tmpl->AddComponent<InterfaceRect>();
    rect.SetAnchors({0, 0}, {1, 0.5f});
    rect.SetPivot({0.25f, 0});
    rect.SetPosition({3, 4});
    rect.SetSizeDelta({-10, 20});
    rect.CatchesPointer = true;
    ButtonWidget& button = tmpl->AddComponent<ButtonWidget>();
    button.Pressable = false;
    // Added so that the handler count of zero on the copy proves that handlers are dropped.
    button.AddPressHandler([] {});
    TextWidget& text = tmpl->AddComponent<TextWidget>();
    text.Text = "<color=#FF0000>LOADING</color>";
    text.FontSize = 40;
    text.Align = TextAlign::Left;
    text.VerticalAlign = TextVerticalAlign::Bottom;
    // The image sits on a child while the slider sits on the panel, so the reference crosses
    // objects within the copied tree.
    GameObject& fillObject = tmpl->CreateChild("Fill");
    ImageWidget& fill = fillObject.AddComponent<ImageWidget>();
    fill.Colour = {0, 1, 0, 0.5f};
    fill.Picture = "Pictures/Bar";
    SliderWidget& slider = tmpl->AddComponent<SliderWidget>();
    slider.Fill = &fill;
    slider.SetValue(0.25f);

    GameObject& copy = scene.Instantiate(*tmpl);
    const InterfaceRect& r = *copy.GetComponent<InterfaceRect>();
    EXPECT_EQ(r.AnchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(r.AnchorMax(), glm::vec2(1, 0.5f));
    EXPECT_EQ(r.Pivot(), glm::vec2(0.25f, 0));
    EXPECT_EQ(r.Position(), glm::vec2(3, 4));
    EXPECT_EQ(r.SizeDelta(), glm::vec2(-10, 20));
    EXPECT_TRUE(r.CatchesPointer);
    EXPECT_FALSE(copy.GetComponent<ButtonWidget>()->Pressable);
    EXPECT_EQ(copy.GetComponent<ButtonWidget>()->PressHandlerCount(), 0);
    const TextWidget& t = *copy.GetComponent<TextWidget>();
    // The visible text has its tags removed, so this also needs the rich text flag to be on in the
    // copy.
    EXPECT_EQ(t.Visible(), "LOADING");
    EXPECT_EQ(t.FontSize, 40.0f);
    EXPECT_EQ(t.Align, TextAlign::Left);
    EXPECT_EQ(t.VerticalAlign, TextVerticalAlign::Bottom);
    const SliderWidget& s = *copy.GetComponent<SliderWidget>();
    ImageWidget* copiedFill = copy.Find("Fill")->GetComponent<ImageWidget>();
    // The reference must lead to the copy's own child; pointing at the template's image would make
    // the copied slider drive the wrong object.
    EXPECT_EQ(s.Fill.Get(), copiedFill);
    EXPECT_EQ(s.Value(), 0.25f);
    // SetValue ran on the template, so the copied image already carries the amount without another
    // call.
    EXPECT_EQ(copiedFill->FillAmount(), 0.25f);
    EXPECT_EQ(copiedFill->Colour, glm::vec4(0, 1, 0, 0.5f));
    EXPECT_EQ(copiedFill->Picture, "Pictures/Bar");
}
