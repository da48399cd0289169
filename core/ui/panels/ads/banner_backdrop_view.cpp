/*
 * Configures the banner panel for the tip canvas layer without top anchoring, taking the mediator
 * name from the constant the mediator itself uses.
 */
#include "core/ui/panels/ads/banner_backdrop_view.h"

namespace game {

BannerBackdropView::BannerBackdropView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = BannerBackdropMediator::kName,
                      .templatePath = "BannerBgView.ui_bannerbgview",
                      .layer = kTipCanvasLayer,
                      .anchorTop = false}) {}

}  // namespace game
