// GL back end tests through a hidden window: they draw small frames and read the pixels back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera_math.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/render.h"

namespace engine {
namespace {

// Shares one hidden window and its GL back end among the tests of a suite: the pointers are
// static, and the suite hooks make and free them. A derived fixture runs as its own suite and gets
// a new pair. A test builds a FrameSubmission, hands it to Draw and compares pixels of the
// returned image. Screen positions count up from the bottom left, while image rows count down from
// the top, and PixelAt converts between them.
class GlRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window_ =
            Window::Create({.title = "gl test", .width = 128, .height = 128, .vsync = false, .hidden = true})
                .release();
        if (window_ != nullptr) backend_ = new GlRenderBackend(*window_);
    }
    // The back end was built on the window, so it is deleted first. Both are nulled because
    // another suite may run these hooks again: if its window then fails, backend_ must not keep
    // the old address.
    static void TearDownTestSuite() {
        delete backend_;
        delete window_;
        backend_ = nullptr;
        window_ = nullptr;
    }
    // GTEST_SKIP and FAIL both return here, and a skip or fatal failure in SetUp keeps the test
    // body from running, so bodies may use backend_ without a null check.
    void SetUp() override {
        if (window_ == nullptr) {
            // Without a display there is nothing to test; with one, a missing window is a failure.
            if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
            FAIL() << "a display is set but no GL window could be made";
        }
        ASSERT_TRUE(backend_->IsReady());
        screen_ = backend_->Screen();
    }

