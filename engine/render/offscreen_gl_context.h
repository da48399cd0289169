// engine/render/offscreen_gl_context.h: a GL context with no window and no display (EGL, Mesa's surfaceless
// platform or a pbuffer on the default device), for pictures of headless runs. The back end draws into its
// own framebuffer object, so the context needs no drawable of the picture's size.
#pragma once

#include <memory>
#include <string>

#include "engine/render/gl_surface.h"

namespace engine {

class OffscreenGlContext final : public GlSurface {
public:
    // A current context for pictures of size; nullptr when there is no EGL or no GL ES 3.0 / GL 3.3 context
    // (why is written to reason, and logged).
    [[nodiscard]] static std::unique_ptr<OffscreenGlContext> Create(ScreenInfo size,
                                                                    std::string* reason = nullptr);
    ~OffscreenGlContext() override;
    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

    void MakeCurrent() override;
    [[nodiscard]] ScreenInfo DrawableSize() const override { return size_; }
    [[nodiscard]] bool IsGles() const override { return gles_; }
    [[nodiscard]] bool HasScreen() const override { return false; }
    void SwapBuffers() override {}

private:
    OffscreenGlContext() = default;
    void Release();

    void* display_ = nullptr;  // EGLDisplay
    void* context_ = nullptr;  // EGLContext
    void* surface_ = nullptr;  // EGLSurface: a tiny pbuffer, only where the driver wants one to be current
    ScreenInfo size_;
    bool gles_ = false;
};

}  // namespace engine
