// meta/signin/sign_in_view.h: the sign-in panel ("SignInView.ui_window_signinview", UI layer 80): the week's
// seven tiles with their day, diamonds and claimed mark, the claim button, the weapon claim of the first
// week's seventh day, the video button that doubles a claim, and the claimed-today text. The panel binds its
// own close button.
#pragma once

#include <array>

#include "core/framework/mediator.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_view.h"
#include "core/ui/panel_view_host.h"
#include "engine/ui/rect_transform.h"

namespace game {

class SignInViewHost final : public engine::ComponentBase<SignInViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "SignInViewHost"; }
    static constexpr int kDays = 7;

    engine::Handle<engine::Button> close;              // "close": bound by the mediator, not the base view
    engine::Handle<engine::Button> claimButton;        // "claimButton"
    engine::Handle<engine::Text> claimLabel;           // "claimLabel"
    engine::Handle<engine::Button> videoButton;        // "videoButton": the claim doubled by a rewarded video
    engine::Handle<engine::Text> videoLabel;           // "videoLabel"
    engine::Handle<engine::RectTransform> videoGroup;  // "videoGroup": shown and hidden with the claim
    engine::Handle<engine::Button> weaponButton;       // "weaponButton": the first week's seventh claim
    engine::Handle<engine::Text> weaponLabel;          // "weaponLabel"
    engine::Handle<engine::Text> claimedToday;         // "claimedToday"
    std::array<engine::Handle<engine::Text>, kDays> dayTexts;            // "dayTexts"
    std::array<engine::Handle<engine::Text>, kDays> diamondTexts;        // "diamondTexts"
    std::array<engine::Handle<engine::RectTransform>, kDays> claimed;    // "claimed": the ticks
    std::array<engine::Handle<engine::RectTransform>, kDays> claimHere;  // "claimHere": today's glow

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

class SignInMediator final : public Mediator {
public:
    static constexpr const char* kName = "SignInMediator";
    explicit SignInMediator(IPanelView* view) : Mediator(kName, view) {}

    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;
    void HandleInit();
    void Claim();
    void ClaimWeapon();
    // The video button: without a loaded video the no-video toast; a watched video claims today's diamonds
    // twice over, once, and only while the panel is still open.
    void ClaimByVideo();
    // The video button is interactable while a video is loaded (only while the panel is open).
    void RefreshVideoButton();

    // Opened by its init and still shown (its close, or the level start hiding the menu's panels, ends it).
    [[nodiscard]] bool Showing() const;

    static constexpr const char* kVideoScene = "reward_vorn_signin";
    bool IsOpen = false;

private:
    [[nodiscard]] SignInViewHost* Host() const;
    [[nodiscard]] glm::vec3 PanelPosition() const;
    void RefreshSprites();
};

class SignInView final : public BasicPanelView<SignInViewHost, SignInMediator> {
public:
    static constexpr const char* kTypeName = "SignInView";
    explicit SignInView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

void RegisterSignInViewHost();
// Points the sign-in row of the panel table at these classes (before the panels register).
void InstallSignInPanel();

}  // namespace game