    // A camera at the origin looking +Z that clears to black.
    CameraPass Pass() const {
        CameraPass pass;
        pass.view = CameraMath::View(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        pass.projection = CameraMath::Projection({}, static_cast<float>(screen_.width) / screen_.height);
        pass.viewport = {0, 0, screen_.width, screen_.height};
        pass.clearColor = {0, 0, 0, 1};
        return pass;
    }
    // Flips the row: in an image 128 high, y = 0 at the bottom reads row 127.
    glm::u8vec4 PixelAt(const Image& image, int x, int yFromBottom) const {
        return image.At(x, image.height - 1 - yFromBottom);
    }
    // Renders and reads back in one step. A failed read is recorded with EXPECT because ASSERT
    // needs a function returning void.
    Image Draw(const FrameSubmission& frame) {
        backend_->Render(frame);
        std::optional<Image> image = backend_->ReadPixels();
        EXPECT_TRUE(image);
        return image ? *image : Image{};
    }
    // The scale applies before the translation, so the mesh grows about its own origin: with scale
    // 4 at z = 8, a vertex at z = -0.5 lands at 8 - 2 = 6.
    static glm::mat4 At(glm::vec3 position, float scale = 1.0f) {
        return glm::scale(glm::translate(glm::mat4(1.0f), position), glm::vec3(scale));
    }

    static Window* window_;
    static GlRenderBackend* backend_;
    ScreenInfo screen_;
};
Window* GlRender::window_ = nullptr;
GlRenderBackend* GlRender::backend_ = nullptr;

void ExpectColor(glm::u8vec4 got, glm::ivec3 want, int tolerance = 12) {
    EXPECT_NEAR(got.r, want.r, tolerance) << "g=" << int(got.g) << " b=" << int(got.b);
    EXPECT_NEAR(got.g, want.g, tolerance) << "r=" << int(got.r) << " b=" << int(got.b);
    EXPECT_NEAR(got.b, want.b, tolerance) << "r=" << int(got.r) << " g=" << int(got.g);
}

TEST_F(GlRender, ClearsDrawsUnlitMeshesAndKeepsTheNearerOneInFront) {
    // Draw items hold plain pointers to materials, so the materials have to stay alive until Draw
    // returns.
    Material red(Shaders::kUnlit);
    red.SetMainColor({1, 0, 0, 1});
    Material green(Shaders::kUnlit);
    green.SetMainColor({0, 1, 0, 1});
    FrameSubmission frame;
    CameraPass pass = Pass();
    pass.clearColor = {0, 0, 1, 1};
    // The green box is further away but submitted last: depth must still show red in the middle.
    pass.items.push_back({Mesh::Primitive(PrimitiveType::Box).get(), &red, At({0, 0, 5}), 0});
    // On a square screen the view reaches 6 * tan(30) = 3.46 units to each side at depth 6, where
    // the front of a unit box scaled by 4 sits. Three quarters across is then x = 1.73, inside its
    // half-width of 2, and the corner is outside.
    pass.items.push_back({Mesh::Primitive(PrimitiveType::Box).get(), &green, At({0, 0, 8}, 4.0f), 0});
    frame.cameras.push_back(pass);
    const Image image = Draw(frame);
    ASSERT_EQ(image.width, screen_.width);
    ExpectColor(PixelAt(image, screen_.width / 2, screen_.height / 2), {255, 0, 0});
    ExpectColor(PixelAt(image, screen_.width / 2 + screen_.width / 4, screen_.height / 2), {0, 255, 0});
    ExpectColor(PixelAt(image, 1, 1), {0, 0, 255});
    EXPECT_EQ(backend_->Stats().meshDraws, 2);
}

TEST_F(GlRender, LitFacesTowardTheLightAreBrighterThanAmbientOnly) {
    Material white(Shaders::kLit);
    FrameSubmission frame;
    CameraPass pass = Pass();
    pass.lighting.ambient = {0.2f, 0.2f, 0.2f, 1};
    pass.lighting.lightColor = {0.6f, 0.6f, 0.6f, 1};
    pass.lighting.lightDirection = {0, 0,
                                    1};  // travelling away from the camera: lights faces that look at it
    pass.items.push_back({Mesh::Primitive(PrimitiveType::Quad).get(), &white, At({-0.6f, 0, 3}), 0});
    CameraPass second = pass;
    // With a clear here, the second pass would wipe out the first quad.
    second.clear = ClearFlags::Nothing;
    second.lighting.lightDirection = {0, 0, -1};  // from behind: ambient only
    second.items = {{Mesh::Primitive(PrimitiveType::Quad).get(), &white, At({0.6f, 0, 3}), 0}};
    frame.cameras = {pass, second};
    const Image image = Draw(frame);
    // The same matrices that draw the quad give the pixel to sample. On a 128 square screen x is
    // 64 - 64 * 0.6 / (3 * tan(30)), about 41.
    const glm::vec3 left =
        CameraMath::WorldToScreen(pass.view, pass.projection, pass.viewport, {-0.6f, 0, 3});
    const glm::vec3 right =
        CameraMath::WorldToScreen(pass.view, pass.projection, pass.viewport, {0.6f, 0, 3});
    ExpectColor(PixelAt(image, static_cast<int>(left.x), static_cast<int>(left.y)), {204, 204, 204});
    ExpectColor(PixelAt(image, static_cast<int>(right.x), static_cast<int>(right.y)), {51, 51, 51});
}

TEST_F(GlRender, QuadsBlendClipToTheScissorAndTurnGreyWithTheGreyMaterial) {
    FrameSubmission frame;
    frame.cameras.push_back(Pass());
    DrawList2D& list = frame.overlays.emplace_back();
    const float w = static_cast<float>(screen_.width);
    const float h = static_cast<float>(screen_.height);
    list.AddQuad({}, {0, 0}, {w / 2, h / 2}, {1, 1, 1, 0.5f});  // half white over black
    // The grey value is the luma of the colour: red weighs 0.299, and 0.299 * 255 is about 76.
    list.AddQuad({.material = Materials::GreyUi().get()}, {w / 2, 0}, {w, h / 2}, {1, 0, 0, 1});
    const int clipX = screen_.width / 4;
    // The quad spans the whole top half, but the clip keeps only the first quarter of its width.
    // With a width of 128 the clip ends at 32, so x = 16 is green and x = 36 stays black.
    list.AddQuad({.clip = PixelRect{0, screen_.height / 2, clipX, screen_.height / 2}}, {0, h / 2}, {w, h},
                 {0, 1, 0, 1});
    const Image image = Draw(frame);
    ExpectColor(PixelAt(image, screen_.width / 4, screen_.height / 4), {128, 128, 128}, 3);
    ExpectColor(PixelAt(image, 3 * screen_.width / 4, screen_.height / 4), {76, 76, 76}, 3);  // red's luma
    ExpectColor(PixelAt(image, clipX / 2, 3 * screen_.height / 4), {0, 255, 0});
    ExpectColor(PixelAt(image, clipX + 4, 3 * screen_.height / 4), {0, 0, 0});  // clipped away
}

// The push marks the left half as level 1 without touching colour. Inside then draws only within
// that mark and Outside only beyond it, so the red bottom strip survives on the left and the blue
// top strip on the right.
TEST_F(GlRender, StencilMasksKeepChildrenInsideAndInvertedMasksOutside) {
    FrameSubmission frame;
    frame.cameras.push_back(Pass());
    DrawList2D& list = frame.overlays.emplace_back();
    const float w = static_cast<float>(screen_.width);
    const float h = static_cast<float>(screen_.height);
    list.AddQuad({.stencil = StencilMode::PushMask, .writeColor = false}, {0, 0}, {w / 2, h}, glm::vec4(1));
    list.AddQuad({.stencil = StencilMode::Inside, .stencilLevel = 1}, {0, 0}, {w, h / 2}, {1, 0, 0, 1});
    list.AddQuad({.stencil = StencilMode::Outside, .stencilLevel = 1}, {0, h / 2}, {w, h}, {0, 0, 1, 1});
    list.AddQuad({.stencil = StencilMode::PopMask, .stencilLevel = 1, .writeColor = false}, {0, 0},
                 {w / 2, h}, glm::vec4(1));
    // Shows that the pop took the mark away: if the left half were still at level 1, this last
    // quad would turn it white and break the checks at qx.
    list.AddQuad({.stencil = StencilMode::Inside, .stencilLevel = 1}, {0, 0}, {w, h},
                 {1, 1, 1, 1});  // nothing left
    const Image image = Draw(frame);
    const int qx = screen_.width / 4;
    const int qy = screen_.height / 4;
    ExpectColor(PixelAt(image, qx, qy), {255, 0, 0});          // inside the mask
    ExpectColor(PixelAt(image, 3 * qx, qy), {0, 0, 0});        // outside it: hidden
    ExpectColor(PixelAt(image, 3 * qx, 3 * qy), {0, 0, 255});  // the inverted mask shows here
    ExpectColor(PixelAt(image, qx, 3 * qy), {0, 0, 0});        // and not inside
}

TEST_F(GlRender, TexturesAndRenderTexturesAppearOnQuads) {
    // Image row 0 is the top, so the cyan texel must show at the upper left of the quad; a
    // vertical flip in encoding, upload or sampling would move it.
    Image checker = Image::Filled(2, 2, {255, 255, 0, 255});
    checker.Set(0, 0, {0, 255, 255, 255});  // top-left cyan
    auto texture = Texture::LoadPng(EncodePng(checker), "checker");
    // Nearest keeps each stretched texel one flat colour; linear filtering would mix cyan into
    // yellow.
    texture->filter = TextureFilter::Nearest;
    auto target = RenderTexture::Create(32, 32);

    FrameSubmission frame;
    CameraPass offscreen = Pass();
    offscreen.target = target.get();
    offscreen.viewport = {0, 0, 32, 32};
    offscreen.clearColor = {1, 0, 1, 1};
    // Goes in before the screen camera and the overlay, so the target is already filled when the
    // quad samples it.
    frame.cameras.push_back(offscreen);
    frame.cameras.push_back(Pass());
    DrawList2D& list = frame.overlays.emplace_back();
    const float w = static_cast<float>(screen_.width);
    const float h = static_cast<float>(screen_.height);
    list.AddQuad({.texture = texture.get()}, {0, 0}, {w / 2, h}, glm::vec4(1));
    list.AddQuad({.texture = target.get()}, {w / 2, 0}, {w, h}, glm::vec4(1));
    const Image image = Draw(frame);
    ExpectColor(PixelAt(image, screen_.width / 8, 7 * screen_.height / 8), {0, 255, 255});  // top-left texel
    ExpectColor(PixelAt(image, 3 * screen_.width / 8, screen_.height / 8), {255, 255, 0});
    ExpectColor(PixelAt(image, 3 * screen_.width / 4, screen_.height / 2),
                {255, 0, 255});  // the camera's clear
}

TEST_F(GlRender, TextDrawsWhiteGlyphPixelsOnTheLine) {
    FrameSubmission frame;
    frame.cameras.push_back(Pass());
    DrawList2D& list = frame.overlays.emplace_back();
    list.AddText({}, *Font::Default(), "Hi \xE4\xB8\xAD", {4, 40}, 28, {1, 1, 1, 1});
    const Image image = Draw(frame);
    int bright = 0;
    for (int y = 36; y < 70; ++y) {
        for (int x = 0; x < image.width; ++x) bright += PixelAt(image, x, y).r > 200 ? 1 : 0;
    }
    EXPECT_GT(bright, 80);
    int below = 0;
    // The baseline is at y = 40. Rows 30 to 39 may hold parts that hang below it, but nothing may
    // reach lower, as flipped or misplaced text would.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < image.width; ++x) below += PixelAt(image, x, y).r > 200 ? 1 : 0;
    }
    EXPECT_EQ(below, 0);
}

