// ads/ads_install.h: puts advertising into the game: the video command, the start-up and resume steps, the
// data service's pacing and reward rows, the video-count hook and the real panels of the promotions and the
// banner backdrop. The app calls InstallAds before game::InstallGame.
//   auto tokens = game::InstallAds({.withoutSdk = options.withoutSdk});  // keep them while the game runs
#pragma once

#include <memory>
#include <vector>

namespace game {

struct AdsInstallOptions {
    bool withoutSdk = false;  // --without-sdk: the facade's test mode, or-ed with the scene's switch
};

// Idempotent; the tokens are kept for hooks that end (none yet).
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallAds(const AdsInstallOptions& options);

// The bootstrap's ad step: test flag := GlobalState::WithoutSdk; unless set, registers banner "2",
// interstitial "3" and the video id, then creates network kind 1, whose init sets GlobalState::IsAdReady.
void StartAds();
// On resume: AdService.ShowSplash(GlobalState::AdSplashId, "") once the facade exists.
void ShowSplashOnResume();

}  // namespace game
