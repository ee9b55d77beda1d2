#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdPlacements.h"
#include "board/BaseBlock.h"
#include "board/BlockArea.h"
#include "board/BlockState.h"
#include "core/DataContral.h"
#include "core/GameContral.h"
#include "helpers/ScreenBox.h"
#include "helpers/UiProbe.h"
#include "helpers/WorldPlay.h"
#include "input/HomeView.h"
#include "platform/ads/AdsService.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/GameObject.h"
#include "ui/BaseItemCom.h"
#include "ui/MainPanel.h"

namespace {

struct Shape {
    const char* name;
    glm::ivec2 size;
    engine::ScreenInsets safe;
};

// Phones from the smallest to the tallest, notched ones with their insets, and landscape.
const Shape kShapes[] = {
    {"320x568 (9:16)", {320, 568}, {}},
    {"360x640 (9:16)", {360, 640}, {}},
    {"360x780 (9:19.5)", {360, 780}, {}},
    {"390x844 notched (9:19.5)", {390, 844}, {47, 0, 34, 0}},
    {"412x915", {412, 915}, {}},
    {"360x840 notched (9:21)", {360, 840}, {40, 0, 30, 0}},
    {"568x320 landscape", {568, 320}, {}},
    {"844x390 landscape notched", {844, 390}, {0, 47, 21, 47}},
};

ScreenBox Union(const engine::GameObject& panel, std::initializer_list<const char*> paths) {
    ScreenBox box;
    for (const char* path : paths) {
        const engine::GameObject* element = panel.Find(path);
        EXPECT_NE(element, nullptr) << path;
        if (element)
            box.Add(ScreenBox::Of(*element, UiProbe::Camera()));
    }
    return box;
}

} // namespace

// The money, the settings gear, the progress panel (flag, title and the second island's badge),
// the three buttons and the banner each keep to their own part of the safe area, on every phone
// shape.
TEST(ScreenShapes, NothingOfTheHeadsUpLineIsCoveredOnAnyPhoneShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        WorldPlay world(shape.size, shape.safe);
        world.Play("wait 1.5\n"); // the banner has loaded
        const engine::GameObject& panel = UiProbe::Main().Object();
        const ScreenBox money = Union(panel, {"Top/MoneyBack", "Top/Image", "Top/Image/Money"});
        ScreenBox progress =
            Union(panel, {"Top/Progress", "Top/Progress/CountryIcons", "Top/Progress/CountryName"});
        // The badge shows on the second island, in the flag's stead.
        DataContral::CurrentAreaIndex = 1;
        UiProbe::Main().RefreshProgressUI();
        world.Play("wait 0.1\n");
        progress.Add(Union(panel, {"Top/Progress/CountryName/Tip/TipNew"}));

        const AdPlacements& ads = *AdPlacements::Instance;
        ASSERT_TRUE(ads.bannerView && ads.bannerView->IsLoaded());
        std::vector<std::pair<std::string, ScreenBox>> boxes = {
            {"the money", money},
            {"the progress panel", progress},
            {"the banner", ScreenBox::Of(world.Scene().GetAds().BannerArea(*ads.bannerView))},
        };
        if (panel.Find("Top/Gear"))
            boxes.emplace_back("the settings gear", Union(panel, {"Top/Gear"}));
        for (const char* button : {"Buttom/Income", "Buttom/Speed", "Buttom/Num"})
            boxes.emplace_back(button, Union(panel, {button}));

        const engine::ScreenArea area = world.Scene().GetScreen().SafeArea();
        const ScreenBox safe{{area.X, area.Y}, {area.X + area.Width, area.Y + area.Height}};
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(boxes[i].second.Inside(safe)) << boxes[i].first << " in the safe area";
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].second.Overlaps(boxes[j].second))
                    << boxes[i].first << " and " << boxes[j].first;
        }
        DataContral::CurrentAreaIndex = 0;
    }
}

// At the starting view (once the first start's tutorial is behind) a grey plot is wide enough for
// a finger and its price tall enough to read; on the squat 9:16 phones as close as the first
// island, its sign and the heads-up line allow.
TEST(ScreenShapes, PlotsAndPricesAreTappableAndReadableAtTheStart) {
    struct Case {
        glm::ivec2 size;
        float plotWidth; // CSS pixels (the density is 1 here)
        float priceHeight;
    };
    const Case cases[] = {
        {{320, 568}, 28.0f, 5.8f}, {{360, 640}, 33.0f, 6.8f}, {{360, 780}, 44.0f, 9.0f},
        {{390, 844}, 44.0f, 9.0f}, {{412, 915}, 44.0f, 9.0f},
    };
    // DejaVu Sans's digits stand this part of the font size tall.
    constexpr float kDigitHeight = 0.73f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
        WorldPlay world(c.size);
        world.Play("wait 1.5\n");
        world.Restart();
        world.Play("wait 1.5\n");
        float narrowest = 1e9f, lowest = 1e9f;
        for (const engine::Ref<BaseBlock>& block : GameContral::Inst->blockAreas[0]->BaseBlocks) {
            if (block->State != BlockState::Lock || !block->Object().ActiveInHierarchy())
                continue;
            const engine::GameObject& plot = block->Object();
            narrowest = std::min(narrowest,
                                 glm::distance(world.OnScreen(plot.TransformPoint({-0.5f, 0, 0})),
                                               world.OnScreen(plot.TransformPoint({0.5f, 0, 0}))));
            const engine::GameObject& price = *block->LockTra->Find("Num");
            const float half =
                price.GetComponent<engine::TextWidget>()->FontSize * kDigitHeight / 2;
            lowest =
                std::min(lowest, glm::distance(world.OnScreen(price.TransformPoint({0, -half, 0})),
                                               world.OnScreen(price.TransformPoint({0, half, 0}))));
        }
        std::printf("%dx%d plot %.1f price %.1f\n", c.size.x, c.size.y, narrowest, lowest);
        EXPECT_GE(narrowest, c.plotWidth);
        EXPECT_GE(lowest, c.priceHeight);
    }
}

