/*
 * Runs the game's ads against a local service with short load and reward times, and checks what is
 * on screen, what is logged and how the development aids reach them. Time passes as the scene is
 * stepped, so a test triggers something, waits long enough for a load or a reward, then looks at
 * the service. The first fixture holds the ads component alone in a world; the second opens the
 * ads menu over the real main panel. Event listeners are shared by the whole process, so both
 * fixtures remove them at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdPlacements.h"
#include "ads/AdsMenu.h"
#include "core/DataContral.h"
#include "core/EvtDispatcher.h"
#include "helpers/TestMapWorld.h"
#include "helpers/UiProbe.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/input/Input.h"
#include "platform/interface/InterfaceCanvas.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/world/World.h"
#include "ui/MainPanel.h"

using engine::Ad;
using engine::AdKind;
using engine::AdState;

namespace {

constexpr float kFrame = 0.1f;

class AdPlacementsTest : public ::testing::Test {
protected:
    AdPlacementsTest() {
        auto local = std::make_unique<engine::LocalAdsService>();
        // Keeps a plain pointer for the tests, since ownership moves to the world below.
        ads = local.get();
        // The waits in the tests are matched to these: 1 s for a load, more than 2 s for a reward.
        ads->LoadSeconds = 1.0f;
        ads->RewardSeconds = 2.0f;
        // Has to come before the first step, in which the component starts and asks the world's
        // service for its ads.
        world.SetAds(std::move(local));
        placements = &scene.CreateObject("Ads").AddComponent<AdPlacements>();
        scene.Step(kFrame); // start: initialise and request all three
    }
    // A listener left behind could refer to locals of a finished test, such as the event counter
    // below.
    ~AdPlacementsTest() override { EvtDispatcher::RemoveAllListener(); }

    // Counts down in whole frames; the margin keeps rounding from adding one more, so 1 s is ten
    // frames.
    void Wait(float seconds) {
        for (float left = seconds; left > 1e-4f; left -= kFrame)
            scene.Step(kFrame);
    }
    std::vector<AdKind> OnScreen() const {
        std::vector<AdKind> kinds;
        for (const auto& overlay : ads->Overlays())
            kinds.push_back(overlay.Kind);
        return kinds;
    }

    engine::World world;
    engine::Scene& scene = world.GetScene();
    engine::LocalAdsService* ads = nullptr;
    AdPlacements* placements = nullptr;
};

} // namespace

TEST_F(AdPlacementsTest, StartsTheServiceAndLoadsOneAdOfEachKind) {
    EXPECT_EQ(AdPlacements::Instance.Get(), placements);
    EXPECT_TRUE(placements->Object().SurvivesSceneLoads());
    Wait(1.0f);
    EXPECT_TRUE(ads->Initialized());
    EXPECT_TRUE(placements->rewardedAd->IsLoaded());
    EXPECT_TRUE(placements->interstitial->IsLoaded());
    EXPECT_EQ(placements->bannerView->Position(), engine::BannerPosition::Top);
    EXPECT_EQ(placements->bannerView->Size(), glm::ivec2(320, 50));
    // The banner appears by itself once loaded, while the interstitial and the rewarded video wait
    // to be asked for.
    EXPECT_EQ(OnScreen(), std::vector<AdKind>{AdKind::Banner});
}

TEST_F(AdPlacementsTest, AnInterstitialAskedForBeforeItLoadedShowsNothingAndLoadsAfresh) {
    // Holding the old ad keeps it alive, so the replacement cannot get the same address and pass
    // for it.
    const std::shared_ptr<Ad> first = placements->interstitial;
    placements->InterstitialAdPlz();
    EXPECT_NE(placements->interstitial, first);
    scene.Step(kFrame);
    EXPECT_EQ(ads->Showing(), nullptr);

    Wait(1.0f);
    // Copied before the call, because showing puts the next ad, still loading, into the member.
    const std::shared_ptr<Ad> loaded = placements->interstitial;
    placements->InterstitialAdPlz();
    scene.Step(kFrame);
    EXPECT_EQ(ads->Showing(), loaded.get());
    EXPECT_EQ(placements->interstitial->State(), AdState::Loading);
}

TEST_F(AdPlacementsTest, TheBannerComesBackAtTheTopAfterHiding) {
    Wait(1.0f);
    placements->HideBanner();
    scene.Step(kFrame);
    EXPECT_TRUE(OnScreen().empty());
    placements->ShowBannerAdPlz();
    // Showing the banner again takes a new load, hence the full second.
    Wait(1.0f);
    EXPECT_EQ(OnScreen(), std::vector<AdKind>{AdKind::Banner});
    EXPECT_EQ(placements->bannerView->Position(), engine::BannerPosition::Top);
}

TEST_F(AdPlacementsTest, ACompletedRewardedVideoOnlyWritesTheLog) {
    Wait(1.0f);
    DataContral::Money = 250.0f;
    int events = 0;
    // Listens for money, level and reward events, to show that a finished video raises none of
    // them.
    for (const Events evt : {Events::OnMoneyChange, Events::OnLvAdd, Events::OnFinishRewardVideo,
                             Events::OnRewardVideoReady})
        EvtDispatcher::AddListener(evt,
                                   EvtListener::Keyed(&events, [&](const EvtArgs&) { ++events; }));
    // Starts after the first load, so the Loaded line expected below comes from a load that ended
    // during the video: it takes 1 s and so lands ahead of the reward at 2 s.
    engine::LogCapture log;
    placements->ShowRewardedAdPlz();
    // Longer than the 2 s to the reward, so Escape closes a video that has been earned.
    Wait(2.5f);
    scene.GetInput().KeyDown(engine::Key::Escape); // closes it once the reward is earned
    Wait(0.3f);

    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"HandleRewardedAdOpening event received",
                                                     "HandleRewardedAdLoaded event received",
                                                     "Ad Completed Successfully",
                                                     "HandleRewardedAdClosed event received"}));
    EXPECT_EQ(DataContral::Money, 250.0f);
    EXPECT_EQ(events, 0);
}

TEST_F(AdPlacementsTest, KeysReachTheFourOperationsOnlyWithTheDeveloperSwitch) {
    Wait(1.0f);
    // The same key opens the rewarded video at the end of this test, once the switch is on.
    scene.GetInput().KeyDown(engine::Key::R);
    Wait(0.2f);
    EXPECT_EQ(ads->Showing(), nullptr) << "the keys are a development aid";

    scene.DevelopmentAids = true;
    scene.GetInput().KeyDown(engine::Key::H);
    scene.Step(kFrame);
    EXPECT_TRUE(OnScreen().empty());
    scene.GetInput().KeyDown(engine::Key::B);
    // The load takes 1 s, and the extra frame leaves room for the key press itself.
    Wait(1.1f);
    EXPECT_EQ(OnScreen(), std::vector<AdKind>{AdKind::Banner});
    scene.GetInput().KeyDown(engine::Key::I);
    Wait(0.2f);
    ASSERT_NE(ads->Showing(), nullptr);
    EXPECT_EQ(ads->Showing()->Kind(), AdKind::Interstitial);
    // The interstitial has to be closed before the rewarded video is asked for.
    scene.GetInput().KeyDown(engine::Key::Escape);
    Wait(1.0f);
    scene.GetInput().KeyDown(engine::Key::R);
    Wait(0.2f);
    ASSERT_NE(ads->Showing(), nullptr);
    EXPECT_EQ(ads->Showing()->Kind(), AdKind::Rewarded);
}

// --- the phone's way in: a long press on the money icon opens the ads menu

namespace {

// The test map as the app plays it: the ads menu over the real main panel.
class AdsMenuTest : public ::testing::Test {
protected:
    AdsMenuTest() {
        icon = UiProbe::Main().Object().Find("Top/Image");
        menu = world.Scene().Find("Ads")->GetComponent<AdsMenu>();
    }
    ~AdsMenuTest() override { EvtDispatcher::RemoveAllListener(); }

    // The menu's canvas is in screen pixels; the main panel's stands before the interface camera.
    glm::vec2 CentreOf(const engine::GameObject& element) const {
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre.
        const auto corners = element.GetComponent<engine::InterfaceRect>()->WorldCorners();
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        if (element.IsDescendantOf(menu->Object()))
            return glm::vec2(centre);
        return glm::vec2(UiProbe::Camera().WorldToScreenPoint(centre));
    }
    // Steps at least one frame with the pointer down and one after the release, so that a hold of
    // kFrame acts as a tap.
    void Hold(glm::vec2 at, float seconds) {
        scene.GetInput().PointerDown(at);
        for (float left = seconds; left > 1e-4f; left -= kFrame)
            scene.Step(kFrame);
        scene.GetInput().PointerUp(at);
        scene.Step(kFrame);
    }

    // Declared first because scene and the constructor's lookups use it.
    TestMapWorld world;
    engine::Scene& scene = world.Scene();
    engine::GameObject* icon = nullptr;
    AdsMenu* menu = nullptr;
};

} // namespace

TEST_F(AdsMenuTest, WithTheDeveloperSwitchALongPressOnTheMoneyIconOpensTheMenu) {
    // The fixture looks these up by path and component, so a renamed object stops the test here
    // and not at a dereference.
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->IsOpen());
    Hold(CentreOf(*icon), 0.8f);
    EXPECT_FALSE(menu->IsOpen()) << "the menu is a development aid";

    scene.DevelopmentAids = true;
    Hold(CentreOf(*icon), 0.3f); // a short press is only a press
    EXPECT_FALSE(menu->IsOpen());
    // Long enough to open the menu, but 300 pixels away from the icon, so position is tested apart
    // from time.
    Hold(CentreOf(*icon) + glm::vec2(0, -300), 1.0f); // not on the icon
    EXPECT_FALSE(menu->IsOpen());

    Hold(CentreOf(*icon), 0.8f);
    ASSERT_TRUE(menu->IsOpen());
    // A tap on a button does its work and closes the menu too; hiding the banner destroys its ad.
    Hold(CentreOf(*menu->Object().Find("Card/HideBanner")), kFrame);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(AdPlacements::Instance->bannerView->State(), AdState::Destroyed);

    Hold(CentreOf(*icon), 0.8f);
    Hold({20, 20}, kFrame); // beside the card
    EXPECT_FALSE(menu->IsOpen());
}
