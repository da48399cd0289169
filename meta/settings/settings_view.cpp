/*
 * Fills and drives the settings panel. The host reads its control handles from the panel's
 * properties; the mediator binds them in OnRegister and refreshes them when the SettingsInit
 * notification arrives. A switch press writes its flag in GlobalState, adjusts the audio for sound
 * and music, then redraws the button pairs from the flags. Slider moves and page buttons go out
 * through two process-wide hook sets, where an empty hook is skipped.
 */
#include "meta/settings/settings_view.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/data/global_state.h"
#include "core/data/localized_texts.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "core/services/audio_service.h"
#include "core/ui/panel_registry.h"
#include "core/ui/panel_service.h"
#include "meta/rewards/reward_panel_util.h"

namespace game {

using namespace reward_ui;

namespace {

// A function-local static, built on first use, so the hooks can be installed before any mediator
// exists. Its functions start empty, and calling an empty std::function throws, hence the test
// before each call.
SettingsCameraHooks& CameraHooks() {
    static SettingsCameraHooks hooks;
    return hooks;
}
SettingsPageHooks& PageHooks() {
    static SettingsPageHooks hooks;
    return hooks;
}

// Handed to SetPanelClasses as a function pointer by InstallSettingsPanel. The registered text
// equals the host's TypeName().
void RegisterSettingsHost() {
    engine::ComponentRegistry::Instance().Register<SettingsViewHost>("SettingsViewHost");
}

// Shows the "on" button of a pair while the switch is on, the "off" button while it is off.
void ShowPair(engine::Button* on, engine::Button* off, bool state) {
    Show(on, state);
    Show(off, !state);
}

}  // namespace

// %g keeps six significant digits and drops trailing zeros, so 0.1f, stored as about 0.100000001,
// prints as "0.1". The longest results, such as "-1.17549e-38", fit the buffer easily.
std::string FloatText(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

// The member's own name becomes the property key, so renaming a handle also changes the key it is
// read from.
#define READ(field) ReadRef(props, #field, field, ctx)

void SettingsViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    READ(close);
    READ(okText);
    READ(background);
    READ(soundLabel);
    READ(vibrationLabel);
    READ(musicLabel);
    READ(sensitivityLabel);
    READ(sniperLabel);
    READ(soundOn);
    READ(soundOff);
    READ(vibrationOn);
    READ(vibrationOff);
    READ(musicOn);
    READ(musicOff);
    READ(soundOnLabel);
    READ(soundOffLabel);
    READ(vibrationOnLabel);
    READ(vibrationOffLabel);
    READ(musicOnLabel);
    READ(musicOffLabel);
    READ(sensitivitySlider);
    READ(sniperSlider);
    READ(sensitivityValue);
    READ(sniperValue);
    READ(policyButton);
    READ(agreementButton);
    READ(policyText);
    READ(agreementText);
}

#undef READ

// Points a cloned host's handles at the cloned controls. A handle added to ReadProperties needs a
// line here too, or the copy would keep the reference it was copied with.
void SettingsViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(close);
    map.Remap(okText);
    map.Remap(background);
    // Labels and buttons need separate loops because a braced list must hold pointers of one type.
    for (auto* h : {&soundLabel, &vibrationLabel, &musicLabel, &sensitivityLabel, &sniperLabel, &soundOnLabel,
                    &soundOffLabel, &vibrationOnLabel, &vibrationOffLabel, &musicOnLabel, &musicOffLabel,
                    &sensitivityValue, &sniperValue, &policyText, &agreementText})
        map.Remap(*h);
    for (auto* h : {&soundOn, &soundOff, &vibrationOn, &vibrationOff, &musicOn, &musicOff, &policyButton,
                    &agreementButton})
        map.Remap(*h);
    map.Remap(sensitivitySlider);
    map.Remap(sniperSlider);
}

