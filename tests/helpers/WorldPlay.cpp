/*
 * Runs a game world without a window: moves are written as replay text, parsed, and fed to the
 * scene's input one fixed frame at a time. Start and Quit build and tear down the world around one
 * save folder, while the frame count and the time away live in the helper and so carry on across
 * restarts. The screen-position helpers turn objects into the points that Tap and Drag write into
 * moves, and the scripted sequences combine the two through Play.
 */
#include "helpers/WorldPlay.h"

#include <sstream>

#include "app/common/GameKinds.h"
#include "app/common/ReplayPlayer.h"
#include "app/common/ReplayScript.h"
#include "board/BaseHouse.h"
#include "board/BlockArea.h"
#include "core/EvtDispatcher.h"
#include "core/GameContral.h"
#include "helpers/UiProbe.h"
#include "platform/content/ContentLoader.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/save/SaveStore.h"
#include "platform/time/WallClock.h"
#include "tutorial/TutorialManager.h"
#include "ui/BaseItemCom.h"
#include "ui/MainPanel.h"

namespace {

std::string At(glm::vec2 point) {
    std::ostringstream out;
    out << point.x << " " << point.y;
    return out.str();
}

// The calendar at the player's clock, from a fixed first day.
class PlayClock : public engine::WallClock {
public:
    explicit PlayClock(const WorldPlay& world) : world_(world) {}
    std::int64_t NowSeconds() const override {
        // The fraction of a second is dropped: a Clock() of 90.7 gives kFirstDay + 90. Time away
        // counts too, since Clock() includes it.
        return kFirstDay + static_cast<std::int64_t>(world_.Clock());
    }

private:
    static constexpr std::int64_t kFirstDay = 1767225600; // 2026-01-01
    // Refers back to the helper, so the clock follows its frame count without being told.
    const WorldPlay& world_;
};

} // namespace

WorldPlay::WorldPlay(glm::ivec2 screen, engine::ScreenInsets safeArea)
    : screen_(screen), safeArea_(safeArea), folder_("world") {
    Start();
}

// Tears down in the same order as Quit but sends no quit notification. The world goes before the
// save store closes, so the store is still open while the scene's objects are destroyed.
WorldPlay::~WorldPlay() {
    scene_ = nullptr;
    world_.reset();
    EvtDispatcher::RemoveAllListener();
    TutorialManager::hasShow = false;
    engine::SaveStore::Close();
}

void WorldPlay::UseGameClock() {
    gameClock_ = true;
    // Only the current world gets the clock here; the flag makes Start give it to each later one.
    world_->SetWallClock(std::make_unique<PlayClock>(*this));
}

void WorldPlay::LeaveUndrawn() {
    drawn_ = false;
    world_->LeaveUndrawn();
}

void WorldPlay::Start() {
    RegisterGameKinds();
    engine::SaveStore::Open(folder_.Root / "progress.db");
    world_ = std::make_unique<engine::World>();
    scene_ = &world_->GetScene();
    // Set before the content loads, so anything that reads the calendar while loading already sees
    // the game's time.
    if (gameClock_)
        world_->SetWallClock(std::make_unique<PlayClock>(*this));
    if (!drawn_)
        world_->LeaveUndrawn();
    // Built from the source folder's path, so the working folder of the test run does not matter.
    engine::ContentLoader(std::filesystem::path(TIDETOWN_SOURCE_DIR) / "content")
        .Load(*scene_, "scene.json");
    scene_->GetScreen() = {screen_.x, screen_.y, safeArea_};
}

// Nothing static carries over, as in a new process.
void WorldPlay::Quit() {
    // Must come while the scene and the save store are both alive, because components save their
    // progress in answer to it.
    scene_->NotifyQuit();
    scene_ = nullptr;
    world_.reset();
    EvtDispatcher::RemoveAllListener();
    TutorialManager::hasShow = false;
    engine::SaveStore::Close();
}