TEST_F(GlRender, UnknownShadersFallBackAndCustomShadersBuild) {
    EXPECT_FALSE(backend_->AddShader("Broken", "void main() { nope }", "void main() {}", false));
    // Attribute location 0 and the names u_Model and u_ViewProj are how the back end feeds this
    // shader, and _Level is matched by name to the material's SetFloat. The sources have no
    // #version line, so the back end has to supply one.
    EXPECT_TRUE(backend_->AddShader("Test/Solid", R"(
layout(location = 0) in vec3 a_Position;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
void main() { gl_Position = u_ViewProj * (u_Model * vec4(a_Position, 1.0)); })",
                                    R"(
uniform float _Level;
out vec4 o_Color;
void main() { o_Color = vec4(_Level, _Level, _Level, 1.0); })",
                                    false));
    Material custom("Test/Solid");
    custom.SetFloat("_Level", 0.5f);
    Material unknown("No/Such/Shader");
    unknown.SetMainColor({0, 1, 0, 1});
    FrameSubmission frame;
    CameraPass pass = Pass();
    // Full ambient makes the expected green the same whether or not the fallback shader is lit.
    pass.lighting.ambient = {1, 1, 1, 1};
    pass.items.push_back({Mesh::Primitive(PrimitiveType::Quad).get(), &custom, At({-0.6f, 0, 3}), 0});
    pass.items.push_back({Mesh::Primitive(PrimitiveType::Quad).get(), &unknown, At({0.6f, 0, 3}), 0});
    frame.cameras.push_back(pass);
    const Image image = Draw(frame);
    const glm::vec3 left =
        CameraMath::WorldToScreen(pass.view, pass.projection, pass.viewport, {-0.6f, 0, 3});
    const glm::vec3 right =
        CameraMath::WorldToScreen(pass.view, pass.projection, pass.viewport, {0.6f, 0, 3});
    ExpectColor(PixelAt(image, static_cast<int>(left.x), static_cast<int>(left.y)), {128, 128, 128}, 3);
    ExpectColor(PixelAt(image, static_cast<int>(right.x), static_cast<int>(right.y)), {0, 255, 0});
}

