#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"

namespace engine {

// Templates by path ("UI/MainPanel", "Houses/House1"): detached object trees that are never
// updated, only copied into the scene.
class TemplateLibrary {
public:
    // Replaces any template already stored under the path.
    GameObject& Add(std::string path, std::unique_ptr<GameObject> root);
    GameObject* Find(std::string_view path) const;
    bool Contains(std::string_view path) const { return Find(path) != nullptr; }
    std::vector<std::string> Paths() const;
    void Clear() { templates_.clear(); }

private:
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates_;
};

} // namespace engine
