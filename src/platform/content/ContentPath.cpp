/*
 * Resolves a content path against a folder and returns it only when the result still lies under
 * that folder; every failure gives nullopt.
 */
#include "platform/content/ContentPath.h"

#include <algorithm>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::optional<fs::path> ContentPath::Inside(const fs::path& folder, const fs::path& relative) {
    // Joining a rooted path with / can discard root, so it is refused before the join.
    if (relative.has_root_path())
        return std::nullopt;
    std::error_code code;
    const fs::path root = fs::weakly_canonical(folder, code);
    if (code)
        return std::nullopt;
    const fs::path target = fs::weakly_canonical(root / relative, code);
    if (code)
        return std::nullopt;
    // Compared by whole names, so "content2" is not inside "content".
    auto rootEnd = root.end();
    // For "content/" the last name is empty and would match no name in target.
    if (root.has_filename() == false && rootEnd != root.begin())
        --rootEnd; // a trailing separator
    const auto [inRoot, inTarget] =
        std::mismatch(root.begin(), rootEnd, target.begin(), target.end());
    if (inRoot != rootEnd)
        return std::nullopt;
    return target;
}

} // namespace engine
