/*
 * Drives the camera control with simulated touches on a test map and checks who gets each one: a
 * waiting house, a block, the trash, the interface, the banner or the view itself. Finger
 * positions are projected from world points through the current camera, so a test that moves the
 * camera has to compute them afterwards. A drag switches camera panning off until release, and a
 * tap on open ground starts a short boost announced by an event. Tests that reuse a slot remove
 * the house and run a frame before placing the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "core/Const.h"
#include "core/DataContral.h"
#include "core/EvtDispatcher.h"
#include "helpers/TestMapWorld.h"
#include "helpers/UiProbe.h"
#include "platform/ads/AdsService.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/interface/ButtonWidget.h"
#include "platform/interface/InterfaceRect.h"
#include "tutorial/TutorialManager.h"
#include "ui/MainPanel.h"
#include "ui/WorldCanvas.h"

using engine::GameObject;

namespace {

// Counts OnAccelerate announcements while it lives.
class AccelerateCount {
public:
    // The callback captures this, so the listener must be removed before the object goes; the
    // destructor does so with the same stored listener. Taps made before construction are not
    // counted.
    AccelerateCount() : listener_(EvtListener::Keyed(this, [this](const EvtArgs&) { ++Count; })) {
        EvtDispatcher::AddListener(Events::OnAccelerate, listener_);
    }
    ~AccelerateCount() { EvtDispatcher::RemoveListener(Events::OnAccelerate, listener_); }
    int Count = 0;

private:
    EvtListener listener_;
};

// Gives each test its own map, plus helpers that turn map objects into screen points. The
// accessors read CameraControl::Inst on every call, so they hold no pointer from an earlier map.
class CameraControlOnTheMap : public testing::Test {
protected:
    CameraControl& Control() { return *CameraControl::Inst; }
    engine::TouchCamera& Touch() { return *CameraControl::Inst->mobileTouch; }
    GameObject& CameraObject() { return CameraControl::Inst->Object(); }

    // Where the finger touches a house: the middle of its hit box.
    glm::vec2 On(const BaseHouse& house) {
        return world.ScreenOf(house.Object().Position() + glm::vec3(0.0f, 0.3f, 0.0f));
    }
    glm::vec2 On(BaseBlock& block) { return world.ScreenOf(block.Object().Position()); }
    glm::vec2 OpenGround() { return world.ScreenOf(world.Scene().Find("Map/Cube")->Position()); }
    glm::vec2 OnTrash() { return world.ScreenOf(Control().Trash->Position()); }
    // The checked lookup throws on an index outside the slot list instead of reading past it.
    BirthPlace& Slot(int index) { return *GameContral::Inst->birthPlaces.at(index); }

    TestMapWorld world;
};

// A camera the drag tests stand the main camera at.
struct CameraCase {
    const char* Name;
    bool Orthographic;
    glm::vec3 Position;
    glm::vec3 Angles;
};

} // namespace

TEST_F(CameraControlOnTheMap, PicksUpOnlyAHouseWaitingOnASlot) {
    BaseBlock& plot = world.Block(0, "B1_1");
    BaseHouse& standing = world.Put(plot, 2);
    BaseHouse& waiting = world.PutOnSlot(0, 1);

    // The position is copied, so the later comparison sees whether the view has moved since the
    // press.
    const glm::vec3 cameraAt = CameraObject().Position();
    world.Down(On(standing));
    world.MoveTo(On(standing) + glm::vec2(0.0f, 120.0f));
    EXPECT_FALSE(Control().IsSelect);
    EXPECT_TRUE(Control().CanMove);
    EXPECT_EQ(plot.currentHouse.Get(), &standing);
    EXPECT_NE(CameraObject().Position(), cameraAt) << "a touch on a placed house pans the view";
    world.Up();

    // A waiting house is taken on the press itself, before any movement: it leaves its slot at
    // once and both the control's own flag and the touch camera are switched off. The release must
    // undo all of that, or the view would stay locked.
    world.Down(On(waiting));
    EXPECT_TRUE(Control().IsSelect);
    EXPECT_EQ(Control().TargetGear.Get(), &waiting);
    EXPECT_FALSE(Control().CanMove);
    EXPECT_FALSE(Touch().Enabled());
    EXPECT_EQ(Slot(0).CurrentGear(), nullptr) << "the house left its slot";
    world.Up();
    EXPECT_FALSE(Control().IsSelect);
    EXPECT_EQ(Control().TargetGear.Get(), nullptr);
    EXPECT_TRUE(Control().CanMove);
    EXPECT_TRUE(Touch().Enabled());
}

// A tall house of the island nearer the camera can stand in front of the deck on the screen:
// a house on a block is never picked up, so it does not keep the finger from the one behind it.
TEST_F(CameraControlOnTheMap, AHouseOnABlockInFrontOfAWaitingHouseDoesNotHideIt) {
    BaseHouse& standing = world.Put(world.Block(0, "B1_1"), 2);
    BaseHouse& waiting = world.PutOnSlot(0, 1);
    const glm::vec3 eye = CameraObject().Position();
    const glm::vec3 target = waiting.Object().Position() + glm::vec3(0.0f, 0.3f, 0.0f);
    // Puts the middle of the standing house's hit box halfway along the line from the eye to the
    // waiting house. With the eye at height 10 and the target at 0.3, halfway is 5.15, so the
    // house itself goes to 4.85 and its middle, 0.3 higher, lands on the line.
    standing.Object().SetPosition(eye + (target - eye) * 0.5f - glm::vec3(0.0f, 0.3f, 0.0f));
    world.Down(On(waiting));
    // Confirms the setup: the plain nearest-hit query does return the standing house, so picking
    // the waiting one proves that the pick looks past it.
    const GameObject* nearest = Control().GetRaycastHit(Const::House);
    ASSERT_TRUE(nearest && nearest->GetComponentInParent<BaseHouse>() == &standing)
        << "the standing house is the nearest under the finger";
    EXPECT_TRUE(Control().IsSelect);
    EXPECT_EQ(Control().TargetGear.Get(), &waiting);
    world.Up();
}

TEST_F(CameraControlOnTheMap, ADraggedHouseRidesThreeUnitsUpOnTheRayUnderTheFinger) {
    const std::vector<CameraCase> cases = {
        {"perspective, tilted", false, {0.0f, 11.1f, 9.5f}, {-50.0f, 0.0f, 0.0f}},
        {"orthographic, tilted", true, {0.0f, 11.1f, 9.5f}, {-50.0f, 0.0f, 0.0f}},
        {"orthographic, straight down", true, {0.0f, 15.0f, 1.0f}, {-90.0f, 0.0f, 0.0f}},
    };
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The camera is set up before the house is touched, since both the press and the drag
        // point are projected through it. OrthographicSize is set for the perspective case too,
        // where the projection does not use it.
        engine::Camera& camera = *Control().Cam;
        camera.Orthographic = c.Orthographic;
        camera.OrthographicSize = 6.0f;
        CameraObject().SetPosition(c.Position);
        CameraObject().SetEulerAngles(c.Angles);
        BaseHouse& house = world.PutOnSlot(1, 1);

        world.Down(On(house));
        // This point lies on the ground at height 0. The finger is placed over its projection, and
        // the house must then appear higher up on that same ray.
        const glm::vec3 plane(-1.3f, 0.0f, -1.4f); // over a plot for sale
        const glm::vec2 finger = world.ScreenOf(plane);
        world.MoveTo(finger);
        const glm::vec3 at = house.Object().Position();
        EXPECT_NEAR(at.y, CameraControl::DragHeight, 1e-4f);
        EXPECT_LT(glm::distance(world.ScreenOf(at), finger), 0.5f) << "on the ray under the finger";
        // oldPos holds the ground point under the finger, not the lifted position of the house.
        EXPECT_LT(glm::distance(Control().oldPos, plane), 1e-3f);
        // Looking straight down without perspective, the rays are vertical, so lifting changes
        // only the height: (-1.3, 0, -1.4) becomes (-1.3, 3, -1.4). A tilted ray would also shift
        // the house sideways.
        if (c.Angles.x == -90.0f) {
            EXPECT_LT(glm::distance(at, plane + glm::vec3(0.0f, 3.0f, 0.0f)), 1e-4f);
        }
        world.Up();
        // The plot is for sale and refuses the house, so it flies back. The wait outlasts that
        // flight by 0.05 s before the slot is checked.
        world.Run(Const::BackTime + 0.05f);
        EXPECT_EQ(Slot(1).CurrentGear(), &house);
        GameContral::Inst->DestroyGrea(house);
        world.Run(TestMapWorld::Frame);
    }
}

TEST_F(CameraControlOnTheMap, ACameraWithNoPointAtDragHeightOnItsRayLeavesTheHouseWhereItWas) {
    // Each camera stands at the height of the drag plane's top face, so its rays meet the plane's
    // edge and the lift has nothing to divide by.
    const std::vector<CameraCase> cases = {
        {"perspective, level with the plane looking along it", false, {0.0f, 0.0f, 150.0f}, {}},
        {"orthographic, looking along the plane", true, {0.0f, 0.0f, 150.0f}, {}},
    };
    engine::Camera& camera = *Control().Cam;
    // Copies of the starting view, needed because each case turns the camera away and later has to
    // pick the drag up again from a view that works.
    const glm::vec3 goodPosition = CameraObject().Position();
    const glm::vec3 goodAngles = CameraObject().EulerAngles();
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(c.Name);
        camera.Orthographic = false;
        CameraObject().SetPosition(goodPosition);
        CameraObject().SetEulerAngles(goodAngles);
        BaseHouse& house = world.PutOnSlot(1, 1);
        world.Down(On(house));
        const glm::vec3 plane(-1.3f, 0.0f, -1.4f);
        // A normal move first, so that lastGood is a lifted position that the failing rays could
        // visibly disturb.
        world.MoveTo(world.ScreenOf(plane));
        const glm::vec3 lastGood = house.Object().Position();

        camera.Orthographic = c.Orthographic;
        camera.OrthographicSize = 6.0f;
        CameraObject().SetPosition(c.Position);
        CameraObject().SetEulerAngles(c.Angles);
        // A point 10 units ahead along the view. With no rotation the camera at (0, 0, 150) looks
        // down negative z, which gives (0, 0, 140), at the same height as the camera.
        const glm::vec3 ahead =
            c.Position + CameraObject().TransformDirection({0.0f, 0.0f, -10.0f});
        world.MoveTo(world.ScreenOf(ahead));
        // Only a hundredth of a pixel from the last point, so a ray that is almost level gets
        // tried as well as the first one.
        world.MoveTo(world.ScreenOf(ahead) - glm::vec2(0.0f, 0.01f));
        EXPECT_EQ(house.Object().Position(), lastGood);

        // The finger is still down here. Restoring the view and moving on shows that the bad rays
        // neither ended the drag nor left a broken position behind.
        camera.Orthographic = false;
        CameraObject().SetPosition(goodPosition);
        CameraObject().SetEulerAngles(goodAngles);
        world.MoveTo(world.ScreenOf(plane + glm::vec3(1.0f, 0.0f, 0.0f)));
        EXPECT_NEAR(house.Object().Position().y, CameraControl::DragHeight, 1e-4f)
            << "the drag goes on once the camera looks down again";
        world.Up();
        world.Run(Const::BackTime + 0.05f);
        GameContral::Inst->DestroyGrea(house);
        world.Run(TestMapWorld::Frame);
    }
}

TEST_F(CameraControlOnTheMap, AReleasedHouseSettlesOnAnAcceptingBlockOrFliesBack) {
    BaseBlock& plot = world.Block(0, "B1_1");
    // The drop points are projected once, before any drag. They stay valid for the whole loop
    // because dragging a house does not pan the view.
    const std::vector<std::pair<std::string, glm::vec2>> drops = {
        {"an open empty plot", On(plot)},
        {"a plot for sale", On(world.Block(0, "B0_0"))},
        {"open ground", OpenGround()},
        {"the trash target", OnTrash()},
    };
    for (const auto& [name, drop] : drops) {
        SCOPED_TRACE(name);
        // The expected outcome hangs on this exact text, so renaming the first entry of the table
        // without changing this line would turn its expectations round.
        const bool accepting = name == "an open empty plot";
        BaseHouse& house = world.PutOnSlot(0, 1);
        world.Down(On(house));
        world.MoveTo(drop);
        world.MoveTo(drop);
        // The preview must already show during the drag whether the block would accept the house.
        // The pointer is used again after the release, which works because the house is destroyed
        // only at the end of the pass.
        const GameObject* preview = house.Preview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->ActiveInHierarchy(), accepting);
        world.Up();
        // Settling on a block and flying back take different times, so the wait follows the
        // expected outcome, with 0.05 s to spare.
        world.Run(accepting ? Const::MoveTime + 0.05f : Const::BackTime + 0.05f);
        EXPECT_FALSE(preview->ActiveInHierarchy());
        if (accepting) {
            EXPECT_EQ(plot.currentHouse.Get(), &house);
            EXPECT_EQ(house.Object().Position(), plot.Object().Position());
            EXPECT_EQ(Slot(0).CurrentGear(), nullptr);
        } else {
            // A refused house must be back in its slot's record as well as at its position, and
            // must keep no link to the block it hovered over.
            EXPECT_EQ(Slot(0).CurrentGear(), &house);
            EXPECT_EQ(house.Object().Position(), Slot(0).Object().Position());
            EXPECT_EQ(house.CurrentBlock.Get(), nullptr);
        }
        GameContral::Inst->DestroyGrea(house); // the next drop starts from an empty map
        world.Run(TestMapWorld::Frame);
    }
}

TEST_F(CameraControlOnTheMap, ATouchOnTheTrashKeepsTheViewStillUntilTheFingerLifts) {
    const glm::vec3 cameraAt = CameraObject().Position();
    world.Down(OnTrash());
    EXPECT_FALSE(Touch().Enabled());
    EXPECT_FALSE(Control().CanMove);
    // Two long moves that would pan the view if the press on the trash had not locked it.
    world.MoveTo(OnTrash() + glm::vec2(-200.0f, 300.0f));
    world.MoveTo(OnTrash() + glm::vec2(-300.0f, 500.0f));
    EXPECT_EQ(CameraObject().Position(), cameraAt);
    world.Up();
    EXPECT_TRUE(Touch().Enabled());
    EXPECT_TRUE(Control().CanMove);

    // While the first-start tutorial runs, it switches the camera back on itself.
    TutorialManager::hasShow = true;
    world.Down(OnTrash());
    world.Up();
    TutorialManager::hasShow = false;
    EXPECT_FALSE(Touch().Enabled());
    EXPECT_FALSE(Control().CanMove);
}

TEST_F(CameraControlOnTheMap, ATapOnABlockIsTheBlocksAndATapBesideThemBoosts) {
    AccelerateCount accelerations;
    BaseBlock& forSale = world.Block(0, "B0_0");
    // The block must start locked, or finding it unlocked after the tap would prove nothing.
    ASSERT_EQ(forSale.State, BlockState::Lock);
    world.Tap(On(forSale));
    EXPECT_EQ(forSale.State, BlockState::UnLock);
    EXPECT_EQ(accelerations.Count, 0);
    EXPECT_FALSE(Control().HasBuff);

    world.Tap(OpenGround());
    EXPECT_EQ(accelerations.Count, 1);
    EXPECT_TRUE(Control().HasBuff);
    world.Tap(OpenGround()); // reported as a double tap, handled alike
    EXPECT_EQ(accelerations.Count, 2);
    // The boost runs out about 0.1 s after the latest tap, so 0.12 s is just enough for it to end.
    world.Run(0.12f);
    EXPECT_FALSE(Control().HasBuff);
}

// Counting from the first release, the three frames end at 0.03 s, the new press at 0.04 s and the
// second release at 0.05 s. Nine more frames reach 0.14 s. The first tap's boost would have ended
// near 0.10 s, so staying on past that point shows that the second tap renewed it and that the
// first one's end did not cut it short.
TEST_F(CameraControlOnTheMap, TwoTapsFiftyMillisecondsApartKeepTheBoostOnWithoutAGap) {
    engine::Scene& scene = world.Scene();
    constexpr float dt = 0.01f;
    const auto frame = [&] { scene.Step(dt); };
    scene.GetInput().PointerDown(OpenGround());
    frame();
    scene.GetInput().PointerUp();
    frame(); // the first tap
    std::vector<bool> boosted;
    for (int i = 0; i < 3; ++i) {
        frame();
        boosted.push_back(Control().HasBuff);
    }
    scene.GetInput().PointerDown(OpenGround());
    frame();
    boosted.push_back(Control().HasBuff);
    scene.GetInput().PointerUp();
    frame(); // the second, 0.05 s after the first
    boosted.push_back(Control().HasBuff);
    for (int i = 0; i < 9; ++i) {
        frame();
        boosted.push_back(Control().HasBuff);
    }
    // Comparing the whole list, 14 frames long, makes a failure print which frame lost the boost.
    EXPECT_EQ(boosted, std::vector<bool>(boosted.size(), true))
        << "on until 0.09 s after the second";
    // Two frames rather than one, which carries the check from 0.09 s past the limit to 0.11 s and
    // avoids testing right on it.
    frame();
    frame();
    EXPECT_FALSE(Control().HasBuff) << "off 0.11 s after the second";
}

// Covers a button on a screen overlay and one on a sign in the world. The sign is 100 units wide
// at scale 0.01, so 1 world unit, and is turned to lie flat over the block for sale; its cross is
// anchored to the full sign and so fills it.
TEST_F(CameraControlOnTheMap, PressesOnTheInterfaceNeverReachIt) {
    engine::ContentLoader::LoadSceneText(world.Scene(), R"({"objects": [
        {"name": "Overlay", "components": [{"kind": "InterfaceRect"}, {"kind": "InterfaceCanvas"}],
         "children": [{"name": "Button", "components": [
            {"kind": "InterfaceRect", "AnchorMin": [0, 0], "AnchorMax": [0, 0], "Size": [160, 160],
             "CatchesPointer": true},
            {"kind": "ButtonWidget"}]}]},
        {"name": "Sign", "position": [-1, 0.05, 1], "rotation": [-90, 0, 0],
         "scale": [0.01, 0.01, 0.01],
         "components": [{"kind": "InterfaceRect", "Size": [100, 100]},
                        {"kind": "InterfaceCanvas", "Placement": "World"}],
         "children": [{"name": "Cross", "components": [
            {"kind": "InterfaceRect", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "Size": [0, 0],
             "CatchesPointer": true},
            {"kind": "ButtonWidget"}]}]}]})",
                                         "overlay");
    GameObject& button = *world.Scene().Find("Overlay/Button");
    int buttonPresses = 0;
    int crossPresses = 0;
    button.GetComponent<engine::ButtonWidget>()->AddPressHandler([&] { ++buttonPresses; });
    world.Scene().Find("Sign/Cross")->GetComponent<engine::ButtonWidget>()->AddPressHandler([&] {
        ++crossPresses;
    });
    // The button is anchored to one corner with a fixed size, so it can be moved over whichever
    // screen point the next step is going to press.
    auto& buttonRect = *button.GetComponent<engine::InterfaceRect>();
    AccelerateCount accelerations;

    BaseHouse& waiting = world.PutOnSlot(0, 1);
    buttonRect.SetPosition(On(waiting));
    // The button covers the waiting house, so the press must neither pick the house up nor switch
    // the touch camera off.
    world.Down(On(waiting));
    EXPECT_FALSE(Control().IsSelect);
    EXPECT_TRUE(Touch().Enabled());
    world.Up();
    EXPECT_EQ(buttonPresses, 1);
    EXPECT_EQ(Slot(0).CurrentGear(), &waiting);

    buttonRect.SetPosition(OpenGround());
    world.Tap(OpenGround());
    EXPECT_EQ(buttonPresses, 2);
    EXPECT_EQ(accelerations.Count, 0);
    EXPECT_FALSE(Control().HasBuff);

    BaseBlock& forSale = world.Block(0, "B0_0");
    // The block lies under the sign's cross. The cross gets the press and the block stays locked,
    // although the same tap without the sign would unlock it.
    world.Tap(On(forSale));
    EXPECT_EQ(crossPresses, 1);
    EXPECT_EQ(forSale.State, BlockState::Lock);
    EXPECT_EQ(accelerations.Count, 0);
}

TEST_F(CameraControlOnTheMap, ALiftAndANewPressInOneFrameEndTheOldDragFirst) {
    BaseHouse& first = world.PutOnSlot(0, 1);
    BaseHouse& second = world.PutOnSlot(1, 2);
    world.Down(On(first));
    world.MoveTo(OpenGround());
    engine::Input& input = world.Scene().GetInput();
    // Both events are queued before a single step, so the control sees the lift and the new press
    // in one frame. If it took the press first, the first house would be left hanging without a
    // release.
    input.PointerUp();
    input.PointerDown(On(second));
    world.Scene().Step(TestMapWorld::Frame);
    EXPECT_EQ(Control().TargetGear.Get(), &second);
    world.MoveTo(On(world.Block(0, "B1_1")));
    EXPECT_NEAR(second.Object().Position().y, CameraControl::DragHeight, 1e-4f);
    EXPECT_FALSE(Control().CanMove);
    world.Up();
    // One wait serves both houses: the first is flying back to its slot while the second settles
    // on the plot.
    world.Run(Const::BackTime + 0.05f);
    EXPECT_EQ(Slot(0).CurrentGear(), &first) << "the first flew back to its slot";
    EXPECT_EQ(world.Block(0, "B1_1").currentHouse.Get(), &second);
    EXPECT_TRUE(Touch().Enabled());
}

TEST_F(CameraControlOnTheMap, TapsOnTheMainPanelsButtonsPressThemAndNeverBoost) {
    AccelerateCount accelerations;
    // Enough money for the three upgrades, because a button that could not be paid for would leave
    // its level unchanged.
    UiProbe::SetMoney(100000.0f);
    const engine::Camera& interfaceCamera = UiProbe::Camera();
    GameObject& panel = UiProbe::Main().Object();
    // The two arrays are matched by index, so the level at each position must be the one its
    // button raises.
    const int* levels[] = {&DataContral::IncomeLV, &DataContral::SpeedLV, &DataContral::NumLV};
    const char* buttons[] = {"Buttom/Income", "Buttom/Speed", "Buttom/Num"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(buttons[i]);
        const auto corners =
            panel.Find(buttons[i])->GetComponent<engine::InterfaceRect>()->WorldCorners();
        const int before = *levels[i];
        // Corners 0 and 2 are opposite, so their average is the middle of the button. It goes
        // through the interface camera because the panel is not drawn by the map's camera.
        world.Tap(glm::vec2(interfaceCamera.WorldToScreenPoint((corners[0] + corners[2]) * 0.5f)));
        EXPECT_EQ(*levels[i], before + 1) << "the button took the press";
        EXPECT_EQ(accelerations.Count, 0);
        EXPECT_FALSE(Control().HasBuff);
    }
}

TEST_F(CameraControlOnTheMap, ATapOnTheBannerNeverBoosts) {
    AccelerateCount accelerations;
    const glm::vec2 banner(360.0f, 1270.0f); // the top edge, where the map's banner stands
    // The banner needs time to appear. The check that follows makes sure it really claims the
    // point, since otherwise the tap would be testing open ground.
    world.Run(1.0f);
    ASSERT_TRUE(world.Scene().GetAds().ClaimsPoint(banner));
    world.Tap(banner);
    EXPECT_EQ(accelerations.Count, 0);
    EXPECT_FALSE(Control().HasBuff);
}

TEST_F(CameraControlOnTheMap, APressOnTheCrossRemovesItsHouseBeforeAnyTouchCouldHideIt) {
    if (!WorldCanvas::Inst) // the real world canvas, wherever the map stands it
        world.Scene().Instantiate(*world.Scene().Templates().Find("Canvas/WorldCanvas"));
    AccelerateCount accelerations;
    BaseBlock& plot = world.Block(0, "B1_1");
    // A Ref rather than a plain reference, because the house is destroyed during the test and its
    // end has to be observable.
    const engine::Ref<BaseHouse> house(&world.Put(plot, 1));
    world.Tap(On(plot));
    world.Run(0.3f); // the cross pops up
    GameObject& cross = WorldCanvas::Inst->Destroy->Object();
    ASSERT_TRUE(cross.ActiveInHierarchy());

    const auto corners = cross.GetComponent<engine::InterfaceRect>()->WorldCorners();
    // The cross stands in the world, so its middle is projected with the map's camera, unlike the
    // main panel's buttons.
    world.Tap(world.ScreenOf((corners[0] + corners[2]) * 0.5f));
    EXPECT_FALSE(house) << "the cross took the press while it was still shown";
    EXPECT_EQ(plot.currentHouse.Get(), nullptr);
    EXPECT_FALSE(cross.ActiveInHierarchy());
    EXPECT_EQ(accelerations.Count, 0);
}
