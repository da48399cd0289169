/*
 * Takes pictures through PNG bytes, files and textures, then checks how temporary render textures
 * are shared. Gradient supplies the known picture that the PNG and upload cases compare with, so
 * it must give the same pixels on each call. Failures are expected as a false result or the
 * placeholder texture, and a LogCapture made before the failing call reads the log lines. The
 * temporary pool is static state, so the case that uses it empties it at both ends.
 */
#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

// No two pixels are alike, so a flip, a swapped axis or a lost row shows up: (4, 2) holds {200,
// 200, 7, 200}. The factors 50 and 100 keep both products within a byte at this size, and the
// alpha below 255 shows whether transparency survives.
Image Gradient() {
    Image image = Image::Filled(5, 3, {0, 0, 0, 255});
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            image.Set(x, y, {static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100), 7, 200});
    }
    return image;
}

TEST(Png, EncodesAndDecodesPixelForPixel) {
    const Image original = Gradient();
    const std::vector<std::uint8_t> bytes = EncodePng(original);
    ASSERT_FALSE(bytes.empty());
    std::optional<Image> decoded = DecodePng(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 5);
    EXPECT_EQ(decoded->height, 3);
    EXPECT_EQ(decoded->rgba, original.rgba);
}

TEST(Png, SavedFilesReadBackAndBadTargetsFail) {
    testing_support::TempDir dir;
    const auto path = dir.Path() / "shot.png";
    ASSERT_TRUE(SavePng(Gradient(), path));
    // The temporary file beside the target must be gone once the save reports success.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "shot.png.tmp"));
    auto texture = Texture::LoadPngFile(path);
    EXPECT_EQ(texture->Width(), 5);
    EXPECT_EQ(texture->ToImage().rgba, Gradient().rgba);

    LogCapture log;
    EXPECT_FALSE(SavePng(Gradient(), dir.Path() / "missing-folder" / "x.png"));
    EXPECT_FALSE(SavePng(Image{}, dir.Path() / "empty.png"));
    EXPECT_EQ(log.Count("render:"), 2);
}

TEST(Texture, UnreadableBytesGiveTheMagentaPlaceholder) {
    LogCapture log;
    const std::vector<std::uint8_t> junk = {0x89, 'P', 'N', 'G', 1, 2, 3};
    auto texture = Texture::LoadPng(junk, "ui/broken.png");
    EXPECT_EQ(texture, Texture::Placeholder());
    EXPECT_EQ(texture->ToImage().At(0, 0), glm::u8vec4(255, 0, 255, 255));
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "ui/broken.png"));
    EXPECT_EQ(Texture::LoadPng({}, "empty"), Texture::Placeholder());
    EXPECT_EQ(Texture::LoadPngFile("/no/such/file.png"), Texture::Placeholder());
}

TEST(Texture, KeepsGlRowOrderAndClipsRegionWrites) {
    auto texture = Texture::FromImage(Gradient());
    // Image row 0 is the top; the texture's row 0 is the bottom.
    EXPECT_EQ(texture->Pixels()[1], 200);  // green of the image's bottom row (y = 2)
    Texture alpha(4, 4, TextureFormat::Alpha8);
    const std::uint64_t version = alpha.Version();
    // The block below covers columns and rows 2 to 4, but the last valid index is 3, so 2 x 2 = 4
    // bytes land.
    const std::vector<std::uint8_t> block(9, 255);
    alpha.WriteRegion(2, 2, 3, 3, block);  // runs past the right and top edges
    EXPECT_GT(alpha.Version(), version);
    int set = 0;
    for (std::uint8_t p : alpha.Pixels()) set += p == 255 ? 1 : 0;
    EXPECT_EQ(set, 4);
    alpha.WriteRegion(0, 0, 3, 3, std::vector<std::uint8_t>(2));  // too few bytes: ignored
    EXPECT_EQ(alpha.Pixels()[0], 0);
}

TEST(RenderTexture, TemporariesAreReusedByShapeAfterRelease) {
    RenderTexture::ClearTemporaryPool();
    auto a = RenderTexture::GetTemporary(1024, 1024, 16);
    EXPECT_EQ(a->DepthBits(), 16);
    EXPECT_TRUE(a->IsRenderTexture());
    auto b = RenderTexture::GetTemporary(1024, 1024, 16);
    EXPECT_NE(a, b);  // a is still in use
    // Only a release makes a eligible again; the next request of the same shape must then return
    // that very object.
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::GetTemporary(1024, 1024, 16), a);
    EXPECT_NE(RenderTexture::GetTemporary(512, 512, 16), a);
    LogCapture log;
    RenderTexture::ReleaseTemporary(b);
    RenderTexture::ReleaseTemporary(b);
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "released twice"));
    RenderTexture::ClearTemporaryPool();
}

}  // namespace
}  // namespace engine
