/*
 * Runs the overlay's timed spin: one timer turns the symbol on its updates and hides the panel
 * when it ends.
 */
#include "core/ui/panels/overlay/ad_loading_view.h"

#include "core/framework/timer_util.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace game {

AdLoadingView::AdLoadingView(PanelConfig config) : BasicPanelView(std::move(config)) {}

void AdLoadingView::StartSpin() {
    TimerUtil::CancelAndComplete(spinTimer_);
    spinTimer_ = {};
    engine::TimerOptions options;
    options.owner = engine::Handle<engine::Object>(Root());  // ends with the overlay's template
    // The turn scales with frame time: at 360 degrees a second, a 0.02 s frame turns the symbol
    // 7.2 degrees. Host and symbol are looked up on each update, so one without them does nothing.
    options.onUpdate = [this](float /*elapsed*/) {
        AdLoadingViewHost* host = GetHost();
        engine::UiImage* symbol = host != nullptr ? host->Symbol.Get() : nullptr;
        engine::World* world = engine::World::Current();
        if (symbol == nullptr || world == nullptr) return;
        // About (0, 0, -1): clockwise on screen.
        symbol->GetTransform().Rotate({0.0f, 0.0f, -kDegreesPerSecond * world->Time().deltaSeconds});
    };
    // Options are moved in here, so owner and onUpdate must be set before this call.
    spinTimer_ = engine::Timers().Once(
        kSpinSeconds, [this] { OnHide({}); }, std::move(options));
}

void AdLoadingView::OnHide(PanelCallback callback) {
    TimerUtil::CancelAndComplete(spinTimer_);
    spinTimer_ = {};
    BasicPanelView::OnHide(std::move(callback));
}

}  // namespace game
