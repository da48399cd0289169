// engine/assets/bundle_file_reader.h: reads a bundle file whole, safely on any thread: only regular files
// under a size cap, never blocking on special files, never throwing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Well above the largest bundle we ship; anything larger is refused as if it were missing.
inline constexpr std::size_t kMaxBundleFileBytes = std::size_t{64} << 20;

struct FileReadResult {
    bool ok = false;
    bool missing = false;  // nothing at the path at all (the usual, quiet kind of failure)
    std::string bytes;     // the whole file when ok
    std::string error;     // why not, when !ok ("not a regular file", "larger than the cap", errno text)
};

// The whole file, or the reason it was refused. Directories, FIFOs, devices and symlinks to them are refused
// before they are opened; a file past maxBytes is refused, and one that grows past it while read stops there.
// Out of memory is a failed read. Thread-safe; touches nothing shared.
[[nodiscard]] FileReadResult ReadRegularFile(const std::filesystem::path& path,
                                             std::size_t maxBytes = kMaxBundleFileBytes) noexcept;

}  // namespace engine
