// engine/render/window.h: the SDL2 window with its GL context (OpenGL ES 3.0 where the driver offers it,
// else desktop GL 3.3 core). SDL's event pump is not ours: the runtime reads events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/gl_surface.h"

namespace engine {

struct WindowOptions {
    std::string title = "Bulwark";
    int width = 540;
    int height = 960;
    bool vsync = true;
    bool hidden = false;  // offscreen tests: a context with no visible window
    bool resizable = true;
    bool preferGles = true;  // false asks for desktop GL 3.3 core first (tests cover both shader flavours)
};

class Window final : public GlSurface {
public:
    // Opens the window and makes its context current; nullptr (with a log line) when there is no display or
    // no GL 3.3 / ES 3.0 context.
    [[nodiscard]] static std::unique_ptr<Window> Create(const WindowOptions& options = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The drawable size in pixels (may differ from the window size on high-DPI screens).
    [[nodiscard]] ScreenInfo DrawableSize() const override;
    void SwapBuffers() override;
    void MakeCurrent() override;
    void SetTitle(const std::string& title);
    // True for an OpenGL ES context (shaders then take "#version 300 es").
    [[nodiscard]] bool IsGles() const override { return gles_; }
    // SDL's id of the window, for matching window events.
    [[nodiscard]] std::uint32_t SdlWindowId() const;
    // The SDL_Window*, for platform code that needs it (safe area, text input).
    [[nodiscard]] void* NativeHandle() const { return window_; }

private:
    Window() = default;
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    bool gles_ = false;
};

}  // namespace engine
