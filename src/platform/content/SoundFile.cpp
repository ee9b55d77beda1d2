/*
 * Turns a parsed JSON document into sound recipes, checking field names, types and ranges on the
 * way. Parse walks the named sounds, and each nested object gets its own Reader, which pairs the
 * JSON value with its path for error messages. ParseSound hands on to ParseMusic or ParseTone,
 * which fill a recipe through the Reader's checked lookups. The first error throws ContentError
 * out of Parse, so a caller gets the complete list or nothing.
 */
#include "platform/content/SoundFile.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/audio/Synth.h"
#include "platform/content/ContentError.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Object is a reference, so the JSON value must outlive the Reader; those made here last only for
// the call they are passed to. Where grows with the nesting: a bad level in the first tone of
// "click" is reported at "sounds/click/Tones/0/Level", after the file's name.
struct Reader {
    const json& Object;
    std::string Where;

    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw ContentError(Where + "/" + field + ": " + what);
    }

    // A missing field gives the fallback, which is not range checked. A field that is present must
    // be a number within low and high, both included, so an explicit null throws instead of
    // meaning the default.
    float Number(const char* field, float fallback, float low, float high) const {
        const auto it = Object.find(field);
        if (it == Object.end())
            return fallback;
        if (!it->is_number())
            Fail(field, "expected a number");
        const double value = it->get<double>();
        // NaN compares false with both bounds, so it needs the finiteness test. The comparison is
        // made in double, before narrowing: 10000.0001 is refused against a limit of 10000,
        // although it would round to 10000 as a float.
        if (!std::isfinite(value) || value < low || value > high)
            Fail(field, "expected a number from " + Shown(low) + " to " + Shown(high) + ", got " +
                            it->dump());
        return static_cast<float>(value);
    }

    // std::to_string gives six decimals, so 0.005 arrives as "0.005000" and leaves as "0.005". The
    // decimal point stops the trimming of zeros: "10.000000" becomes "10." and then "10", not "1".
    static std::string Shown(float value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
        return text;
    }

    // Without this check a misspelt optional field would be ignored and its default used in
    // silence. A key that starts with "//" passes, which leaves room for notes in the JSON.
    void OnlyKnown(std::initializer_list<const char*> fields) const {
        for (const auto& [key, value] : Object.items()) {
            bool known = key.starts_with("//");
            for (const char* field : fields)
                known = known || key == field;
            if (!known)
                Fail(key, "unknown field");
        }
    }
};

Wave ParseWave(const Reader& reader) {
    const auto it = reader.Object.find("Wave");
    if (it == reader.Object.end())
        return Wave::Sine;
    // A value that is not a string falls through to the same error as an unknown name, instead of
    // raising the JSON library's own type error. Names are case-sensitive.
    const std::string name = it->is_string() ? it->get<std::string>() : "";
    if (name == "Sine")
        return Wave::Sine;
    if (name == "Triangle")
        return Wave::Triangle;
    if (name == "Square")
        return Wave::Square;
    if (name == "Noise")
        return Wave::Noise;
    reader.Fail("Wave",
                "expected \"Sine\", \"Triangle\", \"Square\" or \"Noise\", got " + it->dump());
}

ToneRecipe ParseTone(const Reader& reader) {
    if (!reader.Object.is_object())
        throw ContentError(reader.Where + ": expected an object");
    reader.OnlyKnown({"Wave", "Start", "Length", "Frequency", "FrequencyEnd", "Level", "Attack",
                      "Decay", "Release", "Cutoff"});
    ToneRecipe tone;
    tone.Shape = ParseWave(reader);
    tone.Start = reader.Number("Start", 0.0f, 0.0f, 10.0f);
    tone.Length = reader.Number("Length", tone.Length, 0.005f, 10.0f);
    tone.Frequency = reader.Number("Frequency", tone.Frequency, 20.0f, 10000.0f);
    tone.FrequencyEnd = reader.Number("FrequencyEnd", 0.0f, 0.0f, 10000.0f);
    // Number accepts the whole range from 0, because 0 stands for no glide. The gap above it is
    // closed here: 12 passes the range check but is refused, while 0 and 20 are both accepted.
    if (tone.FrequencyEnd > 0.0f && tone.FrequencyEnd < 20.0f)
        reader.Fail("FrequencyEnd", "expected 0 (no glide) or from 20 to 10000");
    tone.Level = reader.Number("Level", 1.0f, 0.0f, 1.0f);
    tone.Attack = reader.Number("Attack", tone.Attack, 0.0f, 10.0f);
    tone.Decay = reader.Number("Decay", 0.0f, 0.0f, 10.0f);
    tone.Release = reader.Number("Release", tone.Release, 0.0f, 10.0f);
    tone.Cutoff = reader.Number("Cutoff", 0.0f, 0.0f, 10000.0f);
    return tone;
}

