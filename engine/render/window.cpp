#include "engine/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/log.h"

namespace engine {
namespace {

struct ContextAsk {
    const char* label;
    int profile;
    int major;
    int minor;
};

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warn("render: no display, so no window ({})", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable && !options.hidden) flags |= SDL_WINDOW_RESIZABLE;

    // ES first so the desktop build runs the shaders a phone would; desktop core as the fallback.
    const ContextAsk es{"OpenGL ES 3.0", SDL_GL_CONTEXT_PROFILE_ES, 3, 0};
    const ContextAsk core{"OpenGL 3.3 core", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3};
    const ContextAsk asks[] = {options.preferGles ? es : core, options.preferGles ? core : es};
    for (const ContextAsk& ask : asks) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, ask.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, ask.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, ask.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // we draw into our own buffers and copy to the window
        SDL_Window* sdlWindow =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
        if (sdlWindow == nullptr) {
            Log::Warn("render: cannot open a window for {}: {}", ask.label, SDL_GetError());
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
        if (context == nullptr) {
            Log::Info("render: no {} context ({}); trying the next", ask.label, SDL_GetError());
            SDL_DestroyWindow(sdlWindow);
            continue;
        }
        SDL_GL_MakeCurrent(sdlWindow, context);
        const bool gles = !epoxy_is_desktop_gl();
        const int version = epoxy_gl_version();
        if ((gles && version < 30) || (!gles && version < 33)) {
            Log::Info("render: {} asked, but the context is {} {}; trying the next", ask.label,
                      gles ? "ES" : "GL", version);
            SDL_GL_DeleteContext(context);
            SDL_DestroyWindow(sdlWindow);
            continue;
        }
        if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
            Log::Info("render: vsync unavailable: {}", SDL_GetError());
        }
        auto window = std::unique_ptr<Window>(new Window());
        window->window_ = sdlWindow;
        window->context_ = context;
        window->gles_ = gles;
        Log::Info("render: {} context: {} / {}", ask.label,
                  reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        return window;
    }
    Log::Warn("render: no usable GL context; running without a window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
}

Window::~Window() {
    if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_ != nullptr) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    // The video subsystem (and the GL driver it loaded) stays up until SDL_Quit: unloading the driver here
    // costs a reload for the next window and strands the driver's caches, which leak checks then report.
}

ScreenInfo Window::DrawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return {w > 0 ? w : 1, h > 0 ? h : 1};
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str());
}

std::uint32_t Window::SdlWindowId() const {
    return SDL_GetWindowID(static_cast<SDL_Window*>(window_));
}

}  // namespace engine

// Leak checks (AddressSanitizer builds): libdbus, opened by SDL's video start-up, keeps a buffer that only
// SDL_Quit frees. Not ours to fix; named here so the check still catches everything else.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
