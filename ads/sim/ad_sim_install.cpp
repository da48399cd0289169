/*
 * Builds the local ad SDK with its screen view and ties both to the frame loop. The Dispatch hook
 * steps the SDK and the LateUpdate hook draws its state. The caller must keep the returned tokens:
 * the first owns the pair, and releasing its last reference empties the SDK slot and deletes both.
 */
#include "ads/sim/ad_sim_install.h"

#include <nlohmann/json.hpp>

#include "ads/sim/ad_screen_view.h"
#include "ads/sim/local_ad_sdk.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/assets/text_asset_loader.h"
#include "core/data/language.h"
#include "core/data/language_service.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/runtime/runtime.h"

namespace game {

namespace {

constexpr const char* kTextsAsset = "Assets.Pro_ca_ject.Ads.ad_sim_texts.json";

struct Installed {
    // Members are destroyed in reverse order, and the view holds a reference to the SDK, so sdk
    // must stay declared before view.
    std::shared_ptr<LocalAdSdk> sdk;
    std::unique_ptr<AdScreenView> view;
    bool textsRequested = false;
};

Installed*& Current() {
    static Installed* current = nullptr;
    return current;
}

std::string LanguageCode() {
    return LanguageService::Instance().DisplayLanguage() == DisplayLanguageKind::SimplifiedChinese ? "zh"
                                                                                                   : "en";
}

}  // namespace

LocalAdSdk* InstalledAdSim() {
    // The pointer carries no ownership and must not be kept beyond the installation.
    return Current() != nullptr ? Current()->sdk.get() : nullptr;
}

std::vector<std::shared_ptr<void>> InstallAdSim(engine::Runtime& runtime, const nlohmann::json& settings) {
    engine::World& world = runtime.GetWorld();
    // The app callbacks capture the world by reference, so it must outlive the SDK. A headless run
    // steps the SDK's clock and closes ads by itself.
    LocalAdSdk::Options options{
        .settings = AdSimSettings::FromJson(settings),
        .clocking = runtime.IsHeadless() ? LocalAdSdk::Clocking::Stepped : LocalAdSdk::Clocking::Free,
        .autoClose = runtime.IsHeadless(),
        .app = {.pause = [&world](bool paused) { world.BroadcastPause(paused); },
                .timeScale = [&world] { return world.Clock().TimeScale(); },
                .setTimeScale = [&world](float scale) { world.Clock().SetTimeScale(scale); }},
    };
    auto installed = std::shared_ptr<Installed>(new Installed(), [](Installed* p) {
        if (Current() == p) Current() = nullptr;
        // Drops the slot's reference before the delete; otherwise the slot would keep the SDK
        // alive after it.
        InstallAdSdk(nullptr);
        delete p;  // the view first, then the SDK joins its threads
    });
    installed->sdk = std::make_shared<LocalAdSdk>(std::move(options));
    installed->view = std::make_unique<AdScreenView>(*installed->sdk);
    Current() = installed.get();
    InstallAdSdk(installed->sdk);
    engine::Log::Info("ad_sim: the local ad SDK stands in ({} clock, {} thread(s), fill {})",
                      runtime.IsHeadless() ? "game" : "wall", installed->sdk->Settings().sdkThreads,
                      installed->sdk->Settings().fillRate);

    // The hooks use this raw pointer without sharing ownership, so they must not run after the
    // first token is released.
    Installed* raw = installed.get();
    std::vector<std::shared_ptr<void>> tokens;
    tokens.push_back(installed);
    // Right after the dispatcher drained: the calls made now are drained on the next frame, at a fixed frame.
    tokens.push_back(runtime.AddHook(engine::FramePhase::Dispatch, [raw, &world] {
        const engine::FrameTime& t = world.Time();
        // Unscaled time goes in, so a time scale of zero does not stop the time the SDK is given.
        raw->sdk->Update(t.unscaledTimeSeconds, t.unscaledDeltaSeconds);
        if (!raw->textsRequested && raw->sdk->Screen()) {
            // Set before the load starts, so later frames do not ask again, even when the load
            // fails.
            raw->textsRequested = true;
            LoadTextAsset(
                AssetBundleManager::Instance(), kTextsAsset, [raw](std::optional<std::string> text) {
                    // The load can finish after the pair is deleted. Comparing the pointers does
                    // not read through raw, so this test has to come before raw->view is used.
                    if (!text || Current() != raw) return;  // the loader logged why; English stays
                    // With exceptions turned off, parse returns a discarded value for malformed
                    // JSON instead of throwing.
                    raw->view->SetTexts(
                        AdSimTexts::FromJson(nlohmann::json::parse(*text, nullptr, false), LanguageCode()));
                });
        }
    }));
    tokens.push_back(runtime.AddHook(engine::FramePhase::LateUpdate, [raw] { raw->view->Sync(); }));
    return tokens;
}

}  // namespace game
