/*
 * Opens an EGL display, then tries the entries of kAsks in turn until one gives a current context
 * that is new enough. Each failed attempt destroys what it made and adds its cause to one string,
 * so the final message covers them all. While an attempt runs, its handles belong to the loop; on
 * success they pass to the object, and Release frees them. MakeCurrent rebinds the context after
 * another one was bound.
 */
#include "engine/render/offscreen_gl_context.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

struct ApiAsk {
    const char* label;
    EGLenum api;
    EGLint renderable;
    EGLint major;
    EGLint minor;
    bool gles;
};

// ES first, as for a window: the shaders a phone would run; desktop 3.3 core as the fallback.
constexpr ApiAsk kAsks[] = {
    {"OpenGL ES 3.0", EGL_OPENGL_ES_API, EGL_OPENGL_ES3_BIT, 3, 0, true},
    {"OpenGL 3.3 core", EGL_OPENGL_API, EGL_OPENGL_BIT, 3, 3, false},
};

// Mesa's surfaceless platform needs no display server and no device node; the default display (which may
// look for one) is the fallback.
EGLDisplay OpenDisplay(const char*& platform) {
    // Extensions queried with EGL_NO_DISPLAY are client extensions, which can be read before any
    // display exists. platform is written only where a display was initialised, so its text names
    // the one in use.
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless") &&
        epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base")) {
        EGLDisplay display =
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0;
        EGLint minor = 0;
        if (display != EGL_NO_DISPLAY && eglInitialize(display, &major, &minor) == EGL_TRUE) {
            platform = "surfaceless";
            return display;
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0;
    EGLint minor = 0;
    if (display != EGL_NO_DISPLAY && eglInitialize(display, &major, &minor) == EGL_TRUE) {
        platform = "default display";
        return display;
    }
    return EGL_NO_DISPLAY;
}

// eglGetError returns the error of the last EGL call and resets it, so this has to run right after
// the failing call, before any cleanup call.
std::string EglError(const char* what) {
    return fmt::format("{}: EGL error 0x{:x}", what, static_cast<unsigned>(eglGetError()));
}

}  // namespace

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Create(ScreenInfo size, std::string* reason) {
    auto fail = [reason](std::string why) -> std::unique_ptr<OffscreenGlContext> {
        // The log line comes first, because why is moved from on the next line.
        Log::Warn("render: no offscreen GL context: {}", why);
        if (reason != nullptr) *reason = std::move(why);
        return nullptr;
    };
    if (size.width <= 0 || size.height <= 0) return fail("the picture has no size");
    if (!epoxy_has_egl()) return fail("no EGL library (libEGL.so.1) could be loaded");
    const char* platform = "";
    EGLDisplay display = OpenDisplay(platform);
    if (display == EGL_NO_DISPLAY) return fail(EglError("no EGL display could be initialised"));

    // std::make_unique cannot reach the private constructor.
    auto context = std::unique_ptr<OffscreenGlContext>(new OffscreenGlContext());
    context->display_ = display;
    context->size_ = size;
    const bool noSurface = epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context");
    std::string tried;
    for (const ApiAsk& ask : kAsks) {
        if (eglBindAPI(ask.api) != EGL_TRUE) {
            tried += fmt::format(" {}: API unavailable;", ask.label);
            continue;
        }
        // EGL_SURFACE_TYPE defaults to EGL_WINDOW_BIT, so it is set even when no surface is
        // needed: 0 asks for nothing and also admits configs without window support.
        const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                        noSurface ? 0 : EGL_PBUFFER_BIT,
                                        EGL_RENDERABLE_TYPE,
                                        ask.renderable,
                                        EGL_RED_SIZE,
                                        8,
                                        EGL_GREEN_SIZE,
                                        8,
                                        EGL_BLUE_SIZE,
                                        8,
                                        EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        if (eglChooseConfig(display, configAttribs, &config, 1, &count) != EGL_TRUE || count < 1) {
            tried += fmt::format(" {}: no config;", ask.label);
            continue;
        }
        const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, ask.major, EGL_CONTEXT_MINOR_VERSION,
                                    ask.minor, EGL_NONE};
        const EGLint coreAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                      ask.major,
                                      EGL_CONTEXT_MINOR_VERSION,
                                      ask.minor,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                      EGL_NONE};
        EGLContext gl = eglCreateContext(display, config, EGL_NO_CONTEXT, ask.gles ? esAttribs : coreAttribs);
        if (gl == EGL_NO_CONTEXT) {
            tried += fmt::format(" {}: {};", ask.label, EglError("no context"));
            continue;
        }
        EGLSurface surface = EGL_NO_SURFACE;
        // Without EGL_KHR_surfaceless_context the context needs a surface to become current, so a
        // 16 x 16 pbuffer fills that place.
        if (!noSurface) {
            const EGLint pbufferAttribs[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
            surface = eglCreatePbufferSurface(display, config, pbufferAttribs);
            if (surface == EGL_NO_SURFACE) {
                tried += fmt::format(" {}: {};", ask.label, EglError("no pbuffer"));
                eglDestroyContext(display, gl);
                continue;
            }
        }
        if (eglMakeCurrent(display, surface, surface, gl) != EGL_TRUE) {
            tried += fmt::format(" {}: {};", ask.label, EglError("cannot make it current"));
            if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
            eglDestroyContext(display, gl);
            continue;
        }
        // Both queries read the current context, so they must follow eglMakeCurrent.
        // epoxy_gl_version gives major * 10 + minor: desktop GL 3.2 reads as 32 and is refused, ES
        // 3.0 reads as 30 and passes.
        const bool gles = !epoxy_is_desktop_gl();
        const int version = epoxy_gl_version();
        if ((gles && version < 30) || (!gles && version < 33)) {
            tried += fmt::format(" {}: the context is {} {};", ask.label, gles ? "ES" : "GL", version);
            // eglDestroyContext only marks a context for deletion while it is still current, so it
            // is unbound first.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
            eglDestroyContext(display, gl);
            continue;
        }
        context->context_ = gl;
        context->surface_ = surface;
        context->gles_ = gles;
        Log::Info("render: offscreen {} context ({}): {} / {}", ask.label, platform,
                  reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        return context;
    }
    // context_ and surface_ are still null here, so this only unbinds and clears display_; the
    // destructor's later call then returns at once.
    context->Release();
    return fail(fmt::format("no usable GL context on the {}:{}", platform, tried));
}

OffscreenGlContext::~OffscreenGlContext() {
    Release();
}

// Can run twice: display_ doubles as the marker that there is something to release, and is cleared
// at the end.
void OffscreenGlContext::Release() {
    if (display_ == nullptr) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ != nullptr) eglDestroySurface(display_, surface_);
    if (context_ != nullptr) eglDestroyContext(display_, context_);
    // The display stays initialised (and the driver loaded) until the process ends, as a window's video
    // subsystem does: terminating it unloads the driver and strands its caches, which leak checks report.
    // A later context reuses the same display.
    display_ = nullptr;
    context_ = nullptr;
    surface_ = nullptr;
}

void OffscreenGlContext::MakeCurrent() {
    // Skips the rebind when this context is already current on the calling thread. Without a
    // pbuffer, surface_ is null, which equals EGL_NO_SURFACE.
    if (eglGetCurrentContext() != context_) eglMakeCurrent(display_, surface_, surface_, context_);
}

}  // namespace engine
