/*
 * Holds RGBA8 pictures in memory and moves them to and from PNG through stb_image, which is
 * compiled privately into this unit. Pixel access and flipping work directly on one flat byte
 * array and rely on it holding width * height * 4 bytes. Both decoders share one silent helper
 * that hands the error text back, so the caller decides whether to log it. Saving encodes to
 * memory first, then writes a temporary file and renames it over the target.
 */
#include "engine/render/image.h"

#include <cstring>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
// Static so no other module's copy of stb can clash with ours at link time.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

// A zero or negative side gives the empty image. The sides are widened before multiplying, since
// 40000 x 40000 x 4 is 6.4 billion and would overflow an int.
Image Image::Filled(int width, int height, glm::u8vec4 color) {
    Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) std::memcpy(&image.rgba[i], &color[0], 4);
    return image;
}

// The byte offset is (y * width + x) * 4: in a picture 10 wide, pixel (3, 2) starts at byte 92.
glm::u8vec4 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// Writes outside the picture are dropped, so callers can draw shapes that hang over an edge
// without clipping them first.
void Image::Set(int x, int y, glm::u8vec4 color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::memcpy(&rgba[(static_cast<std::size_t>(y) * width + x) * 4], &color[0], 4);
}

// Swaps rows from the outside in through a one-row buffer. With height 5 it swaps 0 with 4 and 1
// with 3; the middle row stays put.
void Image::FlipVertically() {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = &rgba[y * row];
        std::uint8_t* b = &rgba[(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

namespace {

// Decoding without logging, so worker threads can decode and leave the warning to the main thread.
std::optional<Image> DecodePngQuietly(std::span<const std::uint8_t> bytes, std::string& error) {
    // stb takes the length as an int, so a larger buffer has to be refused before the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = fmt::format("PNG data is empty or too large ({} bytes)", bytes.size());
        return std::nullopt;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    // The final 4 makes stb expand every PNG to RGBA, whatever it stores; channels only receives
    // the file's own count.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        error = fmt::format("cannot decode PNG ({} bytes): {}", bytes.size(), stbi_failure_reason());
        return std::nullopt;
    }
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    // The pixels were copied into the image above; stb's buffer must be released with its own
    // call.
    stbi_image_free(pixels);
    return image;
}

}  // namespace

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes) {
    std::string error;
    std::optional<Image> image = DecodePngQuietly(bytes, error);
    if (!image) Log::Warn("render: {}", error);
    return image;
}

// Drops the error text: a caller that wants it logged has to decode again with DecodePng or report
// the failure itself.
std::optional<Image> TryDecodePng(std::span<const std::uint8_t> bytes) {
    std::string error;
    return DecodePngQuietly(bytes, error);
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    // A buffer shorter than the sides claim is refused too, because stb would read past its end.
    if (image.IsEmpty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4)
        return out;
    // stb hands over the encoded bytes through this callback, which appends them, so it works for
    // any number of chunks.
    auto sink = [](void* context, void* data, int size) {
        auto* o = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* d = static_cast<const std::uint8_t*>(data);
        o->insert(o->end(), d, d + size);
    };
    stbi_write_png_to_func(sink, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    return out;
}

bool SavePng(const Image& image, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) {
        Log::Warn("render: nothing to write to '{}' (empty image)", path.string());
        return false;
    }
    // Written beside the target and renamed, so a reader never sees half a file.
    std::filesystem::path tmp = path;
    // Appends to the whole file name, so "shot.png" becomes "shot.png.tmp" in the same directory.
    tmp += ".tmp";
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        if (!file) {
            Log::Warn("render: cannot open '{}' for writing", tmp.string());
            return false;
        }
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file.good()) {
            Log::Warn("render: writing '{}' failed", tmp.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        Log::Warn("render: cannot move '{}' to '{}': {}", tmp.string(), path.string(), ec.message());
        // This call overwrites ec, so the rename error has to be logged before it.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
