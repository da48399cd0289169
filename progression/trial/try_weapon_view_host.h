// progression/trial/try_weapon_view_host.h: the widgets of the weapon trial pop-up: the offered gun's
// picture (the trial camera's texture) and name beside the equipped gun's, three compared stat rows, the
// video and free buttons and the give-up (close) button.
#pragma once

#include "core/ui/panel_view_host.h"
#include "engine/ui/image.h"

namespace game {

class TryWeaponViewHost final : public engine::ComponentBase<TryWeaponViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "TryWeaponViewHost"; }

    engine::Handle<engine::Button> videoButton;       // "videoButton"
    engine::Handle<engine::Text> videoCaption;        // "videoCaption"
    engine::Handle<engine::Button> freeButton;        // "freeButton"
    engine::Handle<engine::Text> freeCaption;         // "freeCaption"
    engine::Handle<engine::Text> giveUpCaption;       // "giveUpCaption"
    engine::Handle<engine::Text> trialName;           // "trialName"
    engine::Handle<engine::Text> equippedName;        // "equippedName"
    engine::Handle<engine::RawImage> trialPicture;    // "trialPicture"
    engine::Handle<engine::UiImage> trialIcon;        // "trialIcon"
    engine::Handle<engine::UiImage> equippedPicture;  // "equippedPicture"
    engine::Handle<engine::Text> rowLabel0;           // "rowLabel0"
    engine::Handle<engine::Text> trialValue0;         // "trialValue0"
    engine::Handle<engine::UiImage> trialFill0;       // "trialFill0"
    engine::Handle<engine::Text> equippedValue0;      // "equippedValue0"
    engine::Handle<engine::UiImage> equippedFill0;    // "equippedFill0"
    engine::Handle<engine::Text> rowLabel1;           // "rowLabel1"
    engine::Handle<engine::Text> trialValue1;         // "trialValue1"
    engine::Handle<engine::UiImage> trialFill1;       // "trialFill1"
    engine::Handle<engine::Text> equippedValue1;      // "equippedValue1"
    engine::Handle<engine::UiImage> equippedFill1;    // "equippedFill1"
    engine::Handle<engine::Text> rowLabel2;           // "rowLabel2"
    engine::Handle<engine::Text> trialValue2;         // "trialValue2"
    engine::Handle<engine::UiImage> trialFill2;       // "trialFill2"
    engine::Handle<engine::Text> equippedValue2;      // "equippedValue2"
    engine::Handle<engine::UiImage> equippedFill2;    // "equippedFill2"

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

void RegisterTryWeaponViewHost();

}  // namespace game