MusicRecipe ParseMusic(const Reader& reader) {
    if (!reader.Object.is_object())
        throw ContentError(reader.Where + ": expected an object");
    reader.OnlyKnown({"BeatsPerMinute", "BeatsPerBar", "Chords", "Repeats", "Seed"});
    MusicRecipe music;
    music.BeatsPerMinute = reader.Number("BeatsPerMinute", music.BeatsPerMinute, 30.0f, 240.0f);
    // The cast drops the fraction, so 3.7 beats become 3. The range is checked first, so the
    // result stays within 2 to 8.
    music.BeatsPerBar = static_cast<int>(reader.Number("BeatsPerBar", 4.0f, 2.0f, 8.0f));
    music.Repeats = static_cast<int>(reader.Number("Repeats", 1.0f, 1.0f, 32.0f));
    // The lower bound of 0 matters because converting a negative float to unsigned is undefined.
    // Whole numbers up to a million are exact in a float, so each whole seed in range arrives
    // unchanged.
    music.Seed = static_cast<unsigned>(reader.Number("Seed", 1.0f, 0.0f, 1.0e6f));
    const auto chords = reader.Object.find("Chords");
    if (chords == reader.Object.end() || !chords->is_array() || chords->empty())
        reader.Fail("Chords", "expected a list of chord names (\"C\", \"Am\", \"F#m\")");
    for (std::size_t i = 0; i < chords->size(); ++i) {
        const json& chord = (*chords)[i];
        // ParseChord is used only to test the name: root and minor are discarded and the recipe
        // keeps the text.
        int root = 0;
        bool minor = false;
        if (!chord.is_string() || !Synth::ParseChord(chord.get<std::string>(), root, minor))
            reader.Fail("Chords/" + std::to_string(i),
                        "expected a chord name (\"C\", \"Am\", \"F#m\"), got " + chord.dump());
        music.Chords.push_back(chord.get<std::string>());
    }
    return music;
}

SoundRecipe ParseSound(const Reader& reader) {
    if (!reader.Object.is_object())
        throw ContentError(reader.Where + ": expected an object");
    reader.OnlyKnown({"Tones", "Music", "GainDb", "MinInterval"});
    SoundRecipe recipe;
    recipe.GainDb = reader.Number("GainDb", 0.0f, -30.0f, 0.0f);
    recipe.MinInterval = reader.Number("MinInterval", 0.0f, 0.0f, 10.0f);
    const auto tones = reader.Object.find("Tones");
    const auto music = reader.Object.find("Music");
    // Equal results mean that both fields are missing or both are present, and either is an error.
    // Past this line exactly one iterator can be dereferenced.
    if ((tones == reader.Object.end()) == (music == reader.Object.end()))
        throw ContentError(reader.Where + ": expected either \"Tones\" or \"Music\"");
    if (music != reader.Object.end()) {
        recipe.IsMusic = true;
        recipe.Music = ParseMusic(Reader{*music, reader.Where + "/Music"});
        return recipe;
    }
    if (!tones->is_array() || tones->empty())
        reader.Fail("Tones", "expected a list of tones");
    for (std::size_t i = 0; i < tones->size(); ++i)
        recipe.Tones.push_back(
            ParseTone(Reader{(*tones)[i], reader.Where + "/Tones/" + std::to_string(i)}));
    return recipe;
}

} // namespace

SoundFile::Recipes SoundFile::Parse(const json& document, const std::string& shownName) {
    // A document that is not an object gets end() here and is refused by the first test below,
    // before the iterator is dereferenced.
    const auto sounds = document.is_object() ? document.find("sounds") : document.end();
    if (!document.is_object() || sounds == document.end() || !sounds->is_object())
        throw ContentError(shownName + ": expected {\"sounds\": {name: sound}}");
    Recipes recipes;
    // nlohmann::json keeps object keys sorted, so the recipes come out by name and not in the
    // order they were written.
    for (const auto& [name, sound] : sounds->items())
        recipes.emplace_back(name, ParseSound(Reader{sound, shownName + ": sounds/" + name}));
    return recipes;
}

} // namespace engine
