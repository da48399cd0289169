// ads/ad_screen_state.h: whether an ad holds the screen: a video or interstitial asked for and not yet
// closed, or a battle interstitial decided and waiting its 0.1 s. A headless run that ends on its own waits
// while this is true, so no ad is cut off mid-show. Main thread.
//   if (!game::IsAdScreenBusy()) runtime.RequestQuit(code);
#pragma once

namespace game {

[[nodiscard]] bool IsAdScreenBusy();

}  // namespace game
