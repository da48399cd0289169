// ads/promote_view_host.h: the widgets of the two promotion pop-ups: title, tip, the promote button with its
// label, and the close button.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class PromoteViewHost : public PanelViewHost {
public:
    engine::Handle<engine::Text> tip;              // "tip"
    engine::Handle<engine::Button> promoteButton;  // "promoteButton"
    engine::Handle<engine::Text> promoteLabel;     // "promoteLabel"

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

class PromoteAppViewHost final : public engine::ComponentBase<PromoteAppViewHost, PromoteViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "PromoteAppViewHost"; }
};

class PromoteWebGameViewHost final : public engine::ComponentBase<PromoteWebGameViewHost, PromoteViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "PromoteWebGameViewHost"; }
};

// The banner backdrop has only the common title.
class BannerBackdropViewHost final : public engine::ComponentBase<BannerBackdropViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "BannerBackdropViewHost"; }
};

// Register each host with the component registry (the panel table's rows call them).
void RegisterPromoteAppViewHost();
void RegisterPromoteWebGameViewHost();
void RegisterBannerBackdropViewHost();

}  // namespace game
