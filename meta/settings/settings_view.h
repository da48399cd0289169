// meta/settings/settings_view.h: the settings panel ("SettingView.ui_window_settingview", layer 90): the
// sound, music and vibration switches of the global state, the aiming and scope sensitivity sliders of the
// camera service, and the privacy policy and user agreement pages. It binds its own close button.
#pragma once

#include <functional>

#include "core/framework/mediator.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_view.h"
#include "core/ui/panel_view_host.h"
#include "engine/ui/controls.h"

namespace game {

class SettingsViewHost final : public engine::ComponentBase<SettingsViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "SettingsViewHost"; }
    engine::Handle<engine::Button> close;
    engine::Handle<engine::Text> okText;
    engine::Handle<engine::Button> background;  // nothing binds it
    engine::Handle<engine::Text> soundLabel, vibrationLabel, musicLabel, sensitivityLabel, sniperLabel;
    engine::Handle<engine::Button> soundOn, soundOff, vibrationOn, vibrationOff, musicOn, musicOff;
    engine::Handle<engine::Text> soundOnLabel, soundOffLabel, vibrationOnLabel, vibrationOffLabel;
    engine::Handle<engine::Text> musicOnLabel, musicOffLabel;  // labelled like the other two pairs
    engine::Handle<engine::Slider> sensitivitySlider, sniperSlider;
    engine::Handle<engine::Text> sensitivityValue, sniperValue;
    engine::Handle<engine::Button> policyButton, agreementButton;
    engine::Handle<engine::Text> policyText, agreementText;
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

// The camera service's sensitivities (the composition root hands them in: the camera lives with the battle).
struct SettingsCameraHooks {
    std::function<float()> getSensitivity;
    std::function<void(float)> setSensitivity;
    std::function<float()> getSniperSensitivity;
    std::function<void(float)> setSniperSensitivity;
};

// The privacy pages the policy and agreement buttons open over the main screen.
struct SettingsPageHooks {
    std::function<void()> showPolicy;
    std::function<void()> showAgreement;
};

class SettingsMediator final : public Mediator {
public:
    static constexpr const char* kName = "SettingsMediator";
    static constexpr const char* kMenuMusic = "bgm_sound_Rp_main1";
    explicit SettingsMediator(IPanelView* view) : Mediator(kName, view) {}
    std::vector<std::string> ListNotificationInterests() override;
    void HandleNotification(INotification& notification) override;
    void OnRegister() override;
    void HandleInit();
    void SetSound(bool on);
    void SetMusic(bool on);
    void SetVibration(bool on);
    void Close();

    static void SetCameraHooks(SettingsCameraHooks hooks);
    static void SetPageHooks(SettingsPageHooks hooks);

private:
    [[nodiscard]] SettingsViewHost* Host() const;
    void ShowPairs();
    bool binding_ = false;  // the sliders are being set from the services, not by the player
};

class SettingsView final : public BasicPanelView<SettingsViewHost, SettingsMediator> {
public:
    static constexpr const char* kTypeName = "SettingsView";
    explicit SettingsView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

// A float in its default text form ("0.5", "1", "0.75").
[[nodiscard]] std::string FloatText(float value);

void InstallSettingsPanel();

}  // namespace game