// A view panned away comes home once the screen has been left alone for a while; a touch while
// it eases stops it where it is.
TEST(ScreenShapes, APannedViewComesHomeWhenLeftAlone) {
    WorldPlay world({360, 780});
    world.Play("wait 1.5\n");
    world.Restart(); // past the first start's tutorial, which holds the view still
    world.Play("wait 1.5\n");
    const engine::GameObject& camera = *world.Scene().Find("Main Camera");
    const HomeView& view = *camera.GetComponent<HomeView>();
    const glm::vec3 home = camera.Position();
    ASSERT_TRUE(view.AtHome());

    world.Play(WorldPlay::Drag({12, 300}, {12, 520}));
    const float away = glm::distance(camera.Position(), home);
    EXPECT_GT(away, 0.5f) << "the drag panned the view";
    world.Play("wait 3.4\n"); // four seconds since the finger lifted
    EXPECT_FLOAT_EQ(glm::distance(camera.Position(), home), away) << "not before it is left alone";
    world.Play("wait 0.3\n");
    ASSERT_TRUE(view.Returning());
    world.Play("down 12 300\nwait 0.1\nup\n");
    const glm::vec3 stopped = camera.Position();
    EXPECT_FALSE(view.Returning());
    EXPECT_GT(glm::distance(stopped, home), 0.05f) << "stopped on the way";
    world.Play("wait 4.5\n");
    EXPECT_LT(glm::distance(camera.Position(), home), 0.02f);
}

// The glide to the second island ends with that island whole between the heads-up line and the
// deck, on the smallest and the tallest phone.
TEST(ScreenShapes, TheSecondIslandShowsWholeAboveTheDeckAfterTheGlide) {
    for (const glm::ivec2 size : {glm::ivec2{320, 568}, glm::ivec2{412, 915}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        WorldPlay world(size);
        world.Play("wait 1.2\n");
        world.PlayFirstStartTutorial();
        world.BuyEveryPlot(0);
        const BlockArea& first = *GameContral::Inst->blockAreas[0];
        ASSERT_TRUE(first.IsAllBlockUnlock());
        world.Play("wait 3\n"); // the glide and the easing after it

        const ScreenBox top =
            ScreenBox::Of(*UiProbe::Main().Object().Find("Top"), UiProbe::Camera());
        const engine::GameObject& deck = *world.Scene().Find("Main Camera/BirthPlaces/Deck");
        const float deckFarEdge = world.OnScreen(deck.TransformPoint({0.0f, 0.5f, -0.5f})).y;
        for (const engine::Ref<BaseBlock>& block : GameContral::Inst->blockAreas[1]->BaseBlocks) {
            const engine::GameObject& plot = block->Object();
            for (const glm::vec3 corner : {glm::vec3(-0.5f, 0, -0.5f), glm::vec3(0.5f, 0, 0.5f)}) {
                const glm::vec2 at = world.OnScreen(plot.TransformPoint(corner));
                EXPECT_TRUE(world.Visible(at)) << plot.Name();
                EXPECT_GT(at.y, deckFarEdge) << plot.Name() << " above the deck";
                EXPECT_LT(at.y, top.Min.y) << plot.Name() << " below the heads-up line";
            }
        }
    }
}

// The house button greys out with a full deck; a press on it then says why, once at a time.
TEST(ScreenShapes, AGreyHouseButtonSaysTheDeckIsFull) {
    WorldPlay world({360, 780});
    world.Play("wait 1.5\n");
    world.Restart();
    world.Play("wait 1.5\n");
    UiProbe::SetMoney(100000.0f);
    const engine::GameObject& num = UiProbe::Main().Num->Object();
    for (int i = 0; i < 4; ++i)
        world.Play(WorldPlay::Tap(world.OnScreen(num)) + "wait 0.3\n");
    ASSERT_FALSE(GameContral::Inst->HasEmptyPlace());
    const auto hints = [] {
        std::vector<std::string> texts;
        const engine::GameObject& panel = UiProbe::Main().Object();
        for (int i = 0; i < panel.ChildCount(); ++i) {
            const engine::GameObject& child = *panel.GetChild(i);
            if (child.Name() == "NoMoney" && child.ActiveSelf() && !child.PendingDestroy())
                texts.push_back(child.Find("Text")->GetComponent<engine::TextWidget>()->Text);
        }
        return texts;
    };
    EXPECT_TRUE(hints().empty());
    world.Play(WorldPlay::Tap(world.OnScreen(num)));
    EXPECT_EQ(hints(), std::vector<std::string>{"Deck full! Place a house first"});
    world.Play(WorldPlay::Tap(world.OnScreen(num)));
    EXPECT_EQ(hints().size(), 1u) << "one at a time";
    world.Play("wait 1\n");
    EXPECT_TRUE(hints().empty());
}
