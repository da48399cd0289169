#include "engine/assets/bundle_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <type_traits>

#include <fmt/format.h>

namespace engine {
namespace {

// Closes the descriptor however the read ends.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    [[nodiscard]] int Get() const { return fd_; }

private:
    int fd_;
};

std::string ErrnoText(int err) {
    char buffer[128] = {};
    // The GNU form returns the text (maybe not in buffer); the POSIX form fills buffer.
    const auto result = ::strerror_r(err, buffer, sizeof buffer);
    if constexpr (std::is_same_v<decltype(result), const int>) {
        return buffer;
    } else {
        return result != nullptr ? std::string(result) : std::string(buffer);
    }
}

FileReadResult Fail(std::string error) {
    FileReadResult r;
    r.error = std::move(error);
    return r;
}

FileReadResult ReadChecked(const std::filesystem::path& path, std::size_t maxBytes) {
    // Checked before opening, so a device or FIFO is never opened at all.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const int err = errno;
        FileReadResult r = Fail(ErrnoText(err));
        r.missing = err == ENOENT || err == ENOTDIR;
        return r;
    }
    if (!S_ISREG(info.st_mode)) return Fail("not a regular file");
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return Fail(fmt::format("larger than the {}-byte cap ({} bytes)", maxBytes, info.st_size));

    // Non-blocking, in case the path was swapped for a FIFO since the check; checked again on the descriptor.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) return Fail(ErrnoText(errno));
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0) return Fail(ErrnoText(errno));
    if (!S_ISREG(opened.st_mode)) return Fail("not a regular file");

    FileReadResult r;
    r.bytes.resize(static_cast<std::size_t>(opened.st_size));
    std::size_t used = 0;
    char probe[4096];
    for (;;) {
        const bool full = used == r.bytes.size();
        // Once the expected size is in, a small probe read tells the end from a file that grew since fstat.
        char* into = full ? probe : r.bytes.data() + used;
        const std::size_t room = full ? sizeof probe : r.bytes.size() - used;
        const ssize_t n = ::read(fd.Get(), into, room);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(ErrnoText(errno));
        }
        if (n == 0) break;
        if (full) {
            if (used + static_cast<std::size_t>(n) > maxBytes)
                return Fail(fmt::format("grew past the {}-byte cap", maxBytes));
            r.bytes.append(probe, static_cast<std::size_t>(n));
        }
        used += static_cast<std::size_t>(n);
    }
    r.bytes.resize(used);
    r.ok = true;
    return r;
}

}  // namespace

FileReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) noexcept {
    try {
        return ReadChecked(path, maxBytes);
    } catch (const std::bad_alloc&) {
        try {
            return Fail("out of memory");
        } catch (...) {
            return FileReadResult{};
        }
    } catch (...) {
        return FileReadResult{};
    }
}

}  // namespace engine
