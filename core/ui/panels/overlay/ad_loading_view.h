// core/ui/panels/overlay/ad_loading_view.h: the ad-loading overlay ("LoadAdView.ui_window_loadadview", UI
// layer 130): its symbol turns once a second for 3 s of scaled time, then the overlay closes itself.
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/overlay/ad_loading_mediator.h"
#include "core/ui/panels/overlay/ad_loading_view_host.h"
#include "engine/time/timer_queue.h"

namespace game {

class AdLoadingView final : public BasicPanelView<AdLoadingViewHost, AdLoadingMediator> {
public:
    static constexpr const char* kTypeName = "AdLoadingView";
    static constexpr float kSpinSeconds = 3.0f;
    static constexpr float kDegreesPerSecond = 360.0f;

    // From the panel's row in the panel table.
    explicit AdLoadingView(PanelConfig config);
    // Restarts the 3 s spin from the symbol's current angle.
    void StartSpin();
    // Also stops and forgets the spin.
    void OnHide(PanelCallback callback) override;

    [[nodiscard]] const engine::Timer& SpinTimer() const { return spinTimer_; }

private:
    engine::Timer spinTimer_;
};

}  // namespace game
