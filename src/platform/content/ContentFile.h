#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Reads the files content names (scenes, templates, sounds, pictures, the font). Each must be a
// regular file of bounded size: it is opened without blocking and checked on the open file, so
// a directory, a device such as /dev/urandom or a pipe is refused at once instead of read for
// ever. ReadInside also keeps the file inside the content folder, links and ".." resolved.
// Errors say why in a few words; callers name the file.
class ContentFile {
public:
    static constexpr std::uintmax_t MaxBytes = std::uintmax_t{64} << 20;

    static std::optional<std::string> Read(const std::filesystem::path& file, std::string& error,
                                           std::uintmax_t maxBytes = MaxBytes);
    static std::optional<std::string> ReadInside(const std::filesystem::path& folder,
                                                 const std::filesystem::path& relative,
                                                 std::string& error,
                                                 std::uintmax_t maxBytes = MaxBytes);
};

} // namespace engine
