/*
 * Lets a test change a template's JSON in place and then read the loader's verdict as plain text
 * it can compare.
 */
#include "helpers/TemplateEdit.h"

#include <sstream>
#include <stdexcept>

#include "platform/content/ContentError.h"
#include "platform/content/ContentLoader.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

nlohmann::json& Child(nlohmann::json& root, const std::string& path) {
    nlohmann::json* at = &root;
    std::stringstream names(path);
    for (std::string name; std::getline(names, name, '/');) {
        nlohmann::json* next = nullptr;
        // Without a "children" key, operator[] adds a null one, which loops zero times and ends in
        // the throw below. Among equal names the last wins.
        for (nlohmann::json& child : (*at)["children"])
            if (child["name"] == name)
                next = &child;
        if (!next)
            throw std::runtime_error("no child " + path);
        at = next;
    }
    return *at;
}

std::string TemplateLoadError(const std::filesystem::path& content) {
    engine::World world;
    engine::Scene& scene = world.GetScene();
    try {
        engine::ContentLoader(content).LoadTemplates(scene);
        return "loaded";
    } catch (const engine::ContentError& error) {
        // Other exception types pass through to the test.
        return error.what();
    }
}
