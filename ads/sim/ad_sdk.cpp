/*
 * Keeps the process-wide SDK pointer and hands out shared ownership of it. CurrentAdSdk fills an
 * empty slot with a silent SDK, so its callers need no null check. Whoever holds a returned
 * pointer keeps that SDK alive after InstallAdSdk has replaced it in the slot.
 */
#include "ads/sim/ad_sdk.h"

namespace game {

namespace {

// What a build without the native SDK answers: nothing, ever.
class SilentAdSdk final : public AdSdk,
                          AdSdk::AdsInversorClass,
                          AdSdk::FullScreenClass,
                          AdSdk::BannerInversorClass,
                          AdSdk::SplashInversorClass {
public:
    AdSdk::AdsInversorClass& AdsInversor() override { return *this; }
    AdSdk::FullScreenClass& RewardInversor() override { return *this; }
    AdSdk::FullScreenClass& InterstialInversor() override { return *this; }
    AdSdk::BannerInversorClass& BannerInversor() override { return *this; }
    AdSdk::SplashInversorClass& SplashInversor() override { return *this; }

    void Pusibvornlish(std::shared_ptr<Quendrix>) override {}
    void fireBaseOnEvent(std::string_view, const std::vector<std::string>&,
                         const std::vector<std::string>&) override {}
    // The full-screen and banner interfaces declare this call with the same signature, so one
    // override serves both, as with ShowvornQRB.
    void LoadvornQRB(std::string_view) override {}
    void ShowvornQRB() override {}
    bool HasvornQRB() override { return false; }
    void RemovevornQRB() override {}
    void ShowQX9NYAdsFunc(std::string_view, std::string_view) override {}
};

std::shared_ptr<AdSdk>& Slot() {
    static std::shared_ptr<AdSdk> slot;
    return slot;
}

}  // namespace

std::shared_ptr<AdSdk> CurrentAdSdk() {
    if (!Slot()) Slot() = std::make_shared<SilentAdSdk>();
    return Slot();
}

void InstallAdSdk(std::shared_ptr<AdSdk> sdk) {
    // Storing nullptr only empties the slot; the next CurrentAdSdk call makes a new silent SDK.
    Slot() = std::move(sdk);
}

}  // namespace game