// Pixels of image (bottom-left origin) inside the rectangle whose colour differs from the background.
int CountDiffering(const Image& image, glm::ivec3 background, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const glm::u8vec4 p = image.At(x, image.height - 1 - y);
            // Channel differences are added: 10 in each of three makes 30, which still counts as
            // background. Bytes widen to int here, so a negative difference does not wrap.
            if (std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) >
                30)
                ++count;
        }
    }
    return count;
}

TEST_F(GlRender, DissolveCutsMoreOfTheMeshAsTheThresholdRises) {
    struct Case {
        float threshold;
        double minShare;
        double maxShare;
    };
    const Case cases[] = {{0.0f, 0.99, 1.0}, {0.5f, 0.2, 0.8}, {1.0f, 0.0, 0.0}};
    const int full = screen_.width * screen_.height;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        Material m(Shaders::kLit);
        m.SetFloat("_Threshold", c.threshold);
        FrameSubmission frame;
        CameraPass pass = Pass();
        pass.lighting.ambient = {1, 1, 1, 1};
        // On a square screen this box fills the view: a unit box scaled by 3 has its front at 4 -
        // 1.5 = 2.5, where the view reaches 1.44 to each side and the box 1.5. The share of
        // changed pixels is therefore the share of mesh left.
        pass.items.push_back({Mesh::Primitive(PrimitiveType::Box).get(), &m, At({0, 0, 4.0f}, 3.0f), 0});
        frame.cameras.push_back(pass);
        const Image image = Draw(frame);
        const double share =
            static_cast<double>(CountDiffering(image, {0, 0, 0}, 0, 0, screen_.width, screen_.height)) / full;
        EXPECT_GE(share, c.minShare);
        EXPECT_LE(share, c.maxShare);
    }
}

