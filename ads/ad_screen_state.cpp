/*
 * Combines the ad facade's busy state with the pacing service's pending show; asking creates
 * neither service.
 */
#include "ads/ad_screen_state.h"

#include "ads/ad_service.h"
#include "ads/interstitial_pacing_service.h"

namespace game {

bool IsAdScreenBusy() {
    return (AdService::HasInstance() && AdService::Instance().IsFullScreenAdBusy()) ||
           (InterstitialPacingService::HasInstance() &&
            InterstitialPacingService::Instance().IsShowPending());
}

}  // namespace game