// Replaces the whole set, so a function left empty in the new one stops being called. The
// listeners look the hooks up when they fire, so a later replacement reaches panels that are
// already bound.
void SettingsMediator::SetCameraHooks(SettingsCameraHooks hooks) {
    CameraHooks() = std::move(hooks);
}

void SettingsMediator::SetPageHooks(SettingsPageHooks hooks) {
    PageHooks() = std::move(hooks);
}

SettingsViewHost* SettingsMediator::Host() const {
    return HostOf<SettingsViewHost>(ViewComponent());
}

// HandleNotification compares against these same two names; a new notification has to be added in
// both places.
std::vector<std::string> SettingsMediator::ListNotificationInterests() {
    return {std::string(UiNotification::SettingsInit), std::string(AppNotification::ClearLoading)};
}

// The panel compares the name itself.
void SettingsMediator::HandleNotification(INotification& notification) {
    if (notification.Name() == UiNotification::SettingsInit) HandleInit();
    if (notification.Name() == AppNotification::ClearLoading) RefreshSpritesOf(ViewComponent());
}

// Writes the fixed captions and attaches the listeners; the state that can change between openings
// is left to HandleInit.
void SettingsMediator::OnRegister() {
    SettingsViewHost* host = Host();
    if (host == nullptr) return;
    SetText(host->title.Get(), LocalizedTexts::SettingsTitle);
    SetText(host->soundLabel.Get(), LocalizedTexts::SoundLabel);
    SetText(host->vibrationLabel.Get(), LocalizedTexts::VibrationLabel);
    SetText(host->okText.Get(), LocalizedTexts::OkButton);
    SetText(host->musicLabel.Get(), LocalizedTexts::MusicLabel);
    SetText(host->sensitivityLabel.Get(), LocalizedTexts::SensitivityLabel);
    SetText(host->sniperLabel.Get(), LocalizedTexts::ScopeSensitivityLabel);
    SetText(host->soundOffLabel.Get(), LocalizedTexts::SwitchOff);
    SetText(host->vibrationOffLabel.Get(), LocalizedTexts::SwitchOff);
    SetText(host->soundOnLabel.Get(), LocalizedTexts::SwitchOn);
    SetText(host->vibrationOnLabel.Get(), LocalizedTexts::SwitchOn);
    SetText(host->musicOffLabel.Get(), LocalizedTexts::SwitchOff);
    SetText(host->musicOnLabel.Get(), LocalizedTexts::SwitchOn);
    SetText(host->policyText.Get(), LocalizedTexts::PrivacyPolicyName);
    SetText(host->agreementText.Get(), LocalizedTexts::UserAgreementName);
    constexpr const char* kClick = "ui_sound_Rp_button";
    Bind(
        host->close.Get(), [this] { Close(); }, kClick);
    // The "on" button is visible while the sound is on, so pressing it asks for off, and the "off"
    // button asks for on. The other two pairs work the same way.
    Bind(
        host->soundOn.Get(), [this] { SetSound(false); }, kClick);
    Bind(
        host->soundOff.Get(), [this] { SetSound(true); }, kClick);
    Bind(
        host->musicOn.Get(), [this] { SetMusic(false); }, kClick);
    Bind(
        host->musicOff.Get(), [this] { SetMusic(true); }, kClick);
    Bind(
        host->vibrationOn.Get(), [this] { SetVibration(false); }, kClick);
    Bind(
        host->vibrationOff.Get(), [this] { SetVibration(true); }, kClick);
    Bind(
        host->policyButton.Get(),
        [] {
            if (PageHooks().showPolicy) PageHooks().showPolicy();
        },
        kClick);
    Bind(
        host->agreementButton.Get(),
        [] {
            if (PageHooks().showAgreement) PageHooks().showAgreement();
        },
        kClick);
    if (engine::Slider* s = host->sensitivitySlider.Get()) {
        s->onValueChanged.AddListener([this](float value) {
            // HandleInit raises this flag while it moves the sliders, so a value just read from
            // the camera is not written back as if the player had chosen it.
            if (binding_) return;
            if (CameraHooks().setSensitivity) CameraHooks().setSensitivity(value);
            if (SettingsViewHost* h = Host()) SetText(h->sensitivityValue.Get(), FloatText(value));
        });
    }
    if (engine::Slider* s = host->sniperSlider.Get()) {
        s->onValueChanged.AddListener([this](float value) {
            if (binding_) return;
            if (CameraHooks().setSniperSensitivity) CameraHooks().setSniperSensitivity(value);
            if (SettingsViewHost* h = Host()) SetText(h->sniperValue.Get(), FloatText(value));
        });
    }
}

