// engine/render/texture.h: textures (CPU pixels, uploaded by the GL back end when first drawn) and render
// textures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine {

// Alpha8 samples as white with the byte as alpha (glyph atlases); R8 as (byte, 0, 0, 1) (shadow masks).
enum class TextureFormat { Rgba8, Alpha8, R8 };
enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat };

class Texture {
public:
    // A zero-filled texture; sizes below 1 become 1.
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8, std::string name = "");
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] static std::shared_ptr<Texture> FromImage(const Image& image, std::string name = "");
    // Decodes PNG bytes (from a file or a bundle). Bad bytes give the magenta placeholder and a warning.
    [[nodiscard]] static std::shared_ptr<Texture> LoadPng(std::span<const std::uint8_t> bytes,
                                                          std::string name = "");
    // Decodes PNG bytes on any thread, without logging; nullptr on bad bytes. The GL copy is still made on
    // the main thread, when the texture is first drawn.
    [[nodiscard]] static std::shared_ptr<Texture> TryLoadPng(std::span<const std::uint8_t> bytes,
                                                             std::string name = "");
    [[nodiscard]] static std::shared_ptr<Texture> LoadPngFile(const std::filesystem::path& path);
    // Shared 2x2 magenta: what a missing texture looks like, so it is easy to spot.
    [[nodiscard]] static std::shared_ptr<Texture> Placeholder();
    // Shared 1x1 white: the texture of untextured quads.
    [[nodiscard]] static std::shared_ptr<Texture> White();

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] TextureFormat Format() const { return format_; }
    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] virtual bool IsRenderTexture() const { return false; }

    // Pixels, rows bottom to top as GL wants them (FromImage flips); 4 or 1 bytes a pixel.
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Copies a block of pixels in at (x, y) (bottom-left origin); parts outside the texture are dropped.
    void WriteRegion(int x, int y, int width, int height, std::span<const std::uint8_t> src);
    // The picture as RGBA8, rows top to bottom.
    [[nodiscard]] Image ToImage() const;

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;

    // Process-unique; back ends key their GPU copies by it.
    [[nodiscard]] std::uint64_t Id() const { return id_; }
    // Bumped on every pixel change, so back ends know to upload again.
    [[nodiscard]] std::uint64_t Version() const { return version_; }

protected:
    int width_;
    int height_;
    TextureFormat format_;
    std::string name_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

// The shape of a render texture: size, depth buffer bits (0 for none), colour format (Rgba8 or R8).
struct RenderTextureDesc {
    int width = 256;
    int height = 256;
    int depthBits = 24;
    TextureFormat format = TextureFormat::Rgba8;  // Alpha8 is read as R8
    std::string name{};
};

// A texture cameras can draw into. It has no CPU pixels; the GL back end keeps its colour and depth buffers.
// Read it back through RenderBackend::ReadTexture.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24, std::string name = "");
    explicit RenderTexture(const RenderTextureDesc& desc);
    [[nodiscard]] static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24);
    [[nodiscard]] static std::shared_ptr<RenderTexture> Create(const RenderTextureDesc& desc);
    [[nodiscard]] bool IsRenderTexture() const override { return true; }
    [[nodiscard]] int DepthBits() const { return depthBits_; }  // 0, 16 or 24

    // A pooled render texture of that size and depth; give it back with ReleaseTemporary so the next
    // request of the same shape reuses it.
    [[nodiscard]] static std::shared_ptr<RenderTexture> GetTemporary(int width, int height,
                                                                     int depthBits = 24);
    // The same for any shape; a reused texture takes the asked name.
    [[nodiscard]] static std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDesc& desc);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // Forgets every pooled texture that is not in use (tests, scene changes).
    static void ClearTemporaryPool();

private:
    int depthBits_;
};

}  // namespace engine
