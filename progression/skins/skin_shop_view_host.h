// progression/skins/skin_shop_view_host.h: the widgets of the skin shop panel: the skin's picture and name,
// the 3D showcase's image with its drag area, browsing, buy (with its diamond price) and equip, the locked
// and equipped marks with the status and unlock texts, and the three bonus bars (dodge, coin bonus, crit).
#pragma once

#include "core/ui/panel_view_host.h"
#include "core/ui/widgets/pointer_event_relay.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

class SkinShopViewHost final : public engine::ComponentBase<SkinShopViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "SkinShopViewHost"; }

    engine::Handle<engine::Text> headline;               // "headline"
    engine::Handle<engine::Text> skinName;               // "skinName"
    engine::Handle<engine::UiImage> skinPicture;         // "skinPicture": stands in while no model shows
    engine::Handle<engine::RawImage> showcase;           // "showcase": the 3D showcase's texture
    engine::Handle<PointerEventRelay> dragArea;          // "dragArea": a drag turns the skin"
    engine::Handle<engine::Button> previousButton;       // "previousButton"
    engine::Handle<engine::Button> nextButton;           // "nextButton"
    engine::Handle<engine::Button> buyButton;            // "buyButton"
    engine::Handle<engine::Text> buyCaption;             // "buyCaption"
    engine::Handle<engine::Text> priceText;              // "priceText"
    engine::Handle<engine::Button> equipButton;          // "equipButton"
    engine::Handle<engine::Text> equipCaption;           // "equipCaption"
    engine::Handle<engine::RectTransform> lockedMark;    // "lockedMark"
    engine::Handle<engine::RectTransform> equippedMark;  // "equippedMark"
    engine::Handle<engine::Text> statusText;             // "statusText"
    engine::Handle<engine::Text> unlockText;             // "unlockText"
    engine::Handle<engine::UiImage> barFill0;            // "barFill0"
    engine::Handle<engine::Text> barName0;               // "barName0"
    engine::Handle<engine::Text> barValue0;              // "barValue0"
    engine::Handle<engine::UiImage> barFill1;            // "barFill1"
    engine::Handle<engine::Text> barName1;               // "barName1"
    engine::Handle<engine::Text> barValue1;              // "barValue1"
    engine::Handle<engine::UiImage> barFill2;            // "barFill2"
    engine::Handle<engine::Text> barName2;               // "barName2"
    engine::Handle<engine::Text> barValue2;              // "barValue2"

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

void RegisterSkinShopViewHost();

}  // namespace game
