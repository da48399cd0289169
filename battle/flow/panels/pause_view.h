// battle/flow/panels/pause_view.h: the pause panel ("PauseView.ui_window_pauseview", UI layer 110), opened
// by the HUD's pause button with GamePause. It switches sound, music and vibration, sets the camera and
// sniper sensitivities, and leaves by continue (GameContinue "pause") or back (GameReturn).
#pragma once

#include <string_view>

#include "core/framework/mediator.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_view_host.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"

namespace game {

class PauseViewHost final : public engine::ComponentBase<PauseViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "PauseViewHost"; }

    // Each switch is a pair: one button shown while the setting is on, one while it is off.
    engine::Handle<engine::Button> soundOn, soundOff;  // "soundOn", "soundOff"
    engine::Handle<engine::Button> musicOn, musicOff;  // "musicOn", "musicOff"
    engine::Handle<engine::Button> shakeOn, shakeOff;  // "shakeOn", "shakeOff"
    engine::Handle<engine::Slider> cameraSlider;       // "cameraSlider"
    engine::Handle<engine::Text> cameraText;           // "cameraText"
    engine::Handle<engine::Slider> sniperSlider;       // "sniperSlider"
    engine::Handle<engine::Text> sniperText;           // "sniperText"
    engine::Handle<engine::Button> continueButton;     // "continueButton"
    engine::Handle<engine::Button> backButton;         // "backButton"

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

class PauseMediator final : public Mediator {
public:
    static constexpr const char* kName = "PauseMediator";
    static constexpr std::string_view kClickSound = "ui_sound_Rp_button";
    explicit PauseMediator(IPanelView* view) : Mediator(kName, view) {}

    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;
    // PauseInit: each pair shows the current state, the sliders the current sensitivities.
    void Init();

    void SetSound(bool on);
    void SetMusic(bool on);
    void SetShake(bool on);
    void SetCameraSensitivity(float value);
    void SetSniperSensitivity(float value);
    void Continue();
    void Back();

private:
    [[nodiscard]] PauseViewHost* Host() const;
    void ShowSwitches() const;
    bool initialising_ = false;  // the sliders' own change events while Init sets them are not the player's
};

class PauseView final : public BasicPanelView<PauseViewHost, PauseMediator> {
public:
    static constexpr const char* kTypeName = "PauseView";
    explicit PauseView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

void RegisterPauseViewHost();

}  // namespace game
