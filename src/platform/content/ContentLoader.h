#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/SoundFile.h"
#include "platform/scene/GameObject.h"

namespace engine {

class Scene;

// What one load added to the scene.
struct LoadedContent {
    std::vector<GameObject*> Roots;
    std::vector<std::string> Templates; // paths, sorted
};

// Loads content folders: templates/**.json (the template "UI/MainPanel" is
// templates/UI/MainPanel.json), the sounds (sounds.json, added to the scene's audio with the
// templates; none without the file) and scene files. Every load is all or nothing: on bad content
// it throws ContentError naming the file, the object path, the component and the field, and the
// scene is left as it was. Loaded objects are added in one batch, so every component's creation
// step runs before any start step.
class ContentLoader {
public:
    struct TemplateFile {
        std::string Path; // "UI/MainPanel"
        std::filesystem::path File;
    };
    // A load's files read and parsed, nothing built from them yet: Load is Build(Read), in two
    // halves for a host that runs its start a task at a time.
    struct Files {
        struct Document {
            std::string Shown; // the file as messages name it
            std::string TemplatePath;
            // Shared and out of line: the parser stays out of every file that loads content.
            std::shared_ptr<const nlohmann::json> Json;
        };
        std::vector<Document> Templates;
        std::optional<Document> SceneFile;
        SoundFile::Recipes Sounds;
    };

    // Messages name files by this folder joined with their relative path ("content/scene.json").
    explicit ContentLoader(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Every template, then the scene file (relative to the folder); scene fields may reference
    // the templates, templates may reference each other.
    LoadedContent Load(Scene& scene, const std::filesystem::path& sceneFile = "scene.json") const;
    // Only the templates.
    LoadedContent LoadTemplates(Scene& scene) const;
    // Only a scene file, against the templates the scene already holds.
    LoadedContent LoadScene(Scene& scene, const std::filesystem::path& sceneFile) const;

    // A scene file's text, named shownName in messages (tests and tools).
    static LoadedContent LoadSceneText(Scene& scene, std::string_view text,
                                       const std::string& shownName);

    // Every template and the scene file read and parsed (throws ContentError as Load does).
    Files Read(const std::filesystem::path& sceneFile = "scene.json") const;
    // What Read found, built and added to the scene, all or nothing, as Load does.
    static LoadedContent Build(Scene& scene, const Files& files);

    // The template files under templates/, sorted by path; none when the folder is missing.
    std::vector<TemplateFile> FindTemplateFiles() const;

    const std::filesystem::path& Folder() const { return folder_; }

    static constexpr const char* SoundsFile = "sounds.json";

private:
    SoundFile::Recipes ReadSounds() const;
    Files ReadFiles(bool templates, const std::filesystem::path* sceneFile) const;
    std::string Shown(const std::filesystem::path& relative) const;

    std::filesystem::path folder_;
};

} // namespace engine