TEST_F(GlRender, ColorAlphaBelowOneBlendsAndAlbedoFactorScales) {
    Material faded(Shaders::kUnlit);
    faded.SetMainColor({1, 1, 1, 0.5f});  // opaque material, half alpha: must blend anyway
    Material dim(Shaders::kUnlit);
    dim.SetMainColor({1, 1, 1, 1});
    // The factor scales colour only. The quad stays opaque, so its blue is 128; if alpha were
    // halved too, the blue background would raise it.
    dim.SetFloat("_CAlbedoC", 0.5f);
    FrameSubmission frame;
    CameraPass pass = Pass();
    pass.clearColor = {0, 0, 1, 1};
    pass.items.push_back({Mesh::Primitive(PrimitiveType::Quad).get(), &faded, At({-0.6f, 0, 3}), 0});
    pass.items.push_back({Mesh::Primitive(PrimitiveType::Quad).get(), &dim, At({0.6f, 0, 3}), 0});
    frame.cameras.push_back(pass);
    const Image image = Draw(frame);
    const glm::vec3 left =
        CameraMath::WorldToScreen(pass.view, pass.projection, pass.viewport, {-0.6f, 0, 3});
    const glm::vec3 right =
        CameraMath::WorldToScreen(pass.view, pass.projection, pass.viewport, {0.6f, 0, 3});
    ExpectColor(PixelAt(image, static_cast<int>(left.x), static_cast<int>(left.y)), {128, 128, 255}, 4);
    ExpectColor(PixelAt(image, static_cast<int>(right.x), static_cast<int>(right.y)), {128, 128, 128}, 4);
}

