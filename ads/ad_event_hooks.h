// ads/ad_event_hooks.h: the event callbacks of one ad kind, and the set-up the facade hands to the network:
// the placement ids and hook sets of the four kinds.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Fired by the network's callback proxy, possibly on an SDK thread. An unbound hook is empty; Fire* on an
// empty hook does nothing.
struct AdEventHooks {
    std::function<void(const std::string& id)> load;
    std::function<void(const std::string& id)> start;  // never bound and never fired
    std::function<void(const std::string& id)> show;
    std::function<void(const std::string& id)> click;
    std::function<void(const std::string& id, const std::string& type, float amount)> reward;
    std::function<void(const std::string& id)> close;
    std::function<void(const std::string& id, bool rewarded)> videoClose;
    std::function<void(const std::string& id, const std::string& message)> error;
};

// Unset id arrays stay nullopt until their kind is registered; the hook sets start empty.
struct AdSetupData {
    std::optional<std::vector<std::string>> bannerIds;
    std::optional<std::vector<std::string>> interstitialIds;
    std::optional<std::vector<std::string>> videoIds;
    std::optional<std::vector<std::string>> nativeIds;
    AdEventHooks bannerHooks;
    AdEventHooks interstitialHooks;
    AdEventHooks videoHooks;
    AdEventHooks nativeHooks;
};

}  // namespace game
