// engine/render/gl_render_backend.h: the OpenGL (ES 3.0 / 3.3 core) back end over a window's context or an
// offscreen one.
#pragma once

#include <memory>
#include <string>

#include "engine/render/gl_surface.h"
#include "engine/render/render_backend.h"
#include "engine/render/window.h"

namespace engine {

class GlRenderBackend final : public RenderBackend {
public:
    // Draws through surface (a Window); it must outlive the back end (GL objects are freed in its context).
    explicit GlRenderBackend(GlSurface& surface);
    // Draws through a surface of its own (an offscreen context), freed after the GL objects.
    explicit GlRenderBackend(std::unique_ptr<GlSurface> surface);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    // "gl" over a window, "gl-offscreen" over an offscreen context.
    [[nodiscard]] const char* Name() const override;
    [[nodiscard]] ScreenInfo Screen() const override;
    // Draws every camera pass and overlay into an offscreen buffer the size of the surface, copies it to the
    // window and swaps (an offscreen surface shows nothing). The buffer stays readable until the next frame.
    void Render(const FrameSubmission& frame) override;
    // The last frame (what the player saw), read back from the offscreen buffer.
    [[nodiscard]] std::optional<Image> ReadPixels() override;
    [[nodiscard]] std::optional<Image> ReadTexture(const RenderTexture& texture) override;
    [[nodiscard]] RenderStats Stats() const override;

    // False when the built-in shaders failed to build (then nothing is drawn; the log says why).
    [[nodiscard]] bool IsReady() const;
    // Adds a shader materials can name. The sources have no #version line; the 3D or 2D inputs and uniforms
    // of detail/gl_shaders.h are available. False (with the compiler's error logged) when it does not build.
    bool AddShader(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody,
                   bool is2D);

private:
    void Init();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A GL back end over window, or the null back end (at headlessSize) when window is null.
[[nodiscard]] std::unique_ptr<RenderBackend> MakeRenderBackend(Window* window, ScreenInfo headlessSize = {});
// A GL back end with no window and no display (EGL), for pictures of headless runs; nullptr when the machine
// has no offscreen GL, with why in reason.
[[nodiscard]] std::unique_ptr<RenderBackend> MakeOffscreenRenderBackend(ScreenInfo size,
                                                                        std::string* reason = nullptr);

}  // namespace engine
