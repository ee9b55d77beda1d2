#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

#include "core/Sounds.h"
#include "helpers/AppProcess.h"
#include "helpers/TempFolder.h"
#include "helpers/WorldPlay.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/audio/Synth.h"
#include "platform/content/JsonFile.h"
#include "platform/content/SoundFile.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(TIDETOWN_SOURCE_DIR) / "content";

std::vector<std::int16_t> ContentSound(const std::string& name) {
    const auto recipes = engine::SoundFile::Parse(
        engine::JsonFile::Read(kContent / "sounds.json", "sounds.json"), "sounds.json");
    for (const auto& [key, recipe] : recipes)
        if (key == name)
            return engine::Synth::Render(recipe);
    ADD_FAILURE() << "no sound " << name;
    return {};
}

// A 16-bit mono WAV file's samples, or nothing when it is not one at the rate given.
std::optional<std::vector<std::int16_t>> ReadWave(const fs::path& file, int rate) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto word = [&](std::size_t at, int size) {
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    bool format = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        std::size_t size = word(at + 4, 4);
        if (id == "fmt ")
            format = word(at + 10, 2) == 1 &&
                     word(at + 12, 4) == static_cast<std::uint32_t>(rate) && word(at + 22, 2) == 16;
        if (id == "data" && format) {
            // A writer cut off before its header was finished leaves the size unset.
            size = std::min(size, bytes.size() - at - 8);
            std::vector<std::int16_t> samples(size / 2);
            std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
            return samples;
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

// Where in the mix, within [from, to) seconds, the sound first plays: the start of the first
// peak of normalised correlation (on a quarter of the samples) above 0.6, else of the best
// one, and how well it matches there (0 to 1).
std::pair<double, double> Find(const std::vector<std::int16_t>& mix,
                               const std::vector<std::int16_t>& sound, double from, double to) {
    constexpr int kStep = 4;
    const auto quarter = [](const std::vector<std::int16_t>& samples) {
        std::vector<float> out(samples.size() / kStep);
        for (std::size_t i = 0; i < out.size(); ++i)
            for (int k = 0; k < kStep; ++k)
                out[i] += samples[i * kStep + k] / (32768.0f * kStep);
        return out;
    };
    const std::vector<float> m = quarter(mix);
    const std::vector<float> s = quarter(sound);
    double energy = 0.0;
    for (float v : s)
        energy += double{v} * v;
    const double rate = engine::Synth::SampleRate / static_cast<double>(kStep);
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * rate);
    const auto last = std::min(static_cast<std::size_t>(to * rate), m.size() - s.size());
    std::pair<double, double> best{-1.0, 0.0};
    for (std::size_t at = first; at < last; ++at) {
        double dot = 0.0, here = 0.0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            dot += double{m[at + i]} * s[i];
            here += double{m[at + i]} * m[at + i];
        }
        const double match = here > 0.0 ? dot / std::sqrt(here * energy) : 0.0;
        if (best.second > 0.6 && match < best.second)
            break; // past the first good peak
        if (match > best.second)
            best = {at / rate, match};
    }
    return best;
}

// Runs the real app until its log shows a line, and a stretch of real time after (a minute at
// most), then ends it as a quit signal does.
int RunAppUntil(const std::string& line, double after, std::vector<std::string> args,
                const fs::path& log) {
    const pid_t pid = StartApp(std::move(args), log);
    if (pid < 0)
        return -1;
    const auto logged = [&] {
        std::ifstream in(log);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        return text.find(line) != std::string::npos;
    };
    for (int tenths = 0; tenths < 600 && !logged(); ++tenths)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::duration<double>(after));
    kill(pid, SIGTERM);
    return WaitFor(pid);
}

} // namespace

