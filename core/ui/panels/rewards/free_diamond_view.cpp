/*
 * Gives BasicPanelView the free diamonds panel's fixed config: layer 90, no top anchor, and the
 * mediator named through FreeDiamondMediator::kName.
 */
#include "core/ui/panels/rewards/free_diamond_view.h"

namespace game {

FreeDiamondView::FreeDiamondView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = FreeDiamondMediator::kName,
                      .templatePath = "GetDiamondsView.ui_window_getdiamondsview",
                      .layer = 90,
                      .anchorTop = false}) {}

}  // namespace game
