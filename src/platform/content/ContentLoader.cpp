/*
 * Carries content from disk into a scene in two stages: reading, which finds and parses files
 * without needing a scene, and building, which turns the parsed documents into objects. The
 * file-based loads differ only in which files they ask the reading stage for. A builder holds
 * everything new until its references are resolved. The scene is changed only in the last steps,
 * so errors in parsing or resolving surface while it is still as it was.
 */
#include "platform/content/ContentLoader.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "platform/audio/AudioService.h"
#include "platform/content/ContentBuilder.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentPath.h"
#include "platform/content/JsonFile.h"
#include "platform/content/SoundFile.h"
#include "platform/content/TextExcerpt.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Moves what the builder made into the scene: templates first, then every root in one batch.
LoadedContent Commit(Scene& scene, std::vector<ContentBuilder::File> files) {
    LoadedContent loaded;
    std::vector<std::unique_ptr<GameObject>> roots;
    for (ContentBuilder::File& file : files) {
        // A template file holds a single object, so front() takes all of it; it goes to the
        // library and is not among the roots handed to the scene.
        if (!file.TemplatePath.empty()) {
            loaded.Templates.push_back(file.TemplatePath);
            scene.Templates().Add(file.TemplatePath, std::move(file.Roots.front()));
            continue;
        }
        for (auto& root : file.Roots) {
            // The raw pointer is taken before the move, which empties root; the object itself
            // keeps its address.
            loaded.Roots.push_back(root.get());
            roots.push_back(std::move(root));
        }
    }
    std::sort(loaded.Templates.begin(), loaded.Templates.end());
    scene.AddRoots(std::move(roots));
    return loaded;
}

} // namespace

LoadedContent ContentLoader::Load(Scene& scene, const fs::path& sceneFile) const {
    return Build(scene, Read(sceneFile));
}

ContentLoader::Files ContentLoader::Read(const fs::path& sceneFile) const {
    return ReadFiles(true, &sceneFile);
}

LoadedContent ContentLoader::LoadTemplates(Scene& scene) const {
    return Build(scene, ReadFiles(true, nullptr));
}

LoadedContent ContentLoader::LoadScene(Scene& scene, const fs::path& sceneFile) const {
    return Build(scene, ReadFiles(false, &sceneFile));
}

LoadedContent ContentLoader::LoadSceneText(Scene& scene, std::string_view text,
                                           const std::string& shownName) {
    // This path adds no templates, so the text can refer only to those the scene already holds,
    // and one Resolve is enough.
    ContentBuilder builder(scene.Templates());
    builder.AddSceneFile(JsonFile::Parse(text, shownName), shownName);
    builder.Resolve();
    return Commit(scene, builder.TakeFiles());
}

// A null sceneFile means no scene is read. The templates flag also governs the sounds, so
// LoadScene leaves the audio alone.
ContentLoader::Files ContentLoader::ReadFiles(bool templates, const fs::path* sceneFile) const {
    Files files;
    if (templates)
        for (const TemplateFile& file : FindTemplateFiles()) {
            std::string shown = file.File.generic_string();
            nlohmann::json json = JsonFile::Read(file.File, shown);
            files.Templates.push_back({std::move(shown), file.Path,
                                       std::make_shared<const nlohmann::json>(std::move(json))});
        }
    if (sceneFile) {
        std::string shown = Shown(*sceneFile);
        // The scene named from outside (--scene, the page's ?scene=) is content like the rest.
        if (!ContentPath::Inside(folder_, *sceneFile))
            throw ContentError("scene " + shown + ": not a file inside the content folder");
        nlohmann::json json = JsonFile::Read(folder_ / *sceneFile, shown);
        files.SceneFile = Files::Document{std::move(shown), "",
                                          std::make_shared<const nlohmann::json>(std::move(json))};
    }
    if (templates)
        files.Sounds = ReadSounds();
    return files;
}

LoadedContent ContentLoader::Build(Scene& scene, const Files& files) {
    ContentBuilder builder(scene.Templates());
    for (const Files::Document& file : files.Templates)
        builder.AddTemplateFile(*file.Json, file.Shown, file.TemplatePath);
    // Scene objects may be copies of templates, so the templates are complete first.
    builder.Resolve();
    if (files.SceneFile)
        builder.AddSceneFile(*files.SceneFile->Json, files.SceneFile->Shown);
    builder.Resolve();
    // The first change to the scene: by now the references are resolved, and the sound recipes
    // were parsed back in the reading stage.
    LoadedContent loaded = Commit(scene, builder.TakeFiles());
    for (const auto& [name, recipe] : files.Sounds)
        scene.GetAudio().AddSound(name, recipe);
    return loaded;
}

SoundFile::Recipes ContentLoader::ReadSounds() const {
    const fs::path file = folder_ / SoundsFile;
    std::error_code code;
    // With an error_code, exists returns false on failure instead of throwing, so a missing file
    // gives no recipes, while one with bad content still fails the load.
    if (!fs::exists(file, code))
        return {};
    const std::string shown = Shown(SoundsFile);
    return SoundFile::Parse(JsonFile::Read(file, shown), shown);
}

std::vector<ContentLoader::TemplateFile> ContentLoader::FindTemplateFiles() const {
    const fs::path root = folder_ / "templates";
    std::vector<TemplateFile> found;
    std::error_code code;
    if (!fs::is_directory(root, code))
        return found;
    // Stepping the iterator can throw filesystem_error, which is turned into a ContentError below.
    // The ContentError thrown inside the loop is of another type and passes through unchanged.
    try {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
            const fs::path& file = entry.path();
            // is_regular_file follows links, so a link to a file gets past this test and needs the
            // folder check below.
            if (!entry.is_regular_file() || file.extension() != ".json" ||
                file.filename().string().starts_with("."))
                continue;
            fs::path relative = fs::relative(file, root);
            // A link may lead anywhere; only files inside the content folder are content.
            if (!ContentPath::Inside(folder_, fs::relative(file, folder_)))
                throw ContentError(
                    file.generic_string() +
                    ": leads out of the content folder (a link to a file elsewhere)");
            // Only the last extension goes: "UI/MainPanel.json" becomes "UI/MainPanel", and
            // "A.b.json" becomes "A.b".
            relative.replace_extension();
            found.push_back(TemplateFile{relative.generic_string(), file});
        }
    } catch (const fs::filesystem_error& error) {
        throw ContentError(Shown("templates") + ": cannot list the templates (" +
                           error.code().message() + ")");
    }
    // Directory order is unspecified; sorting keeps the build order, and so which bad file is
    // reported first, the same from run to run.
    std::sort(found.begin(), found.end(),
              [](const TemplateFile& a, const TemplateFile& b) { return a.Path < b.Path; });
    return found;
}

// Quoted short: a name may come from outside, any length.
std::string ContentLoader::Shown(const fs::path& relative) const {
    // The folder is joined on before the cut, so it counts toward the limit.
    return TextExcerpt::Of((folder_ / relative).generic_string(), 200);
}

} // namespace engine
