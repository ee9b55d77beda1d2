/*
 * Owns the template trees in a map ordered by path, so Paths comes out sorted and lookups take a
 * string_view without building a string.
 */
#include "platform/content/TemplateLibrary.h"

namespace engine {

GameObject& TemplateLibrary::Add(std::string path, std::unique_ptr<GameObject> root) {
    auto& slot = templates_[std::move(path)];
    // Replacing a tree destroys the old one, leaving pointers from Find dangling.
    slot = std::move(root);
    return *slot;
}

GameObject* TemplateLibrary::Find(std::string_view path) const {
    const auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TemplateLibrary::Paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, root] : templates_)
        paths.push_back(path);
    return paths;
}

} // namespace engine
