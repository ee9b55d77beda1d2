// Writes the content's sounds as WAV files, to listen to them and look at them:
//
//     write-sounds CONTENT_DIR OUT_DIR
//
// Each sound becomes OUT_DIR/NAME.wav (16-bit mono, the synthesiser's rate), and every effect
// goes once more, in the file's order with half a second between them, into OUT_DIR/effects.wav
// (the effects sheet: `sox effects.wav -n spectrogram` draws it). Prints each sound's length,
// peak and loudness. Exits 1 with a message on bad content or a file it cannot write.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/audio/Synth.h"
#include "platform/content/JsonFile.h"
#include "platform/content/SoundFile.h"

namespace {

void WriteWave(const std::filesystem::path& file, const std::vector<std::int16_t>& samples) {
    std::ofstream out(file, std::ios::binary);
    const auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>(value >> (8 * i) & 0xFF));
    };
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    const std::uint32_t rate = engine::Synth::SampleRate;
    out << "RIFF";
    put(36 + data, 4);
    out << "WAVEfmt ";
    put(16, 4);
    put(1, 2); // integer samples
    put(1, 2); // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    out << "data";
    put(data, 4);
    for (const std::int16_t sample : samples)
        put(static_cast<std::uint16_t>(sample), 2);
    if (!out)
        throw std::runtime_error(file.string() + ": cannot write");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: write-sounds CONTENT_DIR OUT_DIR\n";
        return 2;
    }
    const std::filesystem::path content = argv[1];
    const std::filesystem::path out = argv[2];
    try {
        const auto file = content / "sounds.json";
        const auto recipes =
            engine::SoundFile::Parse(engine::JsonFile::Read(file, file.string()), file.string());
        std::filesystem::create_directories(out);
        std::vector<std::int16_t> sheet;
        for (const auto& [name, recipe] : recipes) {
            const std::vector<std::int16_t> samples = engine::Synth::Render(recipe);
            WriteWave(out / (name + ".wav"), samples);
            std::printf("%-11s %6.2f s  peak %6.1f dBFS  loudness %6.1f dBFS\n", name.c_str(),
                        samples.size() / double{engine::Synth::SampleRate},
                        engine::Synth::PeakLevelDb(samples), engine::Synth::LoudnessDb(samples));
            if (recipe.IsMusic)
                continue;
            sheet.insert(sheet.end(), samples.begin(), samples.end());
            sheet.insert(sheet.end(), engine::Synth::SampleRate / 2, 0);
        }
        WriteWave(out / "effects.wav", sheet);
    } catch (const std::exception& error) {
        std::cerr << "write-sounds: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
