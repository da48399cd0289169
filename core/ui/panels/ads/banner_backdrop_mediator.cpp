/*
 * Sets up the banner's mediator with an empty notification list.
 */
#include "core/ui/panels/ads/banner_backdrop_mediator.h"

#include <string>

namespace game {

BannerBackdropMediator::BannerBackdropMediator(IPanelView* view) : PanelMediator(kName, view, {}) {}

}  // namespace game
