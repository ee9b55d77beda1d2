/*
 * Builds by hand the smallest scene the tutorial panel needs: a main camera, an interface root
 * with its own camera and canvas, two counting buttons, then the panel itself on the loaded
 * templates. Tests send presses in screen pixels, which Centre and ScreenOf work out through the
 * interface camera, and read the result from the press counters or PressCaught.
 */
#include "helpers/TutorialPanelWorld.h"

#include <filesystem>

#include "app/common/GameKinds.h"
#include "core/EvtDispatcher.h"
#include "helpers/UiProbe.h"
#include "platform/content/ContentLoader.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/interface/InterfaceCanvas.h"
#include "platform/interface/InterfaceEvents.h"
#include "platform/interface/InterfaceRect.h"

using engine::GameObject;
using engine::InterfaceRect;

TutorialPanelWorld::TutorialPanelWorld() {
    RegisterGameKinds();
    // The dispatcher is shared by the whole process, so listeners left by an earlier test would
    // hear this one's events; the destructor clears them again.
    EvtDispatcher::RemoveAllListener();
    engine::ContentLoader(std::filesystem::path(TIDETOWN_SOURCE_DIR) / "content")
        .LoadTemplates(scene);
    scene.GetScreen() = {720, 1280};

    camera = &scene.CreateObject("Main Camera");
    camera->SetPosition({0, 10, 0});
    camera->SetEulerAngles({-90, 0, 0});
    camera->AddComponent<engine::Camera>().IsMain = true;

    // As the game's interface root: the canvas stands in front of its own orthographic camera.
    GameObject& holder = scene.CreateObject("UIRoot");
    GameObject& uiCamera = holder.CreateChild("UICamera");
    uiCamera.SetPosition({0, 0, 10});
    engine::Camera& lens = uiCamera.AddComponent<engine::Camera>();
    lens.Orthographic = true;
    lens.Depth = 1;
    GameObject& root = holder.CreateChild("Root");
    root.AddComponent<InterfaceRect>();
    engine::InterfaceCanvas& canvas = root.AddComponent<engine::InterfaceCanvas>();
    canvas.EventCamera = &lens;
    canvas.PlaneDistance = 5.0f;
    // The root is handed to UiProbe before AddTutorial below opens the panel through it.
    UiProbe::AddRoot(holder);

    GameObject& hud = root.CreateChild("Hud");
    InterfaceRect& hudRect = hud.AddComponent<InterfaceRect>();
    // Anchors at opposite corners with no size delta make the rect fill its parent.
    hudRect.SetAnchors({0, 0}, {1, 1});
    hudRect.SetSizeDelta({0, 0});
    buy = &AddButton(hud, "Buy", {-150, -400}, buyPresses);
    GameObject& label = buy->CreateChild("Label");
    InterfaceRect& labelRect = label.AddComponent<InterfaceRect>();
    labelRect.SetSizeDelta({300, 60});
    labelRect.SetPosition({100, 0}); // sticks out 100 beyond the button's right edge
    // With centres 300 apart and widths of 200, the two button rects leave a gap of 100.
    other = &AddButton(hud, "Other", {150, -400}, otherPresses);

    panel = &UiProbe::AddTutorial();
    Step();
}

TutorialPanelWorld::~TutorialPanelWorld() {
    EvtDispatcher::RemoveAllListener();
}

// The press handler keeps a reference to the counter, so pass a member of the fixture, not a local
// variable of the caller.
GameObject& TutorialPanelWorld::AddButton(GameObject& parent, const char* name, glm::vec2 position,
                                          int& presses) {
    GameObject& button = parent.CreateChild(name);
    InterfaceRect& rect = button.AddComponent<InterfaceRect>();
    rect.SetSizeDelta({200, 100});
    rect.SetPosition(position);
    rect.CatchesPointer = true;
    button.AddComponent<engine::ButtonWidget>().AddPressHandler([&presses] { ++presses; });
    return button;
}

void TutorialPanelWorld::Step(float dt, int frames) {
    for (int i = 0; i < frames; ++i)
        scene.Step(dt);
}

void TutorialPanelWorld::Tap(glm::vec2 screen) {
    scene.GetInput().PointerDown(screen);
    Step();
    scene.GetInput().PointerUp(screen);
    Step();
}

glm::vec2 TutorialPanelWorld::Centre(const GameObject& element) const {
    const auto corners = element.GetComponent<InterfaceRect>()->WorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the middle: (0, 0) and (200,
    // 100) give (100, 50).
    return ScreenOf((corners[0] + corners[2]) * 0.5f);
}

glm::vec2 TutorialPanelWorld::ScreenOf(glm::vec3 onInterface) const {
    return glm::vec2(UiProbe::Camera().WorldToScreenPoint(onInterface));
}

bool TutorialPanelWorld::PressCaught(glm::vec2 screen) {
    scene.GetInput().PointerDown(screen);
    Step();
    // Asked after a frame with the finger still down, while the press is current. Lifting it
    // afterwards leaves no held finger for the next call, but makes this a full tap, so a button
    // at the point can count it.
    const bool caught = scene.GetInterface().PointerBelongsToInterface();
    scene.GetInput().PointerUp(screen);
    Step();
    return caught;
}
