// core/ui/panels/overlay/ad_loading_view_host.h: the ad-loading overlay's widgets: the spinning symbol and a
// turn-off button that nothing binds.
#pragma once

#include "core/ui/panel_view_host.h"
#include "engine/ui/image.h"

namespace game {

class AdLoadingViewHost final : public engine::ComponentBase<AdLoadingViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "AdLoadingViewHost"; }
    engine::Handle<engine::UiImage> Symbol;        // "symbol"
    engine::Handle<engine::Button> TurnOffButton;  // "turnOffButton"

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

// Registers AdLoadingViewHost with the component registry (the panel table calls it).
void RegisterAdLoadingViewHost();

}  // namespace game