// The real app plays the first-start tutorial into OpenAL's wave-file writer, configured through
// its own file (no device): the merge is heard where the game merged, as long after the first
// house bought as in the game, and no sample of the mix clips.
TEST(MixerRecording, TheMergeIsHeardAtItsMomentAndNothingClips) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display (./test starts Xvfb)";
    const glm::ivec2 size{360, 640};
    WorldPlay world(size);
    world.Play("wait 1.5\n");
    world.PlayFirstStartTutorial();
    world.Play("wait 1\n");
    const auto& played =
        dynamic_cast<engine::RecordingAudio&>(world.Scene().GetAudio().Backend()).Effects();
    const auto at = [&](const char* name) {
        const auto it = std::find_if(played.begin(), played.end(),
                                     [name](const auto& p) { return p.Name == name; });
        EXPECT_NE(it, played.end()) << name;
        return it == played.end() ? 0.0 : it->Time;
    };
    const double bought = at(Sounds::Bought);
    const double merged = at(Sounds::Merged);
    ASSERT_GT(merged, bought);
    // The landing that made the merge: the last one before it.
    double landed = 0.0;
    for (const auto& p : played)
        if (p.Name == Sounds::Landed && p.Time <= merged)
            landed = p.Time;

    TempFolder folder("mixer");
    const fs::path replay = folder.Root / "game.replay";
    std::ofstream(replay) << world.Played();
    const fs::path wave = folder.Root / "mix.wav";
    const fs::path config = folder.Root / "alsoft.conf";
    std::ofstream(config) << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\n"
                          << "frequency = " << engine::Synth::SampleRate
                          << "\n[wave]\nfile = " << wave.string() << "\n";
    setenv("ALSOFT_CONF", config.c_str(), 1);
    // The app's frames take the time they measure, so its replay keeps to the clock as the
    // writer does; it ends a little after the merge, whenever a busy machine lets it get there.
    const int code =
        RunAppUntil("house_achieved:2", 1.5,
                    {"--content", kContent.string(), "--save", (folder.Root / "save").string(),
                     "--size", "360x640", "--replay", replay.string()},
                    folder.Root / "log.txt");
    unsetenv("ALSOFT_CONF");
    ASSERT_EQ(code, 0);

    const auto mix = ReadWave(wave, engine::Synth::SampleRate);
    ASSERT_TRUE(mix) << wave << " is no 16-bit mono wave file";
    ASSERT_GT(mix->size(), static_cast<std::size_t>(merged * engine::Synth::SampleRate));
    // The file starts when the device opens, a little before the first frame. The replay's
    // moves take a frame each, and the app's frames are shorter than the headless ones, so the
    // first house bought places the merge only roughly; the landing that made it places it to
    // the frame.
    const auto [heardBought, boughtMatch] =
        Find(*mix, ContentSound(Sounds::Bought), bought, bought + 3.0);
    const double roughly = heardBought + (merged - bought);
    const auto [heardMerged, mergeMatch] =
        Find(*mix, ContentSound(Sounds::Merged), roughly - 1.5, roughly + 4.0);
    const auto [heardLanded, landMatch] =
        Find(*mix, ContentSound(Sounds::Landed), heardMerged - 0.6, heardMerged);
    // Other sounds ring at the same moments (the tutorial's step, the music), so a match is
    // partial; elsewhere these sounds match far less.
    EXPECT_GT(boughtMatch, 0.45);
    EXPECT_GT(mergeMatch, 0.45);
    EXPECT_GT(landMatch, 0.45);
    // After the landing that made it, as soon after as in the game give or take a few of the
    // app's frames and the match's own spread (its chime matches a little to either side).
    EXPECT_GT(heardMerged, heardLanded);
    EXPECT_NEAR(heardMerged - heardLanded, merged - landed, 0.15)
        << "first house bought heard at " << heardBought << " s, the landing at " << heardLanded
        << " s, the merge at " << heardMerged << " s";
    const auto clipped = std::count_if(mix->begin(), mix->end(),
                                       [](std::int16_t s) { return s == 32767 || s == -32768; });
    EXPECT_EQ(clipped, 0);
    const auto loudest =
        std::max_element(mix->begin(), mix->end(), [](std::int16_t a, std::int16_t b) {
            return std::abs(int{a}) < std::abs(int{b});
        });
    EXPECT_GT(std::abs(int{*loudest}), 1000); // something was heard at all
}
