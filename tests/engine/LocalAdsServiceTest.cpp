/*
 * Runs the local ads service through frame steps and checks the events, overlays and input
 * handling of rewarded, interstitial and banner ads. The fixture gives the service to the world
 * and keeps a pointer for inspecting it; tests create ads through the scene, as a game would, and
 * advance time with Wait. Requests such as Show take effect in a later step, so a test has to step
 * the scene before it looks at the outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdUnits.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/input/GestureService.h"
#include "platform/input/Input.h"
#include "platform/interface/ButtonWidget.h"
#include "platform/interface/InterfaceCanvas.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/scene/Scene.h"
#include "platform/time/GameClock.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

// Short enough that the load and reward times below are whole numbers of frames: 10 and 30.
constexpr float kFrame = 0.1f;

class LocalAdsServiceTest : public ::testing::Test {
protected:
    LocalAdsServiceTest() {
        auto local = std::make_unique<LocalAdsService>();
        // The pointer is taken before the move hands the service to the world; afterwards the
        // local variable is empty.
        ads = local.get();
        ads->LoadSeconds = 1.0f;
        ads->RewardSeconds = 3.0f;
        world.SetAds(std::move(local));
    }

    void Wait(float seconds) {
        // Repeated subtraction of 0.1 can leave a tiny remainder; the threshold keeps that from
        // costing an extra frame.
        for (float left = seconds; left > 1e-4f; left -= kFrame)
            scene.Step(kFrame);
    }

    // Records events as short words in one shared list, so that a test can compare their order.
    // The error texts of the two failures are dropped.
    void Listen(Ad& ad) {
        ad.OnLoaded = [this] { heard.push_back("loaded"); };
        ad.OnFailedToLoad = [this](const std::string&) { heard.push_back("failed to load"); };
        ad.OnOpening = [this] { heard.push_back("opening"); };
        ad.OnFailedToShow = [this](const std::string&) { heard.push_back("failed to show"); };
        ad.OnEarnedReward = [this] { heard.push_back("earned reward"); };
        ad.OnClosed = [this] { heard.push_back("closed"); };
    }

    // Loads for the full second, shows, and steps once more, because the ad opens in the step
    // after Show.
    std::shared_ptr<Ad> ShownInterstitial() {
        std::shared_ptr<Ad> interstitial =
            scene.GetAds().CreateInterstitial(AdUnits::Interstitial());
        interstitial->Load();
        Wait(1.0f);
        interstitial->Show();
        scene.Step(kFrame);
        return interstitial;
    }

    // Both the press and the release are queued before the step, so the tap is complete within a
    // single frame.
    void Tap(glm::vec2 screen) {
        scene.GetInput().PointerDown(screen);
        scene.GetInput().PointerUp();
        scene.Step(kFrame);
    }

    void PressClose() {
        // An overlay must be on screen here, since back() on an empty list is undefined. The press
        // goes to the middle of the control, so it follows the layout without fixed coordinates.
        const ScreenRect close = ads->Overlays().back().CloseRect;
        scene.GetInput().PointerDown({close.X + close.Width / 2, close.Y + close.Height / 2});
        scene.GetInput().PointerUp();
        scene.Step(kFrame);
    }

    World world;
    // Bound to the world above, which therefore has to be declared first.
    Scene& scene = world.GetScene();
    LocalAdsService* ads = nullptr;
    std::vector<std::string> heard;
};

} // namespace

TEST_F(LocalAdsServiceTest, RewardedVideoNotifiesInOrderAndCountsDownOnScreen) {
    std::shared_ptr<Ad> video = scene.GetAds().CreateRewarded(AdUnits::Rewarded());
    Listen(*video);
    video->Load();
    // Nine of the ten loading frames: the ad must not be ready early, and the next frame completes
    // the load.
    Wait(0.9f);
    EXPECT_FALSE(video->IsLoaded());
    Wait(0.1f);
    ASSERT_TRUE(video->IsLoaded());

    video->Show();
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"}) << "nothing inside the call";
    // The opening happens in this step, which also counts towards the reward time and leaves 2.9
    // of 3 seconds.
    scene.Step(kFrame);
    std::vector<AdOverlay> overlays = ads->Overlays();
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0].Kind, AdKind::Rewarded);
    EXPECT_EQ(overlays[0].Rect, (ScreenRect{0, 0, 720, 1280}));
    // A 64 pixel square, 16 pixels from the top and right edges. Y grows upwards, so the top lies
    // near 1280 and the square starts at (640, 1200).
    EXPECT_EQ(overlays[0].CloseRect, (ScreenRect{720 - 16 - 64, 1280 - 16 - 64, 64, 64}));
    EXPECT_NEAR(overlays[0].SecondsLeft, 2.9f, 1e-4f);

    Wait(2.9f);
    // The countdown rests at exactly zero and the overlay stays up until the close control is
    // pressed.
    EXPECT_EQ(ads->Overlays()[0].SecondsLeft, 0.0f);
    PressClose();
    EXPECT_TRUE(ads->Overlays().empty());
    EXPECT_EQ(video->State(), AdState::Closed);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "earned reward", "closed"}));
}

TEST_F(LocalAdsServiceTest, ClosingBeforeTheCountdownEndsEarnsNothing) {
    std::shared_ptr<Ad> video = scene.GetAds().CreateRewarded(AdUnits::Rewarded());
    Listen(*video);
    video->Load();
    Wait(1.0f);
    video->Show();
    Wait(1.0f);
    // The Escape key closes the ad after about 1 of its 3 seconds.
    scene.GetInput().KeyDown(Key::Escape);
    scene.Step(kFrame);
    // Waits past the moment the countdown would have ended, so a late reward would show up in the
    // list.
    Wait(3.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(LocalAdsServiceTest, AShowWhileLoadingShowsNothing) {
    std::shared_ptr<Ad> interstitial = scene.GetAds().CreateInterstitial(AdUnits::Interstitial());
    Listen(*interstitial);
    interstitial->Load();
    Wait(0.5f);
    interstitial->Show();
    scene.Step(kFrame);
    EXPECT_TRUE(ads->Overlays().empty());
    // Loading is not finished, so no "loaded" comes before the refusal, which itself arrives in
    // the step after the call.
    EXPECT_EQ(heard, std::vector<std::string>{"failed to show"});

    // Five frames of waiting, one for the refusal and these four make up the full loading second.
    Wait(0.4f);
    ASSERT_TRUE(interstitial->IsLoaded()) << "the refused show left the load running";
    interstitial->Show();
    scene.Step(kFrame);
    ASSERT_EQ(ads->Overlays().size(), 1u);
    EXPECT_EQ(ads->Overlays()[0].Kind, AdKind::Interstitial);
}

TEST_F(LocalAdsServiceTest, ADestroyedAdSendsNothingMore) {
    std::shared_ptr<Ad> interstitial = scene.GetAds().CreateInterstitial(AdUnits::Interstitial());
    Listen(*interstitial);
    interstitial->Load();
    Wait(1.0f);
    interstitial->Show();
    // Destroyed in the same frame as Show, before a step could deliver the opening; the second
    // Show then tests a request on an ad that is already gone.
    interstitial->Destroy();
    interstitial->Show();
    scene.Step(kFrame);
    EXPECT_TRUE(ads->Overlays().empty());
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"}) << "neither the opening nor the refusal";
}

TEST_F(LocalAdsServiceTest, PressesOnAnAdNeverReachTheWorld) {
    int touches = 0;
    scene.GetGestures().Add(GestureKind::TouchStart, [&](const Gesture&) { ++touches; });
    const std::shared_ptr<Ad> interstitial = ShownInterstitial();
    Tap({100, 100});
    EXPECT_EQ(interstitial->State(), AdState::Showing) << "only the close control closes it";
    PressClose();
    EXPECT_EQ(interstitial->State(), AdState::Closed);
    // The press on the close control must not count either, although it is the one that removes
    // the ad.
    EXPECT_EQ(touches, 0);

    // The same tap now gets through, which proves that the listener worked and that the ad had
    // held the earlier ones back.
    Tap({100, 100});
    EXPECT_EQ(touches, 1);
}

TEST_F(LocalAdsServiceTest, PressesOnAnAdNeverReachAButtonUnderIt) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<InterfaceCanvas>();
    GameObject& object = scene.CreateObject("Button", &canvas);
    InterfaceRect& rect = object.AddComponent<InterfaceRect>();
    rect.SetAnchors({0, 0}, {1, 1}); // the whole screen, so the close control is over it
    rect.CatchesPointer = true;
    int presses = 0;
    object.AddComponent<ButtonWidget>().AddPressHandler([&presses] { ++presses; });

    // The ad opens over a button that is already in place, so both presses below land on points
    // that belong to the button too.
    const std::shared_ptr<Ad> interstitial = ShownInterstitial();
    Tap({100, 100});
    PressClose();
    EXPECT_EQ(interstitial->State(), AdState::Closed);
    EXPECT_EQ(presses, 0);

    Tap({100, 100});
    EXPECT_EQ(presses, 1) << "with the ad gone the button takes presses again";
}

TEST_F(LocalAdsServiceTest, BannerSitsAtTheTopWhileLoadedInRealTime) {
    // Ads must go on loading while the game clock is paused.
    scene.Clock().Paused = true;
    std::shared_ptr<Ad> banner = scene.GetAds().CreateBanner(
        AdUnits::Banner(), AdsService::StandardBanner, BannerPosition::Top);
    banner->Load();
    Wait(1.0f);
    std::vector<AdOverlay> overlays = ads->Overlays();
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0].Kind, AdKind::Banner);
    EXPECT_EQ(overlays[0].UnitId, AdUnits::Banner());
    // Centred and flush with the top: x = (720 - 320) / 2 = 200 and y = 1280 - 50 = 1230.
    EXPECT_EQ(overlays[0].Rect, (ScreenRect{200, 1230, 320, 50}));
    EXPECT_TRUE(ads->ClaimsPoint({360, 1250}));
    EXPECT_FALSE(ads->ClaimsPoint({360, 640}));

    banner->Destroy();
    EXPECT_TRUE(ads->Overlays().empty());
    banner->Load();
    Wait(1.0f);
    EXPECT_TRUE(ads->Overlays().empty()) << "a destroyed banner stays gone";
}

// The banner's place is known from the load on, so the game can leave room for it; it keeps to
// the safe area, and a column narrower than the banner gets a smaller banner of the same shape.
TEST_F(LocalAdsServiceTest, BannerKeepsToTheSafeAreaAndShrinksToANarrowOne) {
    struct Case {
        const char* name;
        ScreenInfo screen;
        float pixelsPerPoint;
        ScreenRect expected;
    };
    // The insets run top, right, bottom, left. With the notch, the 320 x 50 banner doubles to 640
    // x 100 and y = 1280 - 94 - 100 = 1086. With side insets the free column runs from 40 to 940,
    // so x = 490 - 160 = 330. The 160 pixel column halves the banner to 160 x 25.
    const Case cases[] = {
        {"a notch", {720, 1280, {94, 0, 68, 0}}, 2.0f, {40, 1086, 640, 100}},
        {"side insets", {1000, 500, {0, 60, 0, 40}}, 1.0f, {330, 450, 320, 50}},
        {"a narrow column", {160, 360}, 1.0f, {0, 335, 160, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.GetScreen() = c.screen;
        // Set after the whole screen is assigned, because that assignment overwrites this field as
        // well.
        scene.GetScreen().PixelsPerPoint = c.pixelsPerPoint;
        std::shared_ptr<Ad> banner = scene.GetAds().CreateBanner(
            AdUnits::Banner(), AdsService::StandardBanner, BannerPosition::Top);
        EXPECT_EQ(ads->BannerArea(*banner), ScreenRect{}) << "not asked for yet";
        banner->Load();
        scene.Step(kFrame);
        EXPECT_EQ(ads->BannerArea(*banner), c.expected) << "loading";
        Wait(1.0f);
        ASSERT_EQ(ads->Overlays().size(), 1u);
        EXPECT_EQ(ads->Overlays()[0].Rect, c.expected);
        EXPECT_EQ(ads->BannerArea(*banner), c.expected);
        // Removes the banner from the service, so the next case finds a single overlay again.
        banner->Destroy();
        EXPECT_EQ(ads->BannerArea(*banner), ScreenRect{});
    }
}

TEST_F(LocalAdsServiceTest, OfflineLoadsFailAndInitialisationCompletesInALaterFrame) {
    bool initialised = false;
    ads->Initialize([&] { initialised = true; });
    // The callback must not run inside Initialize; it comes with the following step.
    EXPECT_FALSE(initialised);
    scene.Step(kFrame);
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(ads->Initialized());

    ads->Offline = true;
    std::shared_ptr<Ad> video = scene.GetAds().CreateRewarded(AdUnits::Rewarded());
    std::string message;
    video->OnFailedToLoad = [&](const std::string& text) { message = text; };
    video->Load();
    Wait(1.0f);
    EXPECT_EQ(video->State(), AdState::FailedToLoad);
    EXPECT_FALSE(message.empty());

    ads->Offline = false;
    // The same ad object is loaded again, so a failure is not a final state.
    video->Load();
    Wait(1.0f);
    EXPECT_TRUE(video->IsLoaded()) << "a new load after a failure may succeed";
}

TEST(AdUnits, DefaultToTestUnits) {
    // Wrapping one side in std::string makes this compare the characters of the ids.
    EXPECT_NE(std::string(AdUnits::Banner()), AdUnits::Interstitial());
    EXPECT_NE(std::string(AdUnits::Interstitial()), AdUnits::Rewarded());
    EXPECT_NE(std::string(AdUnits::Rewarded()).find("test"), std::string::npos);
}