TEST_F(GlRender, LargeAndSingleChannelTargetsReadBack) {
    auto big = RenderTexture::Create({.width = 1024, .height = 1024, .depthBits = 24, .name = "Big"});
    auto mask = RenderTexture::Create(
        {.width = 64, .height = 64, .depthBits = 0, .format = TextureFormat::R8, .name = "Mask"});
    Material white(Shaders::kSilhouette);
    FrameSubmission frame;
    CameraPass toBig = Pass();
    toBig.target = big.get();
    toBig.viewport = {0, 0, 1024, 1024};
    toBig.projection = CameraMath::Projection({}, 1.0f);
    toBig.clearColor = {0, 1, 0, 1};
    toBig.items.push_back({Mesh::Primitive(PrimitiveType::Quad).get(), &white, At({0, 0, 3}), 0});
    // The copy carries over the projection and draw items; target, viewport and clear colour are
    // what must change.
    CameraPass toMask = toBig;
    toMask.target = mask.get();
    toMask.viewport = {0, 0, 64, 64};
    toMask.clearColor = {0, 0, 0, 1};
    frame.cameras = {toBig, toMask};
    backend_->Render(frame);
    const std::optional<Image> bigPixels = backend_->ReadTexture(*big);
    ASSERT_TRUE(bigPixels);
    ASSERT_EQ(bigPixels->width, 1024);
    ASSERT_EQ(bigPixels->height, 1024);
    ExpectColor(bigPixels->At(512, 512), {255, 255, 255});  // the quad in the middle
    ExpectColor(bigPixels->At(2, 2), {0, 255, 0});          // the clear at a corner
    const std::optional<Image> maskPixels = backend_->ReadTexture(*mask);
    ASSERT_TRUE(maskPixels);
    ExpectColor(maskPixels->At(32, 32), {255, 0, 0});  // one channel: red only
    ExpectColor(maskPixels->At(1, 1), {0, 0, 0});
    EXPECT_FALSE(backend_->ReadTexture(*RenderTexture::Create(8, 8)));  // never drawn
}

// Whole frames through a world, as the game draws them.
class GlWorld : public GlRender {
protected:
    // Steps the world by 0.1 and then renders it. Rendering comes last so that it sees what update
    // and late update changed in this step.
    void Frame() {
        world.BeginFrame(0.1);
        world.RunUpdate();
        world.RunLateUpdate();
        world.EndFrame();
        RenderSystem::Render(world, *backend_);
    }
    // Reads the window as the last Frame left it, so Frame must run first and the camera must be
    // one that draws to the screen.
    glm::u8vec4 PixelOf(const Camera& camera, glm::vec3 worldPoint) {
        const glm::vec3 s = camera.WorldToScreenPoint(worldPoint);
        const std::optional<Image> image = backend_->ReadPixels();
        EXPECT_TRUE(image);
        return image ? image->At(static_cast<int>(s.x), image->height - 1 - static_cast<int>(s.y))
                     : glm::u8vec4(0);
    }
    // A pitch of 90 degrees turns the forward axis from +Z to straight down, with world +Z up in
    // the image. The size is half the view height, so z from -5 to 5 is visible.
    Camera& LookDown(const char* name, float y) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition({0, y, 0});
        go.GetTransform().SetEulerAngles({90, 0, 0});
        Camera& cam = go.AddComponent<Camera>();
        cam.orthographic = true;
        cam.orthographicSize = 5.0f;
        cam.nearClipPlane = 0.1f;
        cam.farClipPlane = 30.0f;
        return cam;
    }
    MeshRenderer& Box(const char* name, glm::vec3 at, glm::vec3 scale, int layer, Color color) {
        GameObject& go = GameObject::Create(name);
        go.SetLayer(layer);
        go.GetTransform().SetPosition(at);
        go.GetTransform().SetLocalScale(scale);
        auto& r = go.AddComponent<MeshRenderer>();
        r.mesh = Mesh::Primitive(PrimitiveType::Box);
        r.material = Materials::MakeColored(color, Shaders::kUnlit);
        return r;
    }
    World world;
};

