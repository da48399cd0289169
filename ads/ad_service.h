// ads/ad_service.h: the one gateway to advertising: registers placements with one listener per kind, and
// forwards every load, show and remove to the network adapter. Before a rewarded video it asks the ad
// policy. In test mode every show completes at once and no SDK is touched. Main thread only.
//   if (AdService::Instance().IsLoaded(GlobalState::AdVideoId, "reward_vorn_revive"))
//       AdService::Instance().ShowVideo(GlobalState::AdVideoId, "reward_vorn_revive", [](bool rewarded)
//       {...});
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_event_hooks.h"
#include "ads/ad_listener.h"
#include "ads/ad_network_adapter.h"
#include "core/framework/singleton.h"

namespace game {

// Ad networks by kind; only Tavro (1, the native SDK through the Android bridge) has an adapter.
namespace AdNetworkKind {
inline constexpr int Tavro = 1;
}

class AdService : public Singleton<AdService> {
public:
    using Completion = std::function<void(bool)>;
    using Ids = std::vector<std::string>;

    // Test mode: IsLoaded is true for any id and every show completes at once with true.
    void SetTestFlag(bool on) { test_ = on; }
    [[nodiscard]] bool IsTest() const { return test_; }

    // Creates the set-up data once; a second call does nothing.
    void InitSetup();
    // Registers the kind's ids with a new listener L; before InitSetup: an error line and nothing else.
    template <class L>
    void InitBanner(const Ids& ids) {
        Register<L>(ids, &AdSetupData::bannerIds, &AdSetupData::bannerHooks);
    }
    template <class L>
    void InitInterstitial(const Ids& ids) {
        Register<L>(ids, &AdSetupData::interstitialIds, &AdSetupData::interstitialHooks);
    }
    template <class L>
    void InitVideo(const Ids& ids) {
        Register<L>(ids, &AdSetupData::videoIds, &AdSetupData::videoHooks);
    }
    template <class L>
    void InitNative(const Ids& ids) {
        Register<L>(ids, &AdSetupData::nativeIds, &AdSetupData::nativeHooks);
    }
    // One new L entered under each id not yet in the map (a taken id logs and keeps its listener).
    template <class L>
    std::shared_ptr<L> CreateListener(const Ids& ids) {
        std::shared_ptr<L> listener = AdListener::Create<L>();
        Enter(listener, ids);
        return listener;
    }

    // Kind 1 builds the Android adapter and inits it with the set-up data; any other kind does nothing.
    void CreateNetwork(int kind, AdNetworkAdapter::InitDone done);

    [[nodiscard]] bool IsLoaded(const std::string& id, const std::string& scene);
    // Asks the ad policy; refused: the 2 s daily-limit toast and no completion. Otherwise the completion is
    // stored on the id's listener (replacing an earlier one) and the show goes to the network.
    void ShowVideo(const std::string& id, const std::string& scene, Completion completion);
    void ShowInterstitial(const std::string& id, const std::string& scene, Completion completion);
    // A video or interstitial was asked for and has not closed yet (nor failed to show).
    [[nodiscard]] bool IsFullScreenAdBusy() const;
    // Replaces the completion of the id's listener; an unknown id changes nothing.
    void SetCompletion(const std::string& id, Completion completion);

    void LoadBanner(const std::string& id);
    void ShowBanner(const std::string& id, const std::string& scene);
    void RemoveBanner();
    void LoadInterstitial(const std::string& id);
    void LoadVideo(const std::string& id);
    void LoadNative(const std::string& id);
    void ShowNative(const std::string& id, const std::string& scene);
    void RemoveNative();
    void ShowSplash(const std::string& id, const std::string& scene);

    [[nodiscard]] std::shared_ptr<AdListener> FindListener(const std::string& id) const;
    [[nodiscard]] const AdSetupData* Setup() const { return setup_.get(); }
    [[nodiscard]] AdNetworkAdapter* Adapter() const { return adapter_.get(); }
    // Tests: a hand-made adapter in place of the network's.
    void SetAdapterForTests(std::shared_ptr<AdNetworkAdapter> adapter) { adapter_ = std::move(adapter); }

private:
    friend class Singleton<AdService>;
    AdService() = default;

    template <class L>
    void Register(const Ids& ids, std::optional<Ids> AdSetupData::*idsField,
                  AdEventHooks AdSetupData::*hooksField) {
        if (!RequireSetup()) return;
        std::shared_ptr<L> listener = CreateListener<L>(ids);
        (*setup_).*idsField = ids;
        (*setup_).*hooksField = listener->Hooks();
        owned_.push_back(listener);
    }
    bool RequireSetup() const;
    void MarkShowAsked(const std::string& id);
    void Enter(const std::shared_ptr<AdListener>& listener, const Ids& ids);
    // The adapter for a forward; none: one warning for the facade's life, and false.
    AdNetworkAdapter* AdapterOrWarn(const char* operation);

    bool test_ = false;
    bool debug_ = false;
    bool warnedNoAdapter_ = false;
    std::shared_ptr<AdNetworkAdapter> adapter_;
    std::unique_ptr<AdSetupData> setup_;
    std::map<std::string, std::shared_ptr<AdListener>> listeners_;
    std::vector<std::shared_ptr<AdListener>> owned_;  // every registered listener, entered or not
};

}  // namespace game
