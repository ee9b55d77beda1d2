/*
 * Drives a whole game world with scripted taps and keys and checks the settings panel by what can
 * be seen around it: its labels, the audio and haptics services, the save store and the game
 * clock. A tap goes from an object path to a screen point and then into the world's play script,
 * so the panel must really be on screen and reachable. The recording backends show what would have
 * been heard or felt. One test follows the switches through a restart, the other the ways to leave
 * the panel.
 */
#include <gtest/gtest.h>

#include "core/GameSettings.h"
#include "core/SaveKeys.h"
#include "core/Sounds.h"
#include "helpers/UiProbe.h"
#include "helpers/WorldPlay.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/save/SaveStore.h"
#include "platform/services/HapticsService.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/time/GameClock.h"
#include "ui/SettingsPanel.h"

namespace {

using Switch = GameSettings::Switch;

// The default world on its second start: the first-start tutorial, which takes every tap for
// itself, is over.
class SettingsPanelTest : public ::testing::Test {
protected:
    WorldPlay world;

    void SetUp() override {
        world.Play("wait 1.2\n");
        world.Restart();
        world.Play("wait 1.2\n");
    }

    // Looked up afresh at each call, since the panel comes and goes during a test; null means that
    // no panel is open.
    SettingsPanel* Panel() { return UiProbe::Settings(); }
    glm::vec2 At(const char* path) {
        const engine::GameObject* object = UiProbe::Object().Find(path);
        EXPECT_NE(object, nullptr) << path;
        // EXPECT doesn't end the helper, so a missing object still needs an answer: a point off
        // the screen.
        return object ? world.OnScreen(*object) : glm::vec2(-1.0f);
    }
    void Press(const char* path) { world.Play(WorldPlay::Tap(At(path))); }
    void OpenPanel() { Press("Root/MainPanel/Top/Gear"); }
    engine::RecordingAudio& Recorder() {
        return dynamic_cast<engine::RecordingAudio&>(world.Scene().GetAudio().Backend());
    }
    void PressKey(const char* name) { world.Play(std::string("key ") + name + "\nwait 0.1\n"); }
};

} // namespace

TEST_F(SettingsPanelTest, TheGearOpensSwitchesThatSaveAtOnceAndApplyToTheServices) {
    // A store from before the switches: all three on.
    for (const Switch which : {Switch::Sound, Switch::Music, Switch::Vibration})
        EXPECT_FALSE(engine::SaveStore::HasKey(GameSettings::Key(which)));
    OpenPanel();
    ASSERT_NE(Panel(), nullptr);
    const char* toggles[] = {"Root/SettingsPanel/Card/Settings/Sound/Toggle",
                             "Root/SettingsPanel/Card/Settings/Music/Toggle",
                             "Root/SettingsPanel/Card/Settings/Vibration/Toggle"};
    const auto label = [&](const char* toggle) {
        return UiProbe::Object()
            .Find(std::string(toggle) + "/Text")
            ->GetComponent<engine::TextWidget>()
            ->Text;
    };
    for (const char* toggle : toggles) {
        EXPECT_EQ(label(toggle), "On");
        Press(toggle);
        EXPECT_EQ(label(toggle), "Off");
    }
    engine::AudioService& audio = world.Scene().GetAudio();
    EXPECT_TRUE(audio.IsMuted(engine::AudioGroup::Effects));
    EXPECT_TRUE(audio.IsMuted(engine::AudioGroup::Music));
    EXPECT_FALSE(world.Scene().GetHaptics().Enabled());
    // The mute flags are read right after the taps, but the gain that reached the backend only
    // after another second of play.
    world.Play("wait 1\n");
    EXPECT_EQ(Recorder().MusicGain(), 0.0f);
    // Effects off: a press on the panel is not heard.
    Recorder().Clear();
    // This press does two jobs: it has to stay silent, and it turns music back on, which the
    // checks after the restart count on.
    Press(toggles[1]);
    EXPECT_TRUE(Recorder().Effects().empty());

    // Saved: the next start begins with sound and vibration off, music on.
    world.Restart();
    world.Play("wait 1.2\n");
    // Each default is the opposite of the expected value, so a key that was never written fails
    // the check.
    EXPECT_FALSE(engine::SaveStore::LoadBool(SaveKeys::SoundOn, true));
    EXPECT_TRUE(engine::SaveStore::LoadBool(SaveKeys::MusicOn, false));
    EXPECT_TRUE(world.Scene().GetAudio().IsMuted(engine::AudioGroup::Effects));
    EXPECT_FALSE(world.Scene().GetAudio().IsMuted(engine::AudioGroup::Music));
    world.Scene().GetHaptics().Vibrate(20, 80);
    EXPECT_TRUE(
        dynamic_cast<engine::RecordingHaptics&>(world.Scene().GetHaptics()).Vibrations().empty());
}

TEST_F(SettingsPanelTest, EscapeStepsBackFromTheRulesThenClosesAndNothingPauses) {
    OpenPanel();
    Press("Root/SettingsPanel/Card/Settings/HowTo");
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->ShowingRules());
    // While it shows, a back gesture (where there is one) is the panel's.
    EXPECT_TRUE(world.Scene().GetInput().BackClaimed());
    const double time = world.Scene().Clock().Time();
    PressKey("escape");
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->ShowingRules());
    world.Play("wait 4\n"); // game time runs on behind the panel
    EXPECT_FALSE(world.Scene().Clock().Paused);
    EXPECT_EQ(world.Scene().Clock().TimeScale, 1.0f);
    // The key press itself plays a further 0.1 s, so the clock must end beyond the four seconds
    // waited.
    EXPECT_GT(world.Scene().Clock().Time(), time + 4.0);
    PressKey("escape");
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_FALSE(world.Scene().GetInput().BackClaimed());

    // The shade and the Close button close it too.
    OpenPanel();
    Press("Root/SettingsPanel/Card/Settings/Close");
    EXPECT_EQ(Panel(), nullptr);
    OpenPanel();
    world.Play(WorldPlay::Tap({20.0f, 20.0f}));
    EXPECT_EQ(Panel(), nullptr);
}
