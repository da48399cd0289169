/*
 * Ties each ad panel's type name to the factory of its view and to the function that registers its
 * view host.
 */
#include "ads/promote_views.h"

namespace game {

void InstallAdPanels() {
    SetPanelClasses(PromoteAppView::kTypeName, &MakePanel<PromoteAppView>, &RegisterPromoteAppViewHost);
    SetPanelClasses(PromoteWebGameView::kTypeName, &MakePanel<PromoteWebGameView>,
                    &RegisterPromoteWebGameViewHost);
    SetPanelClasses(BannerBackdropView::kTypeName, &MakePanel<BannerBackdropView>,
                    &RegisterBannerBackdropViewHost);
}

}  // namespace game
