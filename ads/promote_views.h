// ads/promote_views.h: the panels of the promotions ("BonusAppView.ui_window_bonusappview" and
// "BonusH5View.ui_window_bonush5view", UI layer 80, shown without the scale-in) and the banner backdrop
// ("BannerBgView.ui_bannerbgview" on the tip canvas, a strip behind the banner with no behaviour).
#pragma once

#include "ads/promote_mediator.h"
#include "ads/promote_view_host.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_registry.h"

namespace game {

class PromoteAppView final : public BasicPanelView<PromoteAppViewHost, PromoteAppMediator> {
public:
    static constexpr const char* kTypeName = "PromoteAppView";
    explicit PromoteAppView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

class PromoteWebGameView final : public BasicPanelView<PromoteWebGameViewHost, PromoteWebGameMediator> {
public:
    static constexpr const char* kTypeName = "PromoteWebGameView";
    explicit PromoteWebGameView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

class BannerBackdropMediator final : public Mediator {
public:
    explicit BannerBackdropMediator(IPanelView* view) : Mediator("BannerBackdropMediator", view) {}
};

class BannerBackdropView final : public BasicPanelView<BannerBackdropViewHost, BannerBackdropMediator> {
public:
    static constexpr const char* kTypeName = "BannerBackdropView";
    explicit BannerBackdropView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

// Points the three panels' rows of the panel table at these classes (before the panels register).
void InstallAdPanels();

}  // namespace game
