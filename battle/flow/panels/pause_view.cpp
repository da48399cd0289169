/*
 * Ties the pause panel's widgets to the global switches, the audio service and the camera service.
 * The host holds the widget handles read from JSON, and the mediator looks that host up anew in
 * each method that needs it. OnRegister binds the buttons and sliders, and a PauseInit
 * notification runs Init, which draws the current settings. A switch writes its flag first and
 * then redraws all pairs from the flags. Both exits hide the panel before they tell the rest of
 * the game.
 */
#include "battle/flow/panels/pause_view.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "ads/ad_service.h"
#include "battle/flow/panels/panel_widgets.h"
#include "battle/player/camera/camera_service.h"
#include "core/data/global_state.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "core/services/audio_service.h"
#include "core/ui/panel_service.h"
#include "core/ui/ui_extensions.h"

namespace game {

using flow_panels::Show;

namespace {

// Two decimals, rounded: 1.256 gives "1.26". snprintf cuts an overlong number at 15 characters and
// the terminator instead of running past the buffer.
std::string SensitivityText(float value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// The strings are the property names in the panel's data, so renaming one here means renaming it
// there. A new widget needs a line here and another in RemapReferences.
void PauseViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    ReadRef(props, "soundOn", soundOn, ctx);
    ReadRef(props, "soundOff", soundOff, ctx);
    ReadRef(props, "musicOn", musicOn, ctx);
    ReadRef(props, "musicOff", musicOff, ctx);
    ReadRef(props, "shakeOn", shakeOn, ctx);
    ReadRef(props, "shakeOff", shakeOff, ctx);
    ReadRef(props, "cameraSlider", cameraSlider, ctx);
    ReadRef(props, "cameraText", cameraText, ctx);
    ReadRef(props, "sniperSlider", sniperSlider, ctx);
    ReadRef(props, "sniperText", sniperText, ctx);
    ReadRef(props, "continueButton", continueButton, ctx);
    ReadRef(props, "backButton", backButton, ctx);
}

// Handles copied with a cloned panel still name the source's widgets until they are remapped. One
// left out here would make the clone drive the other panel's widget.
void PauseViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(soundOn);
    map.Remap(soundOff);
    map.Remap(musicOn);
    map.Remap(musicOff);
    map.Remap(shakeOn);
    map.Remap(shakeOff);
    map.Remap(cameraSlider);
    map.Remap(cameraText);
    map.Remap(sniperSlider);
    map.Remap(sniperText);
    map.Remap(continueButton);
    map.Remap(backButton);
}

void RegisterPauseViewHost() {
    engine::ComponentRegistry::Instance().Register<PauseViewHost>("PauseViewHost");
}

// Null when there is no view, the view is not a PanelView, it has no root or the root carries no
// host. Callers test for this before touching a widget.
PauseViewHost* PauseMediator::Host() const {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    engine::GameObject* root = view != nullptr ? view->Root() : nullptr;
    return root != nullptr ? root->GetComponent<PauseViewHost>() : nullptr;
}

std::vector<std::string> PauseMediator::ListNotificationInterests() {
    return {RegistEvent(std::string(UiNotification::PauseInit), [this](INotification&) { Init(); })};
}

void PauseMediator::OnRegister() {
    PauseViewHost* host = Host();
    if (host == nullptr) return;
    const auto bind = [](const engine::Handle<engine::Button>& button, std::function<void()> action) {
        if (engine::Button* b = button.Get())
            UiExtensions::AddClickWithSound(*b, std::move(action), std::string(kClickSound));
    };
    // The "on" button is the one visible while the setting is on, so a click on it asks for off,
    // and the other way round. The same holds for the three pairs.
    bind(host->soundOn, [this] { SetSound(false); });
    bind(host->soundOff, [this] { SetSound(true); });
    bind(host->musicOn, [this] { SetMusic(false); });
    bind(host->musicOff, [this] { SetMusic(true); });
    bind(host->shakeOn, [this] { SetShake(false); });
    bind(host->shakeOff, [this] { SetShake(true); });
    bind(host->continueButton, [this] { Continue(); });
    bind(host->backButton, [this] { Back(); });
    if (engine::Slider* s = host->cameraSlider.Get())
        s->onValueChanged.AddListener([this](float v) {
            // Init moves the slider too; without this test its value would be written back to the
            // camera service as if the player had chosen it.
            if (!initialising_) SetCameraSensitivity(v);
        });
    if (engine::Slider* s = host->sniperSlider.Get())
        s->onValueChanged.AddListener([this](float v) {
            if (!initialising_) SetSniperSensitivity(v);
        });
}

// Shows one button of each pair and hides its partner, both from the same flag, so the two can't
// disagree.
void PauseMediator::ShowSwitches() const {
    PauseViewHost* host = Host();
    if (host == nullptr) return;
    Show(host->soundOn.Get(), GlobalState::IsSoundOn);
    Show(host->soundOff.Get(), !GlobalState::IsSoundOn);
    Show(host->musicOn.Get(), GlobalState::IsMusicOn);
    Show(host->musicOff.Get(), !GlobalState::IsMusicOn);
    Show(host->shakeOn.Get(), GlobalState::IsShakeOn);
    Show(host->shakeOff.Get(), !GlobalState::IsShakeOn);
}

void PauseMediator::Init() {
    ShowSwitches();
    PauseViewHost* host = Host();
    if (host == nullptr) return;
    const CameraService& camera = CameraService::Instance();
    const float cameraValue = camera.GetSensitivity();
    // Only the setting member is shown; it is the value the slider works in.
    const float sniperValue = camera.GetSniperSensitivity().setting;
    // The flag must enclose both SetValue calls, since the listeners look at it while the sliders
    // change.
    initialising_ = true;
    if (engine::Slider* s = host->cameraSlider.Get()) s->SetValue(cameraValue);
    if (engine::Slider* s = host->sniperSlider.Get()) s->SetValue(sniperValue);
    initialising_ = false;
    // The guarded listeners skip the texts as well, so they are written here from the service's
    // values.
    SetText(host->cameraText, SensitivityText(cameraValue));
    SetText(host->sniperText, SensitivityText(sniperValue));
}

void PauseMediator::SetSound(bool on) {
    // The flag is set before ShowSwitches, which reads it back to choose the visible button.
    GlobalState::IsSoundOn = on;
    AudioService& audio = AudioService::Instance();
    if (on) {
        audio.SetAllVolumes(0.5f, 1.0f);
    } else {
        audio.MuteAllSounds();
        audio.SetAllVolumes(0.0f, 0.0f);
    }
    ShowSwitches();
}

void PauseMediator::SetMusic(bool on) {
    GlobalState::IsMusicOn = on;
    AudioService& audio = AudioService::Instance();
    if (on) {
        audio.SetBgmVolume(1.0f);
    } else {
        audio.StopBgm();
        audio.SetBgmVolume(0.0f);
    }
    ShowSwitches();
}

// Nothing is sent to a service here: the flag is the whole setting.
void PauseMediator::SetShake(bool on) {
    GlobalState::IsShakeOn = on;
    ShowSwitches();
}

// Reached from the slider's listener for the player's own changes. The text takes the same value
// that goes to the camera service.
void PauseMediator::SetCameraSensitivity(float value) {
    CameraService::Instance().SetSensitivity(value);
    if (PauseViewHost* host = Host()) SetText(host->cameraText, SensitivityText(value));
}

void PauseMediator::SetSniperSensitivity(float value) {
    CameraService::Instance().SetSniperSensitivity(value);
    if (PauseViewHost* host = Host()) SetText(host->sniperText, SensitivityText(value));
}

void PauseMediator::Continue() {
    PanelService::Instance().HidePanel(PauseView::kTypeName);
    // In side mode the panel just closes, with no GameContinue sent. Back has the same rule, and
    // there the native ad call is skipped too.
    if (GlobalState::GameMode == GameModeKind::SideMode) return;
    Facade::Instance().SendNotification(AppNotification::GameContinue, BodyValue("pause"));
}

void PauseMediator::Back() {
    PanelService::Instance().HidePanel(PauseView::kTypeName);
    if (GlobalState::GameMode == GameModeKind::SideMode) return;
    Facade::Instance().SendNotification(AppNotification::GameReturn);
    AdService::Instance().RemoveNative();
}

}  // namespace game
