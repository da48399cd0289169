/*
 * Registers the banner's host component; the name literal repeats the one in TypeName(), so rename
 * both together.
 */
#include "core/ui/panels/ads/banner_backdrop_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterBannerBackdropViewHost() {
    engine::ComponentRegistry::Instance().Register<BannerBackdropViewHost>("BannerBackdropViewHost");
}

}  // namespace game
