// ads/ad_network_adapter.h: the base of the ad-network back ends; every operation does nothing here.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/ad_event_hooks.h"

namespace game {

class AdNetworkAdapter : public std::enable_shared_from_this<AdNetworkAdapter> {
public:
    using InitDone = std::function<void(bool ok, const std::string& message)>;

    virtual ~AdNetworkAdapter() = default;

    virtual void Init(const AdSetupData& /*setup*/, InitDone /*done*/) {}
    virtual void LoadBanner(const std::string& /*id*/) {}
    virtual void LoadInterstitial(const std::string& /*id*/) {}
    virtual void LoadVideo(const std::string& /*id*/) {}
    virtual void ShowBanner(const std::string& /*id*/, const std::string& /*scene*/) {}
    virtual void RemoveBanner() {}
    virtual void ShowInterstitial(const std::string& /*id*/, const std::string& /*scene*/) {}
    virtual void ShowVideo(const std::string& /*id*/, const std::string& /*scene*/) {}
    virtual void LoadNative(const std::string& /*id*/) {}
    virtual void ShowNative(const std::string& /*id*/, const std::string& /*scene*/) {}
    virtual void RemoveNative() {}
    virtual void SetDebug(bool flag) { debug_ = flag; }
    [[nodiscard]] virtual bool IsLoaded(const std::string& /*id*/) { return false; }
    // Writes a debug line with the id and scene when the debug flag is set.
    virtual void ShowSplash(const std::string& id, const std::string& scene);

    [[nodiscard]] bool IsDebug() const { return debug_; }

private:
    bool debug_ = false;
};

}  // namespace game
