/*
 * Turns a named event and its parameter map into the parallel key and value arrays the native SDK
 * takes. The service is the gate: in test mode, or before Init has made the bridge, an event is
 * dropped silently.
 */
#include "ads/analytics_service.h"

#include "ads/sim/ad_sdk.h"
#include "engine/core/log.h"

namespace game {

void AnalyticsEventBridge::SendEvent(std::string_view name,
                                     const std::map<std::string, std::string>& parameters) const {
    std::vector<std::string> keys;
    std::vector<std::string> values;
    keys.reserve(parameters.size());
    values.reserve(parameters.size());
    // One pass fills both arrays, so keys[i] always belongs to values[i].
    for (const auto& [key, value] : parameters) {
        keys.push_back(key);
        values.push_back(value);
    }
    if (debug_) engine::Log::Debug("analytics: {} with {} parameters", name, keys.size());
    CurrentAdSdk()->AdsInversor().fireBaseOnEvent(name, keys, values);
}

std::optional<std::map<std::string, std::string>> AnalyticsEventBridge::ToJavaMap(
    const std::map<std::string, std::string>* parameters) {
    if (parameters == nullptr) return std::nullopt;
    return *parameters;
}

void AnalyticsService::Init() {
    if (test_) return;
    // The bridge copies the debug flag here; a later SetDebug on the service does not reach it.
    bridge_ = std::make_unique<AnalyticsEventBridge>(debug_);
    split_ = '@';
}

void AnalyticsService::SendEvent(std::string_view name,
                                 const std::map<std::string, std::string>& parameters) const {
    if (test_ || !bridge_) return;
    bridge_->SendEvent(name, parameters);
}

}  // namespace game