// Two pairs stand side by side: a caster above the floor layer and one above Scenery on layer 0.
// Both casters land in the shadow texture, so the projector's layer filter is what keeps the
// second receiver white.
TEST_F(GlWorld, AProjectorDarkensReceiversBelowACasterButNotIgnoredLayers) {
    constexpr int kFloor = 11;
    constexpr int kCaster = 19;
    auto shadow = RenderTexture::Create(
        {.width = 64, .height = 64, .depthBits = 0, .format = TextureFormat::R8, .name = "ShadowRT"});
    Camera& shadowCam = LookDown("ShadowCam", 5.0f);
    // Draws before the view camera, so the projector samples this frame's mask.
    shadowCam.depth = -100.0f;
    shadowCam.backgroundColor = {0, 0, 0, 0};
    shadowCam.cullingMask = 1u << kCaster;
    shadowCam.targetTexture = shadow;
    shadowCam.SetReplacementShader(Shaders::kSilhouette, "RenderType");
    GameObject& projectorObject = GameObject::Create("Projector");
    // Position, angles, size and far plane repeat those of ShadowCam. If they differed, the
    // projected mask would no longer fall straight under the casters.
    projectorObject.GetTransform().SetPosition({0, 5, 0});
    projectorObject.GetTransform().SetEulerAngles({90, 0, 0});
    auto& projector = projectorObject.AddComponent<Projector>();
    projector.orthographicSize = 5.0f;
    projector.farClipPlane = 30.0f;
    // Set bits are layers to skip, so the complement leaves kFloor as the only receiver.
    projector.ignoreLayers = ~(1u << kFloor);
    projector.material->SetTexture("_ShadowTex", shadow);
    Camera& view = LookDown("View", 10.0f);
    // With the casters hidden, the view from above sees the floor directly under them.
    view.cullingMask = ~(1u << kCaster);
    view.backgroundColor = {0, 0, 1, 1};

    Box("Floor", {-2.5f, 0, 0}, {4, 0.2f, 8}, kFloor, {1, 1, 1, 1});
    Box("Scenery", {2.5f, 0, 0}, {4, 0.2f, 8}, 0, {1, 1, 1, 1});
    Box("Soldier", {-2.5f, 2, 0}, {1, 1, 1}, kCaster, {1, 0, 0, 1});
    Box("Crate", {2.5f, 2, 0}, {1, 1, 1}, kCaster, {1, 0, 0, 1});
    Frame();

    const glm::u8vec4 under = PixelOf(view, {-2.5f, 0.1f, 0});
    const glm::u8vec4 beside = PixelOf(view, {-2.5f, 0.1f, 3});
    const glm::u8vec4 ignored = PixelOf(view, {2.5f, 0.1f, 0});
    ExpectColor(beside, {255, 255, 255});
    // A strength of 0.6 leaves 0.4 of white: 0.4 * 255 = 102.
    ExpectColor(under, {102, 102, 102}, 16);  // 1 - 0.6 strength
    ExpectColor(ignored, {255, 255, 255});
    const std::optional<Image> mask = backend_->ReadTexture(*shadow);
    ASSERT_TRUE(mask);
    // The mask spans 10 units in 64 pixels, so x = -2.5 falls on (5 - 2.5) * 6.4 = 16 and z = 0 on
    // the middle row.
    EXPECT_GT(mask->At(16, 32).r, 200);  // the left caster's silhouette
}

