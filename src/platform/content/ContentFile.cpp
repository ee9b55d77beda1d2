/*
 * Turns a path into the full bytes of one ordinary file, or into no value plus a short reason in
 * the caller's error string. One descriptor serves the checks and the reading, so what was checked
 * is what is read, even if the path is replaced meanwhile. The folder-bound variant resolves the
 * path first, then takes the same route.
 */
#include "platform/content/ContentFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/content/ContentPath.h"

namespace engine {

namespace {

class OpenFile {
public:
    // Without O_NONBLOCK, opening a pipe for reading would wait for a writer before its type could
    // be checked.
    explicit OpenFile(const std::filesystem::path& file)
        : fd_(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

// Uses errno, so it must run right after the failed call, before another call can overwrite it.
std::string Reason(const char* what) {
    return std::string(what) + " (" + std::strerror(errno) + ")";
}

} // namespace

std::optional<std::string> ContentFile::Read(const std::filesystem::path& file, std::string& error,
                                             std::uintmax_t maxBytes) {
    const OpenFile open(file);
    if (open.Fd() < 0) {
        error = errno == ENOENT ? "file not found" : Reason("cannot open the file");
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(open.Fd(), &info) != 0) {
        error = Reason("cannot read the file");
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return std::nullopt;
    }
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    // A size equal to the limit passes. Testing before the allocation lets the limit bound memory
    // too.
    if (size > maxBytes) {
        error = "holds " + std::to_string(size) + " bytes, more than the " +
                std::to_string(maxBytes) + " a content file may";
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    // One read may return less than asked: for 10 bytes, a first result of 6 makes the next call
    // ask for 4 at offset 6.
    while (done < bytes.size()) {
        const ssize_t got = ::read(open.Fd(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = Reason("cannot read the file");
            return std::nullopt;
        }
        if (got == 0)
            break; // cut short while being read: what is there is checked by its reader
        done += static_cast<std::size_t>(got);
    }
    // Drops the unfilled zeros if the file shrank: 100 bytes expected and 40 read gives 40.
    bytes.resize(done);
    return bytes;
}

std::optional<std::string> ContentFile::ReadInside(const std::filesystem::path& folder,
                                                   const std::filesystem::path& relative,
                                                   std::string& error, std::uintmax_t maxBytes) {
    const std::optional<std::filesystem::path> file = ContentPath::Inside(folder, relative);
    if (!file) {
        error = "leads out of the content folder";
        return std::nullopt;
    }
    return Read(*file, error, maxBytes);
}

} // namespace engine
