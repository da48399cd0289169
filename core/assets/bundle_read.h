// core/assets/bundle_read.h: reading a bundle file off the main thread: the file checks, the unscrambling,
// the container parse and the decoding of its pictures and sounds, so the main thread only builds the
// records.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/bundle_file_reader.h"
#include "engine/assets/bundle_format.h"

namespace game {

struct BundleRead {
    engine::FileReadResult file;                     // for the dependency file: its bytes
    std::optional<engine::BundleContents> contents;  // for a bundle: parsed, when readable
    std::vector<std::shared_ptr<void>> decoded;      // per entry: its texture or clip, when it decoded
    std::string parseError;                          // why the bytes are no bundle
};

// The dependency file's bytes (or why not). Worker thread; touches nothing shared.
[[nodiscard]] BundleRead ReadDependencyFile(const std::filesystem::path& path) noexcept;
// A bundle file read, unscrambled, parsed, and its textures and clips decoded. Worker thread; never throws
// (out of memory is a failed read).
[[nodiscard]] BundleRead ReadBundleFile(const std::filesystem::path& path) noexcept;

}  // namespace game
