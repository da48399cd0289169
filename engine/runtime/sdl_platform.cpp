/*
 * Empties SDL's event queue and passes each event on, in queue order, to the runtime, its input
 * object or the text callbacks. Pointer positions become drawable pixels with y counted upwards
 * before they are injected. Two flags, minimised and focused, persist between pumps, because
 * whether a window event may resume the runtime depends on what came before it. Text callbacks run
 * synchronously inside the pump, and only while text input is switched on.
 */
#include "engine/runtime/sdl_platform.h"

#include <SDL.h>

#include "engine/runtime/runtime.h"

namespace engine {

// Replaces both callbacks together. Either may be empty, since the pump tests each one before
// calling it.
void SdlEventPump::SetTextHandlers(std::function<void(std::string_view)> onText,
                                   std::function<void(Key)> onKey) {
    onText_ = std::move(onText);
    onKey_ = std::move(onKey);
}

void SdlEventPump::SetTextInput(bool on) {
    // Repeated requests for the same state stop here, so SDL is told only about real changes.
    if (on == textInput_) return;
    textInput_ = on;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void SdlEventPump::Pump() {
    Input& input = runtime_.GetInput();
    const float w = static_cast<float>(runtime_.ScreenWidth());
    const float h = static_cast<float>(runtime_.ScreenHeight());
    auto flip = [h](float x, float y) { return glm::vec2(x, h - y); };
    // Mouse positions come in window points; the screen is measured in drawable pixels (they differ on
    // high-DPI displays), so scale by the window's pixel density.
    auto pixels = [&flip](std::uint32_t windowId, float x, float y) {
        float sx = 1.0f;
        float sy = 1.0f;
        if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
            int ww = 0, wh = 0, dw = 0, dh = 0;
            SDL_GetWindowSize(window, &ww, &wh);
            SDL_GL_GetDrawableSize(window, &dw, &dh);
            if (ww > 0 && wh > 0 && dw > 0 && dh > 0) {
                sx = static_cast<float>(dw) / static_cast<float>(ww);
                sy = static_cast<float>(dh) / static_cast<float>(wh);
            }
        }
        return flip(x * sx, y * sy);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                runtime_.RequestQuit();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL can synthesise mouse events from touches. Those are dropped because the
                // finger cases already report the touch, and it would otherwise also press pointer
                // 0.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                input.Inject({0, e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                              pixels(e.button.windowID, static_cast<float>(e.button.x),
                                     static_cast<float>(e.button.y))});
                break;
            case SDL_MOUSEMOTION:
                // Moves are injected whether or not a button is held, so pointer 0 also reports
                // hovering.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.Inject({0, PointerPhase::Move,
                              pixels(e.motion.windowID, static_cast<float>(e.motion.x),
                                     static_cast<float>(e.motion.y))});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                           : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                    : PointerPhase::Move;
                // Touch ids are large and arbitrary; pointer 0 stays the mouse.
                const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
                // Finger coordinates are fractions of the window, so they are multiplied by the
                // screen size and skip the density scaling. On a 1600x1200 screen, (0.5, 0.25)
                // becomes (800, 300), then (800, 900) after the flip.
                input.Inject({id, phase, flip(e.tfinger.x * w, e.tfinger.y * h)});
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised_ = true;
                        runtime_.SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        minimised_ = false;
                        // Resuming needs both conditions to hold. If a window is minimised and
                        // loses focus, being restored leaves it paused until focus returns; if
                        // focus comes back first, the restore resumes it.
                        if (focused_) runtime_.SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused_ = false;
                        runtime_.SetFocused(false);
                        runtime_.SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused_ = true;
                        runtime_.SetFocused(true);
                        if (!minimised_) runtime_.SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        // The event carries the size in window points, which serves only as a
                        // fallback when the window can't be found. Otherwise the drawable size
                        // overwrites it, matching the units used for pointers.
                        int dw = e.window.data1, dh = e.window.data2;
                        if (SDL_Window* window = SDL_GetWindowFromID(e.window.windowID))
                            SDL_GL_GetDrawableSize(window, &dw, &dh);
                        runtime_.SetScreenSize(dw, dh);
                        break;
                    }
                    default:
                        break;
                }
                break;
            case SDL_TEXTINPUT:
                // The view points into the local event, which the next poll overwrites, so a
                // handler must copy any text it wants to keep.
                if (textInput_ && onText_) onText_(e.text.text);
                break;
            case SDL_KEYDOWN: {
                // Key repeats aren't filtered out, so holding Backspace keeps calling the handler.
                if (!textInput_ || !onKey_) break;
                switch (e.key.keysym.sym) {
                    case SDLK_BACKSPACE:
                        onKey_(Key::Backspace);
                        break;
                    case SDLK_DELETE:
                        onKey_(Key::Delete);
                        break;
                    case SDLK_LEFT:
                        onKey_(Key::Left);
                        break;
                    case SDLK_RIGHT:
                        onKey_(Key::Right);
                        break;
                    case SDLK_HOME:
                        onKey_(Key::Home);
                        break;
                    case SDLK_END:
                        onKey_(Key::End);
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        onKey_(Key::Enter);
                        break;
                    default:
                        break;
                }
                break;
            }
            case SDL_APP_WILLENTERBACKGROUND:
                runtime_.SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                runtime_.SetPaused(false);
                break;
            case SDL_APP_TERMINATING:
                runtime_.RequestQuit();
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
