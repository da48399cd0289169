// The GL back end on an offscreen context: no window and no display are needed, the frame is read back the
// right way up at the asked size, every frame replaces the last, and the context can be made again after one
// is gone (the display is shared between them).
#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera_math.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/render.h"

namespace engine {
namespace {

// A camera pass clearing the whole picture, and a red quad over its bottom-left quarter.
FrameSubmission Frame(ScreenInfo size, const Color& clear) {
    FrameSubmission frame;
    frame.screen = size;
    CameraPass& pass = frame.cameras.emplace_back();
    pass.view = CameraMath::View(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    pass.projection = CameraMath::Projection({}, static_cast<float>(size.width) / size.height);
    pass.viewport = {0, 0, size.width, size.height};
    pass.clearColor = clear;
    DrawList2D& list = frame.overlays.emplace_back();
    list.AddQuad({}, {0, 0}, {size.width / 2.0f, size.height / 2.0f}, {1, 0, 0, 1});  // origin bottom left
    return frame;
}

void ExpectPixel(const Image& image, int x, int y, glm::ivec3 want) {
    const glm::u8vec4 p = image.At(x, y);
    EXPECT_NEAR(p.r, want.r, 2) << "at " << x << "," << y;
    EXPECT_NEAR(p.g, want.g, 2) << "at " << x << "," << y;
    EXPECT_NEAR(p.b, want.b, 2) << "at " << x << "," << y;
}

TEST(OffscreenGl, DrawsAndReadsBackFramesWithNoWindow) {
    // An odd width: rows that are not a multiple of four bytes long catch a wrong read alignment.
    const ScreenInfo size{71, 40};
    for (int context = 0; context < 2; ++context) {
        SCOPED_TRACE("context " + std::to_string(context));
        std::string reason;
        std::unique_ptr<RenderBackend> backend = MakeOffscreenRenderBackend(size, &reason);
        ASSERT_TRUE(backend) << reason;
        EXPECT_STREQ(backend->Name(), "gl-offscreen");
        EXPECT_EQ(backend->Screen().width, size.width);
        EXPECT_EQ(backend->Screen().height, size.height);
        EXPECT_FALSE(backend->ReadPixels()) << "nothing drawn yet";

        const struct {
            Color clear;
            glm::ivec3 want;
        } frames[] = {{{0.0f, 0.4f, 0.8f, 1.0f}, {0, 102, 204}}, {{0.2f, 1.0f, 0.0f, 1.0f}, {51, 255, 0}}};
        for (const auto& f : frames) {
            backend->Render(Frame(size, f.clear));
            const std::optional<Image> image = backend->ReadPixels();
            ASSERT_TRUE(image);
            ASSERT_EQ(image->width, size.width);
            ASSERT_EQ(image->height, size.height);
            ExpectPixel(*image, size.width - 2, 1, f.want);        // top right: the clear colour
            ExpectPixel(*image, 1, size.height - 2, {255, 0, 0});  // bottom left: the quad
            ExpectPixel(*image, 1, 1, f.want);
        }
        EXPECT_EQ(backend->Stats().cameraPasses, 1);
        EXPECT_EQ(backend->Stats().commands2D, 1);
    }
}

TEST(OffscreenGl, APictureWithNoSizeGetsNoContextAndSaysWhy) {
    for (const ScreenInfo size : {ScreenInfo{0, 40}, ScreenInfo{40, -1}}) {
        std::string reason;
        EXPECT_FALSE(MakeOffscreenRenderBackend(size, &reason));
        EXPECT_FALSE(reason.empty());
    }
}

}  // namespace
}  // namespace engine