TEST_F(GlWorld, ParticlesALaserAndATrailAreDrawn) {
    GameObject& camObject = GameObject::Create("Cam");
    Camera& cam = camObject.AddComponent<Camera>();
    cam.backgroundColor = {0, 0, 0, 1};
    GameObject& puff = GameObject::Create("Puff");
    puff.GetTransform().SetPosition({-1, 0, 5});
    auto& ps = puff.AddComponent<ParticleSystem>();
    // With no steady rate and no speed, the burst at time 0 is the only source, and its five
    // particles stay at x = -1.
    ps.rateOverTime = 0.0f;
    ps.startSpeed = 0.0f;
    ps.startSize = 1.0f;
    ps.startColor = {1, 0, 0, 1};
    ps.blend = BlendMode::AlphaBlend;
    ps.bursts = {{0.0f, 5}};
    // The settings above were made after the component was added; rewinding starts the system over
    // with the burst still to come.
    ps.Rewind();
    auto& laser = GameObject::Create("Laser").AddComponent<LineRenderer>();
    laser.SetPositionCount(2);
    laser.SetPosition(0, {-2, -1, 5});
    laser.SetPosition(1, {2, -1, 5});
    laser.startWidth = laser.endWidth = 0.1f;
    laser.startColor = laser.endColor = {0, 0, 1, 1};
    GameObject& tracer = GameObject::Create("Tracer");
    auto& trail = tracer.AddComponent<TrailRenderer>();
    // Longer than the five steps of 0.1, so no part of the trail expires before it is sampled.
    trail.time = 5.0f;
    trail.startWidth = trail.endWidth = 0.2f;
    trail.startColor = trail.endColor = {0, 1, 0, 1};
    for (int i = 0; i <= 4; ++i) {
        // Moves before each step so the trail follows through x = 0.5, 0.9, 1.3, 1.7 and 2.1; the
        // sample at 1.3 lies in the middle.
        tracer.GetTransform().SetPosition({0.5f + 0.4f * i, 0, 5});
        Frame();
    }
    ASSERT_EQ(ps.ParticleCount(), 5);
    const glm::u8vec4 particle = PixelOf(cam, {-1, 0, 5});
    EXPECT_GT(particle.r, 200);
    EXPECT_LT(particle.g, 40);
    const glm::u8vec4 ribbon = PixelOf(cam, {1.3f, 0, 5});
    EXPECT_GT(ribbon.g, 200);
    EXPECT_LT(ribbon.r, 40);
    ExpectColor(PixelOf(cam, {1.3f, 1.0f, 5}), {0, 0, 0});  // nothing beside the ribbon
    ExpectColor(PixelOf(cam, {0.7f, -1.0f, 5}), {0, 0, 255});
    ExpectColor(PixelOf(cam, {0.7f, -1.3f, 5}), {0, 0, 0});  // the laser is thin
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The same shaders must build and draw on a desktop core context as on ES.
TEST(GlRenderContexts, DesktopCoreContextDrawsTheSameAsEs) {
    // Each round makes its own window. preferGles is a wish, not a demand, so the ES round does
    // not check which kind came back.
    for (const bool gles : {true, false}) {
        SCOPED_TRACE(gles ? "ES first" : "core first");
        std::unique_ptr<Window> window =
            Window::Create({.width = 64, .height = 64, .vsync = false, .hidden = true, .preferGles = gles});
        if (window == nullptr) {
            if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
            FAIL() << "no window";
        }
        if (!gles) {
            EXPECT_FALSE(window->IsGles());  // every desktop driver has 3.3 core; not all have ES
        }
        // Declared after the window, so it is destroyed before it at the end of each round.
        GlRenderBackend backend(*window);
        ASSERT_TRUE(backend.IsReady());
        FrameSubmission frame;
        DrawList2D& list = frame.overlays.emplace_back();
        // Blue has a luma weight of 0.114, and 0.114 * 255 is about 29. No camera is submitted, so
        // the overlay has to draw by itself.
        list.AddQuad({.material = Materials::GreyUi().get()}, {0, 0}, {64, 64}, {0, 0, 1, 1});
        backend.Render(frame);
        const std::optional<Image> image = backend.ReadPixels();
        ASSERT_TRUE(image);
        const glm::u8vec4 p = image->At(image->width / 2, image->height / 2);
        EXPECT_NEAR(p.r, 29, 3);  // blue's luma
        EXPECT_NEAR(p.g, 29, 3);
    }
}

}  // namespace
}  // namespace engine
