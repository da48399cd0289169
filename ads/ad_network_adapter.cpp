/*
 * Gives the base adapter a splash that only logs, and only in debug.
 */
#include "ads/ad_network_adapter.h"

#include "engine/core/log.h"

namespace game {

void AdNetworkAdapter::ShowSplash(const std::string& id, const std::string& scene) {
    if (debug_) engine::Log::Debug("ads: splash {} for '{}'", id, scene);
}

}  // namespace game
