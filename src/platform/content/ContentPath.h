#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Files that content names (pictures, templates) stay inside the content folder: a path is
// resolved first, links and ".." included, then checked.
class ContentPath {
public:
    // The file relative names inside folder, resolved; nothing when it is absolute or leads
    // out of the folder.
    static std::optional<std::filesystem::path> Inside(const std::filesystem::path& folder,
                                                       const std::filesystem::path& relative);
};

} // namespace engine
