// tests/support/temp_dir.h: a fresh folder under the system temp dir, removed with its contents on
// destruction.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
    // Writes a file (folders made as needed) and returns its path.
    std::filesystem::path Write(std::string_view relative, std::string_view bytes) const;
    [[nodiscard]] std::string Read(std::string_view relative) const;

private:
    std::filesystem::path path_;
};

// The source tree's root (for fixtures under tests/data and content/).
std::filesystem::path SourceDir();

}  // namespace testing_support
