/*
 * Tests the tutorial panel and its kinds of steps in a small world with two buttons, without the
 * game around them. StartTutorial takes a list of steps and a finish callback; a finished step is
 * ended in a later frame, when the next one starts or the callback runs. Probe steps and callbacks
 * write into one shared journal, so a single comparison checks both what happened and in which
 * order. Other tests run the real steps and look at the aids they show and put away: banner,
 * hands, mask, overlay and camera helper. The last test builds incomplete panels and reads the
 * logged errors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EvtDispatcher.h"
#include "helpers/TutorialPanelWorld.h"
#include "helpers/UiProbe.h"
#include "platform/interface/TextWidget.h"
#include "platform/services/Log.h"
#include "platform/world/World.h"
#include "tutorial/BaseTutorial.h"
#include "tutorial/CamEventPermeate.h"
#include "tutorial/CamMoveTutorial.h"
#include "tutorial/ClickTutorial.h"
#include "tutorial/CustomTutorial.h"
#include "tutorial/EventPermeate.h"
#include "tutorial/OnClickGameObject.h"
#include "tutorial/ShowInfoTutorial.h"
#include "tutorial/TutorialCondition.h"

using engine::GameObject;
using Journal = std::vector<std::string>;

namespace {

// Journals its start and end; finished from outside.
class ProbeStep : public BaseTutorial {
public:
    ProbeStep(TutorialPanel& pnl, std::string name, Journal& journal)
        : BaseTutorial(pnl), name_(std::move(name)), journal_(journal) {}
    // Sets the flag and nothing more; the panel notices it in its next frame.
    void Finish() { isFinish = true; }
    void Start() override {
        journal_.push_back(name_ + ".Start");
        // The hook captures this, so the step must live as long as the hook is set. End leaves the
        // hook in place, which is why updates still show up in the journal after a step has ended.
        panel->OnUpdate = [this] { journal_.push_back(name_ + ".update"); };
    }
    void End() override { journal_.push_back(name_ + ".End"); }

private:
    std::string name_;
    // Refers to the fixture's journal, so steps and callbacks write into one sequence.
    Journal& journal_;
};

class TutorialPanelTest : public ::testing::Test, public TutorialPanelWorld {
protected:
    std::shared_ptr<ProbeStep> Probe(std::string name) {
        return std::make_shared<ProbeStep>(*panel, std::move(name), journal);
    }
    // The text is captured by value because the callback runs long after this call has returned.
    engine::Action Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    GameObject& Banner() const { return *panel->ClickInfo; }
    std::string BannerText() const {
        return Banner().Find("Text")->GetComponent<engine::TextWidget>()->Text;
    }
    // The path starts below the panel and must exist, as the result is used unchecked. An object
    // counts as shown when its parents are active as well.
    bool Shown(const char* path) const { return panel->Object().Find(path)->ActiveInHierarchy(); }

    Journal journal;
};

} // namespace

TEST_F(TutorialPanelTest, TheRealPanelStartsWithEveryAidHidden) {
    for (const char* path : {"ClickRoot", "InfoRoot/Info", "MoveRoot", "Mask", "InfoBox"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Shown(path));
    }
    ASSERT_NE(panel->Permeate(), nullptr);
    // The overlay the panel found by itself sits on the object that covers the screen around the
    // target.
    EXPECT_EQ(&panel->Permeate()->Object(), panel->Object().Find("ClickRoot/Focus"));
}

TEST_F(TutorialPanelTest, AFinishedStepEndsAndTheNextStartsInTheNextFrameWithItsHook) {
    auto first = Probe("A");
    auto second = Probe("B");
    panel->StartTutorial({first, second}, Note("finish"));
    Step();
    // Drops the entries of the first step's start, so the next comparison holds just the change of
    // steps.
    journal.clear();

    first->Finish();
    EXPECT_TRUE(journal.empty()); // never inside the call that finished it
    Step();
    // All in one frame: the panel first looks for a finished step, then calls the hook, which by
    // then is the new step's.
    EXPECT_EQ(journal, (Journal{"A.End", "B.Start", "B.update"}));

    journal.clear();
    second->Finish();
    Step();
    // The finish callback runs in the same frame as the last End. The last step's hook is still
    // set and goes on running, so it is cleared by hand further down.
    EXPECT_EQ(journal, (Journal{"B.End", "finish", "B.update"}));
    EXPECT_FALSE(panel->isPlaying);

    journal.clear();
    panel->OnUpdate = nullptr;
    Step(1.0f / 60.0f, 3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TutorialPanelTest, ASecondTutorialAppendsItsStepsAndStartsTheFirstNewOne) {
    auto first = Probe("A");
    panel->StartTutorial({first}, Note("first done"));
    first->Finish();
    Step();
    auto later = Probe("C");
    panel->StartTutorial({later, Probe("D")}, Note("second done"));
    EXPECT_EQ(panel->tutorials.size(), 3u);
    // The finished step stays in the list, so the new ones follow at index 1 and 2 and play goes
    // on at the first of them.
    EXPECT_EQ(panel->index, 1);
    EXPECT_EQ(panel->currentTutorial, later);
    // C starts inside StartTutorial, without waiting for a frame. D has not started and leaves no
    // entry.
    EXPECT_EQ(journal, (Journal{"A.Start", "A.End", "first done", "A.update", "C.Start"}));
    // An empty list is refused, as there would be no first step to start.
    EXPECT_THROW(panel->StartTutorial({}, nullptr), std::invalid_argument);
}

TEST_F(TutorialPanelTest, AFinishCallbackMayStartAnotherTutorialThatThenPlays) {
    auto first = Probe("A");
    auto next = Probe("B");
    // The callback goes on after handing the panel its successor's callback.
    panel->StartTutorial({first}, [this, next] {
        panel->StartTutorial({next}, Note("B done"));
        journal.push_back("A done");
    });
    first->Finish();
    Step();
    // The callback has started a new tutorial, so the panel must not mark itself as stopped once
    // the callback returns.
    EXPECT_TRUE(panel->isPlaying);
    next->Finish();
    Step();
    // "A done" follows "B.Start" because the first callback runs on after it has replaced itself.
    // "B done" appears once, at B's end, so the new callback was neither lost nor called early.
    EXPECT_EQ(journal, (Journal{"A.Start", "A.End", "B.Start", "A done", "B.update", "B.End",
                                "B done", "B.update"}));
    EXPECT_FALSE(panel->isPlaying);
}

TEST_F(TutorialPanelTest, AFrameHookMayClearItselfAndRunsOnce) {
    const std::string what = "hook ran, then cleared itself";
    panel->SetUpdataCB([this, what] {
        // Clears the very function that is running, and the next line still reads its captured
        // text. The panel has to keep the callable alive until the call returns.
        panel->OnUpdate = nullptr;
        journal.push_back(what);
    });
    Step(1.0f / 60.0f, 3);
    EXPECT_EQ(journal, (Journal{what}));
}

TEST_F(TutorialPanelTest, AnInterfaceClickStepPassesTheTapOnAndEndsWithEverythingPutAway) {
    // Kept from before the start, to compare with the hand: the step moves the hand to the button,
    // not the button.
    const glm::vec3 buyAt = buy->Position();
    panel->StartTutorial({std::make_shared<ClickTutorial>(
                             *panel, true, [this] { return buy; }, Note("complete"),
                             "Click to Buy House 0/3", true)},
                         Note("finish"));
    EXPECT_TRUE(Shown("ClickRoot"));
    EXPECT_TRUE(Shown("ClickRoot/Focus"));
    EXPECT_FALSE(Shown("Mask"));
    EXPECT_EQ(panel->FocusHand->Position(), buyAt);
    EXPECT_EQ(BannerText(), "Click to Buy House 0/3");
    EXPECT_EQ(Banner().LocalPosition().x, 0.0f); // reset before sliding
    // Six steps of 0.1 s are enough for the whole slide, which ends at x = -380.
    Step(0.1f, 6);
    EXPECT_FLOAT_EQ(Banner().LocalPosition().x, -380.0f);

    Tap(Centre(*other)); // swallowed by the overlay
    EXPECT_EQ(otherPresses, 0);
    EXPECT_TRUE(journal.empty());

    Tap(Centre(*buy));
    EXPECT_EQ(buyPresses, 1);
    // The step's own callback comes first, then the tutorial's.
    EXPECT_EQ(journal, (Journal{"complete", "finish"}));
    EXPECT_FALSE(Shown("ClickRoot"));
    EXPECT_FALSE(Shown("InfoRoot/Info"));
    // Unlike the probe steps, a click step clears its hook and the overlay's target when it ends,
    // so nothing points at the button any longer.
    EXPECT_FALSE(panel->Permeate()->target);
    EXPECT_FALSE(panel->OnUpdate);
}

TEST_F(TutorialPanelTest, AClickStepWithoutTextShowsNoBannerButHidesIt) {
    // The banner is left showing by hand, to see that the step's end hides it although the step
    // never showed it.
    Banner().SetActive(true);
    Banner().SetLocalPosition({120, 0, 0});
    auto step = std::make_shared<ClickTutorial>(*panel, true, [this] { return buy; });
    panel->StartTutorial({step}, nullptr);
    Step(0.1f, 6);
    // A reset would have given 0 and a slide -380, so 120 means that neither took place.
    EXPECT_EQ(Banner().LocalPosition().x, 120.0f); // no banner shown, nothing slid
    Tap(Centre(*buy));
    EXPECT_FALSE(Shown("InfoRoot/Info"));
}

TEST_F(TutorialPanelTest, WithoutResetTheBannerSlidesOnFromWhereItIs) {
    Banner().SetLocalPosition({200, 0, 0});
    panel->StartTutorial(
        {std::make_shared<ClickTutorial>(
            *panel, true, [this] { return buy; }, nullptr, "Click to Buy House 1/3", false)},
        nullptr);
    // With a reset this would be 0.
    EXPECT_EQ(Banner().LocalPosition().x, 200.0f);
    Step(0.25f);
    // Checked by bounds alone, so the test does not depend on the curve of the slide: after 0.25 s
    // the banner is somewhere between its start and its end.
    const float halfway = Banner().LocalPosition().x;
    EXPECT_LT(halfway, 200.0f);
    EXPECT_GT(halfway, -380.0f);
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(Banner().LocalPosition().x, -380.0f);
}

TEST_F(TutorialPanelTest, AWorldClickStepFollowsItsTargetAndEndsOnlyByItsEvent) {
    GameObject& cube = scene.CreateObject("Cube");
    // The first false marks the target as an object of the world: no overlay then, but the mask
    // and a helper component on the camera. The step ends by the event it is given.
    auto step = std::make_shared<ClickTutorial>(
        *panel, false, [&cube] { return &cube; }, Events::OnAccelerate, nullptr,
        "Click to speed up 0/4", true);
    panel->StartTutorial({step}, Note("finish"));
    Step();
    EXPECT_TRUE(Shown("Mask"));
    EXPECT_FALSE(Shown("ClickRoot/Focus"));
    EXPECT_NE(camera->GetComponent<CamEventPermeate>(), nullptr);
    const glm::vec3 before = panel->FocusHand->Position();
    const glm::vec2 shown = ScreenOf(before);
    EXPECT_NEAR(shown.x, 360.0f, 1e-2f); // the screen centre: the camera looks down at it
    EXPECT_NEAR(shown.y, 640.0f, 1e-2f);

    // The target moves while the step runs, and the hand must be to the right of its old place one
    // frame later.
    cube.SetPosition({2, 0, 0});
    Step();
    EXPECT_GT(panel->FocusHand->Position().x, before.x);

    Tap({360, 900}); // a tap alone finishes nothing
    EXPECT_TRUE(journal.empty());
    // The mask lets the pointer through to the world, where the game itself decides what a tap
    // does.
    EXPECT_FALSE(scene.GetInterface().PointerBelongsToInterface());

    // The event marks the step as finished; the frame after it ends the step and removes the
    // camera helper.
    EvtDispatcher::Trigger(Events::OnAccelerate, {});
    Step();
    EXPECT_EQ(journal, (Journal{"finish"}));
    EXPECT_FALSE(Shown("Mask"));
    EXPECT_EQ(camera->GetComponent<CamEventPermeate>(), nullptr);
}

TEST_F(TutorialPanelTest, NeitherTheMaskNorTheHandsCatchThePointer) {
    // Start and end are the same object, so the hand has nowhere to glide and stays put for the
    // check.
    panel->StartHandMove(false, camera, camera);
    panel->SetTarget(false, camera, nullptr);
    // Without this a hidden mask or hand would pass the test, since what is not shown catches
    // nothing.
    ASSERT_TRUE(Shown("Mask") && Shown("MoveRoot/MoveHand") && Shown("ClickRoot/Hand"));
    panel->FocusTo(buy->Position());
    for (const glm::vec2 at : {glm::vec2(360, 640), Centre(*panel->MoveHand)}) {
        SCOPED_TRACE(at.y);
        EXPECT_FALSE(PressCaught(at));
    }
    EXPECT_FALSE(PressCaught(Centre(*panel->FocusHand) + glm::vec2(0, -40)));
}

TEST_F(TutorialPanelTest, TheHandGlidesFromStartToEndOverAndOverUntilStopped) {
    GameObject& house = scene.CreateObject("House");
    GameObject& block = scene.CreateObject("Block");
    block.SetPosition({3, 0, 0});
    // The glide runs on the interface, so both ends are compared as interface positions of the
    // world objects.
    const glm::vec3 a = UiProbe::UIPos(house.Position());
    const glm::vec3 b = UiProbe::UIPos(block.Position());
    panel->StartHandMove(false, &house, &block);
    EXPECT_TRUE(Shown("Mask") && Shown("MoveRoot"));
    EXPECT_EQ(panel->MoveHand->Position(), a);
    Step(0.5f);
    Step(0.45f);
    // After 0.95 s the hand is past 95 percent of the way. Even motion over one second would just
    // reach that point, so the glide slows down towards its end.
    EXPECT_GT(panel->MoveHand->Position().x, a.x + 0.95f * (b.x - a.x));
    Step(0.1f); // arrived, and back at the start for the next glide
    // At 1.05 s the hand is exactly at the start: time left over from one glide is not carried
    // into the next.
    EXPECT_EQ(panel->MoveHand->Position(), a);
    Step(0.5f);
    EXPECT_GT(panel->MoveHand->Position().x, a.x);

    panel->EndHandMove();
    // Taken after the stop; two more seconds must not move the hand, so the glide is really over
    // and not just hidden.
    const glm::vec3 stopped = panel->MoveHand->Position();
    Step(0.5f, 4);
    EXPECT_EQ(panel->MoveHand->Position(), stopped);
    EXPECT_FALSE(Shown("MoveRoot") || Shown("Mask"));
}

TEST_F(TutorialPanelTest, EventStepsInfoStepsAndCameraFlights) {
    auto custom = std::make_shared<CustomTutorial>(*panel, Events::OnCityActive, Note("start"),
                                                   Note("end"), "");
    auto info = std::make_shared<ShowInfoTutorial>(*panel, "Houses pay", Note("info start"));
    auto flight = std::make_shared<CamMoveTutorial>(*panel, glm::vec3(4, 10, 0));
    panel->StartTutorial({custom, info, flight}, Note("finish"));
    // The first step starts at once; the other two wait for their turn.
    EXPECT_EQ(journal, (Journal{"start"}));

    EvtDispatcher::Trigger(Events::OnCityActive, {});
    Step();
    EXPECT_EQ(journal, (Journal{"start", "end", "info start"}));
    EXPECT_TRUE(Shown("InfoBox"));
    EXPECT_EQ(panel->InfoRoot->Find("Image/Info")->GetComponent<engine::TextWidget>()->Text,
              "Houses pay");
    EvtDispatcher::Trigger(Events::OnCityActive, {}); // the ended step no longer listens
    Tap(Centre(*panel->InfoRoot->Find("BackGround")));
    EXPECT_FALSE(Shown("InfoBox"));
    // The step has taken its handler off the button again. Left there, it would answer taps on
    // behalf of a step that has ended.
    EXPECT_EQ(panel->InfoRoot->Find("BackGround")
                  ->GetComponent<engine::ButtonWidget>()
                  ->PressHandlerCount(),
              0);

    // Half a second is too short for the flight; the further second brings the camera exactly to
    // its goal and ends the tutorial.
    Step(0.5f);
    EXPECT_TRUE(panel->isPlaying);
    Step(0.5f, 2);
    EXPECT_EQ(camera->Position(), glm::vec3(4, 10, 0));
    EXPECT_EQ(journal.back(), "finish");
    EXPECT_EQ(camera->GetComponent<CamEventPermeate>(), nullptr);
}

TEST_F(TutorialPanelTest, AConditionStepNeverFinishesByItself) {
    // The condition would hold the first time it is asked. The count stays 0 after two seconds, so
    // nothing asks it.
    int asked = 0;
    panel->StartTutorial({std::make_shared<TutorialCondition>(
                             *panel, [&asked] { return ++asked > 0; }, Note("start"))},
                         Note("finish"));
    Step(0.5f, 4);
    EXPECT_EQ(journal, (Journal{"start"}));
    EXPECT_EQ(asked, 0);
}

// --- the overlay that lets one tap through

TEST_F(TutorialPanelTest, TheOverlayLetsOnlyTapsOnTheTargetItselfThrough) {
    panel->SetTarget(true, buy, Note("reported"));
    const glm::vec2 onBoth = Centre(*buy);
    // Still on the button's label but outside the button. A hit on a child does not count as a hit
    // on the target.
    const glm::vec2 labelOnly = Centre(*buy) + glm::vec2(190, 0); // beyond the button's edge

    Tap(Centre(*other));
    Tap(labelOnly);
    EXPECT_EQ(otherPresses + buyPresses, 0);
    EXPECT_TRUE(journal.empty());

    Tap(onBoth);
    EXPECT_EQ(buyPresses, 1);
    EXPECT_EQ(journal, (Journal{"reported"}));
    // The callback is used up by the first tap, while the target stays set and keeps getting its
    // presses.
    Tap(onBoth); // pressed again, reported once only
    EXPECT_EQ(buyPresses, 2);
    EXPECT_EQ(journal, (Journal{"reported"}));

    // With no target the overlay lets nothing through, so the count stays at 2.
    panel->Permeate()->SetTarget(nullptr, nullptr);
    Tap(onBoth);
    EXPECT_EQ(buyPresses, 2);
}

TEST_F(TutorialPanelTest, ASubmitToTheOverlayItselfOnlyLogs) {
    panel->SetTarget(true, buy, nullptr);
    engine::LogCapture log;
    // Submitting skips the pointer, so the overlay handles the event itself instead of passing it
    // on.
    scene.GetInterface().Submit(panel->Permeate()->Object(), {});
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"1"}));
}

TEST_F(TutorialPanelTest, TheCameraPermeateFliesInOneSecondThenCallsBack) {
    CamEventPermeate& permeate = camera->AddComponent<CamEventPermeate>();
    permeate.MoveTo({0, 10, 6}, Note("arrived"));
    Step(0.25f, 3);
    EXPECT_TRUE(journal.empty());
    // The fourth quarter completes the second. 0.25 is exact in binary, so the sum is exactly 1
    // and no rounding can push the arrival into a fifth frame.
    Step(0.25f);
    EXPECT_EQ(journal, (Journal{"arrived"}));
    EXPECT_EQ(camera->Position(), glm::vec3(0, 10, 6));
    Step(0.25f, 4);
    // Another second brings no second call.
    EXPECT_EQ(journal.size(), 1u);

    engine::LogCapture log;
    engine::RaycastHit hit;
    hit.Distance = 12.5f;
    permeate.OnPickItem(hit);
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"distance:12.5"}));
}

TEST_F(TutorialPanelTest, AClickStepWithoutATargetIsSkippedWithAnError) {
    engine::LogCapture log;
    panel->StartTutorial({std::make_shared<ClickTutorial>(
                             *panel, true, [] { return static_cast<GameObject*>(nullptr); },
                             Note("complete"), "Click to Buy House 0/3", true)},
                         Note("finish"));
    Step();
    // Both callbacks run although nothing was clicked, so a missing target cannot leave the
    // tutorial stuck at this step.
    EXPECT_EQ(journal, (Journal{"complete", "finish"}));
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(Shown("ClickRoot") || Shown("InfoRoot/Info"));
}

TEST(TutorialPanelContent, APanelWithoutItsOverlayOrInfoBoxPartsSaysSo) {
    engine::World world;
    engine::Scene& scene = world.GetScene();
    engine::LogCapture log;
    GameObject& noOverlay = scene.CreateObject("NoOverlay");
    // Has the object for the overlay but no EventPermeate on it. The panel reports that as soon as
    // it is added, because its object is already in the scene.
    noOverlay.CreateChild("ClickRoot").CreateChild("Focus");
    noOverlay.AddComponent<TutorialPanel>();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("no EventPermeate below \"ClickRoot\""), std::string::npos);

    // Cleared, so the count below belongs to the second panel alone.
    log.Clear();
    // Built outside the scene, so InfoRoot can be set before the panel checks its parts; that
    // happens when the object is added to the scene.
    auto bareInfoBox = GameObject::CreateDetached("BareInfoBox");
    bareInfoBox->CreateChild("ClickRoot").CreateChild("Focus").AddComponent<EventPermeate>();
    bareInfoBox->CreateChild("InfoBox");
    bareInfoBox->AddComponent<TutorialPanel>().InfoRoot = bareInfoBox->Find("InfoBox");
    scene.AddRoot(std::move(bareInfoBox));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("\"Image/Info\" with a Text and \"BackGround\" with a Button"),
              std::string::npos)
        << log.Errors()[0];
}
