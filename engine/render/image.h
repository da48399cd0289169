// engine/render/image.h: RGBA8 pictures on the CPU, and PNG decoding and encoding.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Rows run top to bottom, as in a PNG file; 4 bytes a pixel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // A width x height picture filled with one colour.
    static Image Filled(int width, int height, glm::u8vec4 color);
    [[nodiscard]] bool IsEmpty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y) from the top-left; transparent black outside the picture.
    [[nodiscard]] glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 color);
    void FlipVertically();
};

// Decodes PNG bytes to RGBA8; nullopt (with a warning) when the bytes are not a readable PNG.
[[nodiscard]] std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes);
// The same without the warning (nullopt on bad bytes), for worker threads that leave the warning to the main
// thread. Thread-safe.
[[nodiscard]] std::optional<Image> TryDecodePng(std::span<const std::uint8_t> bytes);
// Encodes to PNG bytes; empty when the image is empty.
[[nodiscard]] std::vector<std::uint8_t> EncodePng(const Image& image);
// Writes a PNG file; false (with a warning) when the image is empty or the file cannot be written.
bool SavePng(const Image& image, const std::filesystem::path& path);

}  // namespace engine
