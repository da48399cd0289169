// Rumble through SDL: a haptic device's simple rumble first, else a game controller's rumble motors.
#include <SDL.h>

#include <string>

#include "engine/core/log.h"
#include "engine/haptics/vibrator.h"

namespace engine {
namespace {

// Drives one SDL device, held in either haptic_ or pad_ but not both. Open is the sole way to make
// one, so a finished object has a device to play on and Rumble and StopRumble can treat "no
// haptic" as "pad".
class SdlRumbleBackend final : public VibratorBackend {
public:
    static std::unique_ptr<SdlRumbleBackend> Open(std::string& whyNot) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
            whyNot = SDL_GetError();
            return nullptr;
        }
        // Built only once the subsystems are up, because the destructor shuts them down again. The
        // constructor is private, which std::make_unique could not call.
        auto backend = std::unique_ptr<SdlRumbleBackend>(new SdlRumbleBackend());
        for (int i = 0; i < SDL_NumHaptics() && backend->haptic_ == nullptr; ++i) {
            SDL_Haptic* h = SDL_HapticOpen(i);
            // A device may open yet lack simple rumble or fail to set it up; it is closed below
            // and the search goes on to the next index.
            if (h != nullptr && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
                backend->haptic_ = h;
                backend->name_ = SDL_HapticName(i) != nullptr ? SDL_HapticName(i) : "haptic";
            } else if (h != nullptr) {
                SDL_HapticClose(h);
            }
        }
        // Pads are tried only when no haptic device was kept, and the first one with rumble ends
        // the loop.
        for (int i = 0; i < SDL_NumJoysticks() && backend->haptic_ == nullptr && backend->pad_ == nullptr;
             ++i) {
            if (SDL_IsGameController(i) != SDL_TRUE) continue;
            SDL_GameController* pad = SDL_GameControllerOpen(i);
            if (pad != nullptr && SDL_GameControllerHasRumble(pad) == SDL_TRUE) {
                backend->pad_ = pad;
                backend->name_ = SDL_GameControllerName(pad) != nullptr ? SDL_GameControllerName(pad) : "pad";
            } else if (pad != nullptr) {
                SDL_GameControllerClose(pad);
            }
        }
        if (backend->haptic_ == nullptr && backend->pad_ == nullptr) {
            whyNot = "no rumble device attached";
            return nullptr;  // the destructor gives the subsystems back
        }
        return backend;
    }
    ~SdlRumbleBackend() override {
        // The device has to be closed before its subsystem is released.
        if (haptic_ != nullptr) SDL_HapticClose(haptic_);
        if (pad_ != nullptr) SDL_GameControllerClose(pad_);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
    }
    [[nodiscard]] const char* Name() const override { return name_.c_str(); }
    void Rumble(float strength, std::uint32_t milliseconds) override {
        if (haptic_ != nullptr) {
            SDL_HapticRumblePlay(haptic_, strength, milliseconds);
        } else {
            // Maps 0..1 onto SDL's 16-bit motor range: 0.5 gives 32767 and 1.0 gives 65535. A
            // strength outside 0..1 would not fit the cast.
            const auto motor = static_cast<Uint16>(strength * 0xFFFF);
            SDL_GameControllerRumble(pad_, motor, motor, milliseconds);
        }
    }
    void StopRumble() override {
        if (haptic_ != nullptr) {
            SDL_HapticRumbleStop(haptic_);
        } else {
            SDL_GameControllerRumble(pad_, 0, 0, 0);
        }
    }

private:
    SdlRumbleBackend() = default;
    SDL_Haptic* haptic_ = nullptr;
    SDL_GameController* pad_ = nullptr;
    std::string name_;
};

}  // namespace

// The result is never null: without a window, or when Open fails, the caller gets the recording
// back end.
std::unique_ptr<VibratorBackend> OpenVibratorBackend(bool windowed) {
    if (windowed) {
        std::string whyNot;
        if (auto rumble = SdlRumbleBackend::Open(whyNot)) {
            Log::Info("haptics: vibrating through '{}'", rumble->Name());
            return rumble;
        }
        Log::Info("haptics: {}; vibrations are recorded only", whyNot);
    }
    return std::make_unique<RecordingVibratorBackend>();
}

}  // namespace engine
