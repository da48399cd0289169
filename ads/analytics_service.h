// ads/analytics_service.h: named analytics events with text parameters, handed to the native SDK's
// "fireBaseOnEvent". Nothing in the game sends events yet; the calls work when something does.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/framework/singleton.h"

namespace game {

class AnalyticsEventBridge {
public:
    explicit AnalyticsEventBridge(bool debug) : debug_(debug) {}
    void SetDebugLog(bool flag) { debug_ = flag; }
    // The pairs in the map's order become a key array and a value array, then "fireBaseOnEvent".
    void SendEvent(std::string_view name, const std::map<std::string, std::string>& parameters) const;
    // The "java.util.HashMap" form: nullopt for no map, else the pairs as they are.
    [[nodiscard]] static std::optional<std::map<std::string, std::string>> ToJavaMap(
        const std::map<std::string, std::string>* parameters);

private:
    bool debug_;
};

class AnalyticsService : public Singleton<AnalyticsService> {
public:
    void SetTestFlag(bool on) { test_ = on; }
    // Unless in test mode: creates the bridge with the debug flag.
    void Init();
    void SetDebug(bool flag) { debug_ = flag; }
    // Unless in test mode (or before Init): the bridge sends the event.
    void SendEvent(std::string_view name, const std::map<std::string, std::string>& parameters) const;
    // Kept for the screens that name events; they send nothing.
    void OnEvent(std::string_view /*id*/) const {}
    void OnEventByLabel(std::string_view /*id*/, std::string_view /*label*/) const {}
    void OnEventByArgs(std::string_view /*id*/, const std::vector<std::string>& /*texts*/) const {}
    void OnEventValue(std::string_view /*id*/, const std::vector<std::string>& /*texts*/,
                      int /*value*/) const {}
    void StartLevel(std::string_view /*level*/) const {}
    void FinishLevel(std::string_view /*level*/) const {}
    void FailLevel(std::string_view /*level*/) const {}

    [[nodiscard]] bool HasBridge() const { return bridge_ != nullptr; }

private:
    friend class Singleton<AnalyticsService>;
    AnalyticsService() = default;

    bool test_ = false;
    bool debug_ = false;
    char split_ = '\0';
    std::unique_ptr<AnalyticsEventBridge> bridge_;
};

}  // namespace game
