/*
 * Tests which sounds AudioService lets through to its backend and how it fades music. The backend
 * here is a RecordingAudio, which keeps the effects it was given and the current music and gain,
 * so the tests need no sound device. Time moves only through Advance, or through Scene.Step when a
 * scene owns the service, which lets fades and intervals be checked at exact moments.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioService.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/scene/Scene.h"
#include "platform/time/GameClock.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

// One default tone is enough for an effect. minInterval is the shortest time between two plays of
// the same sound, and 0 sets no limit.
SoundRecipe Beep(float minInterval = 0.0f) {
    SoundRecipe recipe;
    recipe.Tones.push_back(ToneRecipe{});
    recipe.MinInterval = minInterval;
    return recipe;
}

SoundRecipe Tune() {
    SoundRecipe recipe;
    recipe.IsMusic = true;
    recipe.Music.Chords = {"C"};
    return recipe;
}

struct Service {
    AudioService Audio;
    // The cast to a reference throws if the backend is of another type, so a changed default
    // backend shows up at once.
    RecordingAudio& Recorder() { return dynamic_cast<RecordingAudio&>(Audio.Backend()); }
    Service() {
        Audio.AddSound("beep", Beep());
        Audio.AddSound("coin", Beep(0.1f));
        Audio.AddSound("tune", Tune());
    }
};

} // namespace

TEST(AudioService, PlaysKnownSoundsUnlessMutedHeldOrTooSoon) {
    Service s;
    s.Audio.Play("beep", 2.0f, 0.1f); // clamped to 1 and a quarter
    s.Audio.Play("missing");
    // The first play is recorded and the other 49 fall within the 0.1 s interval.
    for (int i = 0; i < 50; ++i) // fifty payments in one frame
        s.Audio.Play("coin");
    s.Audio.Advance(0.05f);
    s.Audio.Play("coin"); // 0.05 s later: still too soon
    // 0.05 + 0.06 = 0.11 s since the coin that was heard, so this one passes. The refused try at
    // 0.05 s did not restart the interval, or it would block until 0.15 s.
    s.Audio.Advance(0.06f);
    s.Audio.Play("coin");
    s.Audio.SetMuted(AudioGroup::Effects, true);
    s.Audio.Play("beep");
    s.Audio.SetMuted(AudioGroup::Effects, false);
    s.Audio.SetFocus(false);
    s.Audio.Play("beep");
    s.Audio.SetFocus(true);
    // Sounds refused while muted or out of focus are dropped, not queued: this play adds one
    // entry, the fourth.
    s.Audio.Play("beep");

    const auto& played = s.Recorder().Effects();
    ASSERT_EQ(s.Recorder().EffectNames(),
              (std::vector<std::string>{"beep", "coin", "coin", "beep"}));
    EXPECT_EQ(played[0].Volume, 1.0f);
    EXPECT_EQ(played[0].Pitch, 0.25f);
    EXPECT_NEAR(played[2].Time, 0.11, 1e-6);
}

TEST(AudioService, MusicFadesInOutAndUnderItsMuteAndHoldsWithoutFocus) {
    Service s;
    s.Audio.PlayMusic("tune", 1.0f);
    EXPECT_EQ(s.Recorder().Music(), "tune");
    EXPECT_EQ(s.Recorder().MusicGain(), 0.0f);
    s.Audio.Advance(0.5f);
    EXPECT_NEAR(s.Recorder().MusicGain(), 0.5f, 1e-6);
    // 1.5 s in all on a fade of 1 s: the gain stops at 1.
    s.Audio.Advance(1.0f);
    EXPECT_EQ(s.Recorder().MusicGain(), 1.0f);

    s.Audio.SetMuted(AudioGroup::Music, true);
    s.Audio.Advance(AudioService::DefaultFadeSeconds);
    EXPECT_EQ(s.Recorder().MusicGain(), 0.0f);
    EXPECT_EQ(s.Recorder().Music(), "tune"); // still running, silent
    // Focus is lost straight after unmuting, so the fade back has not moved yet and needs its full
    // time once focus returns.
    s.Audio.SetMuted(AudioGroup::Music, false);

    s.Audio.SetFocus(false);
    EXPECT_TRUE(s.Recorder().Paused());
    s.Audio.Advance(5.0f); // no focus: nothing moves
    EXPECT_EQ(s.Recorder().MusicGain(), 0.0f);
    s.Audio.SetFocus(true);
    EXPECT_FALSE(s.Recorder().Paused());
    s.Audio.Advance(AudioService::DefaultFadeSeconds);
    EXPECT_EQ(s.Recorder().MusicGain(), 1.0f);

    s.Audio.StopMusic(0.2f);
    // Halfway through the 0.2 s fade the tune still counts as playing; its name is cleared when
    // the fade is over.
    s.Audio.Advance(0.1f);
    EXPECT_EQ(s.Recorder().Music(), "tune");
    s.Audio.Advance(0.1f);
    EXPECT_EQ(s.Recorder().Music(), "");
    EXPECT_EQ(s.Audio.MusicPlaying(), "");
}

TEST(AudioService, SceneAdvancesItInRealTimeAndPassesFocusOn) {
    World world;
    Scene& scene = world.GetScene();
    scene.GetAudio().AddSound("tune", Tune());
    scene.GetAudio().PlayMusic("tune", 1.0f);
    scene.Clock().TimeScale = 0.0f; // game time stands still, the fade does not
    scene.Step(0.25f);
    auto& recorder = dynamic_cast<RecordingAudio&>(scene.GetAudio().Backend());
    EXPECT_NEAR(recorder.MusicGain(), 0.25f, 1e-6);
    scene.NotifyFocus(false);
    EXPECT_TRUE(recorder.Paused());
    scene.NotifyFocus(true);
    EXPECT_FALSE(recorder.Paused());

    // A new backend takes the music over where it was.
    scene.GetAudio().SetBackend(std::make_unique<RecordingAudio>());
    // The earlier recorder reference belongs to the replaced backend, so the new one has to be
    // fetched.
    auto& next = dynamic_cast<RecordingAudio&>(scene.GetAudio().Backend());
    EXPECT_EQ(next.Music(), "tune");
    EXPECT_NEAR(next.MusicGain(), 0.25f, 1e-6);
}
