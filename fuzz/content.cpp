// Content files of any bytes: templates and a scene built together, as a content folder loads,
// beside the shipped templates. The input is split at "\n---\n": every piece but the last is a
// template ("Fuzz/T0", ...), the last is the scene file. Bad content must end in a ContentError,
// never anything else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/common/GameKinds.h"
#include "platform/content/ContentBuilder.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/JsonFile.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/world/World.h"

namespace {

engine::Scene* shipped = nullptr; // holds the shipped templates, in a world that lives on

void Build(std::string_view input) {
    engine::ContentBuilder builder(shipped->Templates());
    constexpr std::string_view separator = "\n---\n";
    int index = 0;
    for (std::size_t at = input.find(separator); at != std::string_view::npos;
         at = input.find(separator)) {
        const std::string path = "Fuzz/T" + std::to_string(index++);
        const std::string shown = "templates/" + path + ".json";
        builder.AddTemplateFile(engine::JsonFile::Parse(input.substr(0, at), shown), shown, path);
        input.remove_prefix(at + separator.size());
    }
    builder.Resolve();
    builder.AddSceneFile(engine::JsonFile::Parse(input, "scene.json"), "scene.json");
    builder.Resolve();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterGameKinds();
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    shipped = &(new engine::World)->GetScene();
    engine::ContentLoader(TIDETOWN_SOURCE_DIR "/content").LoadTemplates(*shipped);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Build(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const engine::ContentError&) {
    }
    return 0;
}
