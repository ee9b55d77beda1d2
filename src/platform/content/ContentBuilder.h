#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/FieldContext.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/scene/GameObject.h"

namespace engine {

struct ComponentKind;

// Turns parsed content files into detached object trees, then resolves the references between
// objects and templates once every object of every file exists. It never touches a scene: the
// caller adds what was built, so a failed load leaves nothing behind.
class ContentBuilder final : public FieldContext {
public:
    // Templates already stored in `existing` may be referenced as well as those added here.
    explicit ContentBuilder(const TemplateLibrary& existing) : existing_(existing) {}

    // {"objects": [object, ...]}; throws ContentError.
    void AddSceneFile(const nlohmann::json& document, std::string shownName);
    // A single object; its name defaults to the last part of the path. Throws ContentError.
    void AddTemplateFile(const nlohmann::json& document, std::string shownName,
                         std::string templatePath);
    // Runs every deferred reference; throws ContentError.
    void Resolve();

    struct File {
        std::string ShownName;
        std::string TemplatePath; // empty for a scene file
        std::vector<std::unique_ptr<GameObject>> Roots;
    };
    std::vector<File> TakeFiles() { return std::move(files_); }

    void Later(std::function<void(FieldContext&)> fixup) override;
    GameObject* ResolveObject(std::string_view path) override;
    const GameObject* ResolveTemplate(std::string_view path) override;

private:
    // Where reading is; becomes the start of any error message.
    struct Where {
        std::size_t File = 0;
        const GameObject* Object = nullptr;
        std::string Component;
        std::string Field;
    };
    struct Fixup {
        Where At;
        std::function<void(FieldContext&)> Run;
    };
    using PathIndex = std::unordered_map<std::string, GameObject*>;

    // A detached object with the name the value gives; its other keys are read by
    // ReadObjectKeys once it hangs in its tree, so messages show its whole path.
    std::unique_ptr<GameObject> CreateNamed(const nlohmann::json& value, std::size_t index,
                                            const std::string& fallbackName);
    void ReadObjectKeys(GameObject& object, const nlohmann::json& value);
    void ReadKey(GameObject& object, const std::string& key, const nlohmann::json& value);
    void BuildComponent(GameObject& object, const nlohmann::json& value, std::size_t index);
    void CheckBoundChildren(const ComponentKind& kind, const GameObject& object);
    void ReadField(const ComponentKind& kind, Component& component, const std::string& key,
                   const nlohmann::json& value);
    const PathIndex& IndexOf(std::size_t file);
    void RefuseCopyCycles();

    // A template that a component of a template copies when it is created, and where it is named.
    struct CopyEdge {
        const GameObject* Target;
        Where At;
    };
    std::vector<CopyEdge> CopyEdges(const GameObject& root, std::size_t file) const;

    std::string Location(const Where& at) const;
    [[noreturn]] void Fail(const std::string& message) const;

    const TemplateLibrary& existing_;
    std::vector<File> files_;
    std::map<std::string, const GameObject*, std::less<>> templates_;
    std::vector<Fixup> fixups_;
    std::map<std::size_t, PathIndex> indexes_; // built on the first reference into a file
    Where at_;
};

} // namespace engine