// A replay's player takes each move once the wait before it is within a frame of done, so the
// moves of one call played on their own step exactly the frames the whole file would: each call
// costs only its own frames.
void WorldPlay::Play(const std::string& moves) {
    // Joined without a separator, so moves should end with a newline; otherwise the next call's
    // first move would run on in the same line.
    if (keepPlayed_)
        played_ += moves;
    ReplayPlayer player(ReplayScript::Parse(moves, "bot"));
    while (!player.Finished()) {
        // The input is set before the step, so the frame that follows sees the move.
        player.BeforeFrame(scene_->GetInput(), Frame);
        scene_->Step(Frame);
        ++frames_;
    }
}

void WorldPlay::PlayFirstStartTutorial() {
    const engine::GameObject& num = UiProbe::Main().Num->Object();
    for (int i = 0; i < 3; ++i)
        Play(Tap(OnScreen(num)) + "wait 0.3\n");
    // The second bound ends the loop early when fewer than three houses exist.
    for (std::size_t i = 0; i < 3 && i < GameContral::Inst->Gears.size(); ++i) {
        const engine::Ref<BaseHouse> house = GameContral::Inst->Gears[i];
        // Both ends are worked out before the drag plays: house 0 goes to plot 0 of area 0, house
        // 1 to plot 1, and so on.
        Play(Drag(OnScreen(house->Object()), OnScreen(Block(0, static_cast<int>(i)).Object())) +
             "wait 0.6\n");
    }
    Play("wait 1\n");
    const glm::vec2 cube = OnScreen(*scene_->Find("Map/Cube"));
    for (int i = 0; i < 4; ++i)
        Play(Tap(cube));
}

glm::vec2 WorldPlay::OnScreen(glm::vec3 world) const {
    return glm::vec2(engine::Camera::FindMain(*scene_)->WorldToScreenPoint(world));
}

glm::vec2 WorldPlay::OnScreen(const engine::GameObject& object) const {
    // Interface elements are projected by the interface camera, other objects by the scene's main
    // camera.
    if (const auto* rect = object.GetComponent<engine::InterfaceRect>()) {
        const auto corners = rect->WorldCorners();
        // Corners 0 and 2 are diagonal opposites, so their average is the centre.
        return glm::vec2(UiProbe::Camera().WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
    }
    return OnScreen(object.Position());
}

glm::vec2 WorldPlay::OnScreenInWorld(const engine::GameObject& element) const {
    const auto corners = element.GetComponent<engine::InterfaceRect>()->WorldCorners();
    return OnScreen((corners[0] + corners[2]) * 0.5f);
}

bool WorldPlay::Visible(glm::vec2 screen) const {
    // The far edges are exclusive: on a 720 wide screen x = 719.5 is visible and x = 720 is not.
    return screen.x >= 0 && screen.y >= 0 && screen.x < screen_.x && screen.y < screen_.y;
}

void WorldPlay::BuyEveryPlot(int area) {
    BlockArea& plots = *GameContral::Inst->blockAreas.at(area);
    // The round limit keeps a plot that never unlocks from looping forever; thirty rounds add up
    // to 15 s of waiting.
    for (int round = 0; round < 30 && !plots.IsAllBlockUnlock(); ++round) {
        for (const engine::Ref<BaseBlock>& block : plots.BaseBlocks)
            if (block->State == BlockState::Lock) {
                // SetMoney adds to the balance, so this gives the price and one more before the
                // click that spends it.
                UiProbe::SetMoney(block->Money + 1);
                block->ClickCB();
            }
        Play("wait 0.5\n");
    }
}

BaseBlock& WorldPlay::Block(int area, int index) const {
    return *GameContral::Inst->blockAreas.at(area)->BaseBlocks.at(index);
}

std::string WorldPlay::Tap(glm::vec2 at) {
    return "down " + At(at) + "\nup\nwait 0.2\n";
}

std::string WorldPlay::Drag(glm::vec2 from, glm::vec2 to) {
    std::string moves = "down " + At(from) + "\n";
    // Dividing by a float keeps the steps even: a drag from x = 0 to 120 moves to 10, 20 and so on
    // up to exactly 120. Integer division would stay at the start until the last step.
    for (int i = 1; i <= 12; ++i)
        moves += "move " + At(from + (to - from) * (i / 12.0f)) + "\n";
    return moves + "up\nwait 0.4\n";
}
