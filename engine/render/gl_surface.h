// engine/render/gl_surface.h: what the GL back end draws through: a window's context, or an offscreen one.
#pragma once

#include "engine/render/draw_list.h"

namespace engine {

class GlSurface {
public:
    virtual ~GlSurface() = default;

    virtual void MakeCurrent() = 0;
    // The size of the picture in pixels.
    [[nodiscard]] virtual ScreenInfo DrawableSize() const = 0;
    // True for an OpenGL ES context (shaders then take "#version 300 es").
    [[nodiscard]] virtual bool IsGles() const = 0;
    // False for an offscreen context: the frame stays in the back end's own buffer, nothing is shown.
    [[nodiscard]] virtual bool HasScreen() const { return true; }
    // Shows the frame copied into the default framebuffer.
    virtual void SwapBuffers() = 0;
};

}  // namespace engine
