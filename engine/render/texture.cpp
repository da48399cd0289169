/*
 * Builds CPU-side textures from images and PNG bytes, and recycles GPU-only render textures. The
 * PNG loaders decode and then pass through FromImage, which turns the rows upside down; ToImage
 * turns them back. Failed loads end in one shared placeholder, except through TryLoadPng, which
 * reports failure to its caller. Released render textures wait in a process-wide pool that
 * GetTemporary searches before it creates a new one.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine {
namespace {

// Atomic because TryLoadPng may construct textures on several threads at once. Ids start at 1, so
// 0 is not handed out.
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

int BytesPerPixel(TextureFormat format) {
    return format == TextureFormat::Rgba8 ? 4 : 1;
}

// Holds only textures that were given back; one that is handed out leaves the list and is not
// tracked. There is no lock, so calls that touch the pool must not overlap between threads.
struct TemporaryPool {
    std::vector<std::shared_ptr<RenderTexture>> free;
};
TemporaryPool& Pool() {
    static TemporaryPool pool;
    return pool;
}

}  // namespace

// The buffer is sized from the clamped members, not the raw arguments, which relies on width_ and
// height_ being declared before pixels_ in the class.
Texture::Texture(int width, int height, TextureFormat format, std::string name)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      format_(format),
      name_(std::move(name)),
      pixels_(static_cast<std::size_t>(width_) * height_ * BytesPerPixel(format), 0),
      id_(NextTextureId()) {}

// An empty image yields the shared placeholder, and the given name is dropped.
std::shared_ptr<Texture> Texture::FromImage(const Image& image, std::string name) {
    if (image.IsEmpty()) return Placeholder();
    auto texture =
        std::make_shared<Texture>(image.width, image.height, TextureFormat::Rgba8, std::move(name));
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        // With a height of 3, image row 0 lands in texture row 2, row 1 stays put and row 2 lands
        // in row 0.
        std::memcpy(&texture->pixels_[(image.height - 1 - y) * row], &image.rgba[y * row], row);
    }
    return texture;
}

std::shared_ptr<Texture> Texture::LoadPng(std::span<const std::uint8_t> bytes, std::string name) {
    std::optional<Image> image = DecodePng(bytes);
    if (!image) {
        Log::Warn("render: texture '{}' is not a readable PNG; using the placeholder", name);
        return Placeholder();
    }
    return FromImage(*image, std::move(name));
}

std::shared_ptr<Texture> Texture::TryLoadPng(std::span<const std::uint8_t> bytes, std::string name) {
    std::optional<Image> image = TryDecodePng(bytes);
    // Emptiness is tested here because FromImage would answer with the placeholder, which a caller
    // could not tell from success.
    if (!image || image->IsEmpty()) return nullptr;
    return FromImage(*image, std::move(name));
}

std::shared_ptr<Texture> Texture::LoadPngFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Warn("render: cannot open texture '{}'; using the placeholder", path.string());
        return Placeholder();
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return LoadPng(bytes, path.filename().string());
}

// Built once on first use and then shared, so changing its filter or pixels shows up for every
// holder.
std::shared_ptr<Texture> Texture::Placeholder() {
    static const std::shared_ptr<Texture> magenta = [] {
        auto t = FromImage(Image::Filled(2, 2, {255, 0, 255, 255}), "Placeholder");
        t->filter = TextureFilter::Nearest;
        return t;
    }();
    return magenta;
}

std::shared_ptr<Texture> Texture::White() {
    static const std::shared_ptr<Texture> white =
        FromImage(Image::Filled(1, 1, {255, 255, 255, 255}), "White");
    return white;
}

void Texture::WriteRegion(int x, int y, int width, int height, std::span<const std::uint8_t> src) {
    const int bpp = BytesPerPixel(format_);
    // A source too short for the full block rejects the whole write, even if clipping would have
    // needed less of it.
    if (width <= 0 || height <= 0 || src.size() < static_cast<std::size_t>(width) * height * bpp) return;
    for (int row = 0; row < height; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        const int x0 = std::max(x, 0);
        const int x1 = std::min(x + width, width_);
        // The horizontal clip is the same for each row, so an empty one means no row can
        // contribute; leaving here also keeps the version unchanged.
        if (x1 <= x0) return;
        // For x = -2 and width = 5 on a texture 8 wide, x0 is 0 and x1 is 3: the copy skips two
        // source pixels and takes three.
        std::memcpy(&pixels_[(static_cast<std::size_t>(ty) * width_ + x0) * bpp],
                    &src[(static_cast<std::size_t>(row) * width + (x0 - x)) * bpp],
                    static_cast<std::size_t>(x1 - x0) * bpp);
    }
    ++version_;
}

Image Texture::ToImage() const {
    Image image;
    if (IsRenderTexture()) return image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const std::size_t src = static_cast<std::size_t>(y) * width_ + x;
            glm::u8vec4 c = format_ == TextureFormat::Alpha8 ? glm::u8vec4(255, 255, 255, pixels_[src])
                            : format_ == TextureFormat::R8
                                ? glm::u8vec4(pixels_[src], 0, 0, 255)
                                : glm::u8vec4(pixels_[src * 4], pixels_[src * 4 + 1], pixels_[src * 4 + 2],
                                              pixels_[src * 4 + 3]);
            image.Set(x, height_ - 1 - y, c);
        }
    }
    return image;
}

// The base is built at 1x1 so that no full-size CPU buffer is allocated, then the real size is
// set. Depth rounds up to 16 and anything above becomes 24, so 8 gives 16 and 32 gives 24.
RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name)
    : Texture(1, 1, TextureFormat::Rgba8, std::move(name)),
      depthBits_(depthBits <= 0    ? 0
                 : depthBits <= 16 ? 16
                                   : 24) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    pixels_.clear();  // lives on the GPU only
}

RenderTexture::RenderTexture(const RenderTextureDesc& desc)
    : RenderTexture(desc.width, desc.height, desc.depthBits, desc.name) {
    format_ = desc.format == TextureFormat::Rgba8 ? TextureFormat::Rgba8 : TextureFormat::R8;
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits) {
    return std::make_shared<RenderTexture>(width, height, depthBits);
}

std::shared_ptr<RenderTexture> RenderTexture::Create(const RenderTextureDesc& desc) {
    return std::make_shared<RenderTexture>(desc);
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDesc& desc) {
    auto& free = Pool().free;
    // Depth and format are normalised just as the constructors do; otherwise a request for 8 bits
    // would never match a pooled texture that reports 16.
    const int depth = desc.depthBits <= 0 ? 0 : desc.depthBits <= 16 ? 16 : 24;
    const TextureFormat format =
        desc.format == TextureFormat::Rgba8 ? TextureFormat::Rgba8 : TextureFormat::R8;
    for (auto it = free.begin(); it != free.end(); ++it) {
        RenderTexture& t = **it;
        if (t.Width() == desc.width && t.Height() == desc.height && t.DepthBits() == depth &&
            t.Format() == format) {
            // The pointer is copied before the erase, which drops the pool's own reference and
            // leaves t unusable.
            std::shared_ptr<RenderTexture> found = *it;
            free.erase(it);
            found->name_ = desc.name;
            return found;
        }
    }
    return Create(desc);
}

// Matches only Rgba8 textures, since this overload takes no format. A reused texture keeps its
// earlier name, filter and wrap.
std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits) {
    auto& free = Pool().free;
    const int depth = depthBits <= 0 ? 0 : depthBits <= 16 ? 16 : 24;
    for (auto it = free.begin(); it != free.end(); ++it) {
        if ((*it)->Width() == width && (*it)->Height() == height && (*it)->DepthBits() == depth &&
            (*it)->Format() == TextureFormat::Rgba8) {
            std::shared_ptr<RenderTexture> found = *it;
            free.erase(it);
            return found;
        }
    }
    return Create(width, height, depthBits);
}

// The pool shares ownership, so the texture stays alive until it is reused or the pool is cleared.
// The caller should stop using it at once, because the next matching request may hand it to
// someone else.
void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (texture == nullptr) return;
    auto& free = Pool().free;
    if (std::find(free.begin(), free.end(), texture) != free.end()) {
        Log::Warn("render: render texture {} released twice", texture->Id());
        return;
    }
    free.push_back(texture);
}

void RenderTexture::ClearTemporaryPool() {
    Pool().free.clear();
}

}  // namespace engine