// Draws from the stored flags and not from the button pressed, so it serves both the opening and
// each switch.
void SettingsMediator::ShowPairs() {
    SettingsViewHost* host = Host();
    if (host == nullptr) return;
    ShowPair(host->soundOn.Get(), host->soundOff.Get(), GlobalState::IsSoundOn);
    ShowPair(host->musicOn.Get(), host->musicOff.Get(), GlobalState::IsMusicOn);
    ShowPair(host->vibrationOn.Get(), host->vibrationOff.Get(), GlobalState::IsShakeOn);
}

void SettingsMediator::HandleInit() {
    RefreshSpritesOf(ViewComponent());
    ShowPairs();
    SettingsViewHost* host = Host();
    if (host == nullptr) return;
    // Each opening reads the camera service again, so a change made in the pause panel shows here.
    const float general = CameraHooks().getSensitivity ? CameraHooks().getSensitivity() : 0.5f;
    // Without a getter the slider and its text both start at 0.5.
    const float sniper = CameraHooks().getSniperSensitivity ? CameraHooks().getSniperSensitivity() : 0.5f;
    binding_ = true;
    if (engine::Slider* s = host->sensitivitySlider.Get()) s->SetValue(general, false);
    if (engine::Slider* s = host->sniperSlider.Get()) s->SetValue(sniper, false);
    binding_ = false;
    // Written directly, since the slider listeners that normally update these texts return early
    // while binding_ is set.
    SetText(host->sensitivityValue.Get(), FloatText(general));
    SetText(host->sniperValue.Get(), FloatText(sniper));
}

// The flag is stored first because ShowPairs reads it back at the end.
void SettingsMediator::SetSound(bool on) {
    GlobalState::IsSoundOn = on;
    AudioService& audio = AudioService::Instance();
    if (on) {
        // The music follows its own switch: switching sound on never plays music that is switched off.
        audio.SetAllVolumes(GlobalState::IsMusicOn ? 1.0f : 0.0f, 1.0f);
        audio.SetBgmVolume(GlobalState::IsMusicOn ? 1.0f : 0.0f);
    } else {
        // Going silent stops the playing sounds as well as zeroing both volumes.
        audio.StopAllSounds();
        audio.SetAllVolumes(0.0f, 0.0f);
    }
    ShowPairs();
}

void SettingsMediator::SetMusic(bool on) {
    GlobalState::IsMusicOn = on;
    AudioService& audio = AudioService::Instance();
    if (on) {
        audio.PlayBgm(kMenuMusic, -1.0f);
        audio.SetBgmVolume(1.0f);
    } else {
        audio.StopBgm();
        audio.SetBgmVolume(0.0f);
    }
    ShowPairs();
}

// Only the flag and the buttons change here; no service is called.
void SettingsMediator::SetVibration(bool on) {
    GlobalState::IsShakeOn = on;
    ShowPairs();
}

// Hides the panel by the same name InstallSettingsPanel registers it under, then removes the
// native ad.
void SettingsMediator::Close() {
    PanelService::Instance().HidePanel(SettingsView::kTypeName);
    RemoveNativeAd();
}

void InstallSettingsPanel() {
    SetPanelClasses(SettingsView::kTypeName, &MakePanel<SettingsView>, &RegisterSettingsHost);
}

}  // namespace game
