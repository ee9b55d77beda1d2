/*
 * Checks what the recording haptics service keeps, and which service a scene hands out before and
 * after the world is given another.
 */
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/services/DesktopHaptics.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/world/World.h"

using namespace engine;

TEST(HapticsService, RecordsVibrationsWithTheAmplitudeClampedAndSkipsEmptyOnes) {
    RecordingHaptics haptics;
    haptics.Vibrate(20, 80);
    // Amplitude is held between 1 and 255, so 0 is stored as 1 and 300 as 255; a duration of 0 or
    // below drops the call.
    haptics.Vibrate(10, 0);
    haptics.Vibrate(10, 300);
    haptics.Vibrate(0, 80);
    haptics.Vibrate(-5, 80);
    using V = RecordingHaptics::Vibration;
    EXPECT_EQ(haptics.Vibrations(), (std::vector<V>{{20, 80}, {10, 1}, {10, 255}}));
}

TEST(HapticsService, SceneRecordsByDefaultAndTakesTheHostsService) {
    World world;
    Scene& scene = world.GetScene();
    scene.GetHaptics().Vibrate(20, 80);
    auto* recorder = dynamic_cast<RecordingHaptics*>(&scene.GetHaptics());
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->Vibrations().size(), 1u);

    // The recorder pointer belongs to the service replaced here, so its count is read first.
    world.SetHaptics(std::make_unique<DesktopHaptics>());
    scene.GetHaptics().Vibrate(20, 80); // no motor: accepted and dropped
    EXPECT_NE(dynamic_cast<DesktopHaptics*>(&scene.GetHaptics()), nullptr);
}
