#include "battle/player/bot/bot_panel_taps.h"

#include "battle/flow/panels/result_view.h"
#include "battle/flow/panels/revive_view.h"
#include "core/data/global_state.h"
#include "core/notifications/app_notifications.h"
#include "core/ui/panel_service.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

constexpr int kPanelPointerId = 7;  // apart from the fire pad's pointer

// The button answers a tap now: shown, interactable, in a shown panel.
bool IsTappable(const engine::Button* button) {
    return button != nullptr && button->GetGameObject().ActiveInHierarchy() && button->IsInteractable();
}

void TapCentre(engine::Input& input, engine::Button& button) {
    engine::GameObject& go = button.GetGameObject();
    const auto corners = engine::RectTransform::Require(go).WorldCorners();
    const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    input.InjectTap(engine::RectUtil::WorldToScreen(go.GetTransform(), centre), kPanelPointerId);
}

class PanelTapper {
public:
    explicit PanelTapper(BotPanelTapOptions options) : options_(options) {}

    void Tick(engine::Input& input, double now) {
        if (options_.idle) TickIdlePlay(input, now);
        // Only while a battle's end is on screen: the panel service is not asked before the main scene.
        const bool atResult = GlobalState::GameState == AppNotification::GameResult;
        const bool atFail = GlobalState::GameState == AppNotification::GameFail;
        PanelService* panels = atResult || atFail ? &PanelService::Instance() : nullptr;
        TickResult(input, atResult ? panels->Find<ResultView>() : nullptr, now);
        TickRevive(input, atFail ? panels->Find<ReviveView>() : nullptr);
    }

private:
    void TickResult(engine::Input& input, ResultView* view, double now) {
        if (view == nullptr || !view->IsShown() || view->GetHost() == nullptr) {
            resultShownAt_ = -1.0;
            return;
        }
        if (resultShownAt_ < 0.0) resultShownAt_ = now;
        if (now - resultShownAt_ < options_.resultDelaySeconds || view->GetMediator() == nullptr ||
            view->GetMediator()->IsClosed())
            return;
        ResultViewHost& host = *view->GetHost();
        if (engine::Button* back = host.backButton.Get(); IsTappable(back)) {
            TapCentre(input, *back);
        } else if (engine::Button* decline = host.declineButton.Get(); IsTappable(decline)) {
            TapCentre(input, *decline);
        } else {
            return;
        }
        resultShownAt_ = now;  // one tap a second at most, should the first be lost
    }

    void TickRevive(engine::Input& input, ReviveView* view) {
        if (view == nullptr || !view->IsShown() || view->GetHost() == nullptr ||
            view->GetMediator() == nullptr || !view->GetMediator()->IsOpen()) {
            reviveTapped_ = false;
            return;
        }
        if (reviveTapped_) return;
        ReviveViewHost& host = *view->GetHost();
        engine::Button* free = host.freeButton.Get();
        if (!options_.idle && IsTappable(free)) {
            TapCentre(input, *free);
            reviveTapped_ = true;
            return;
        }
        if (engine::Button* giveUp = host.giveUpButton.Get(); IsTappable(giveUp)) {
            TapCentre(input, *giveUp);
            reviveTapped_ = true;
        } else if (options_.idle && IsTappable(host.closeButton.Get())) {
            // The free offer has no give-up button: its close button is the idle bot's way out.
            TapCentre(input, *host.closeButton.Get());
            reviveTapped_ = true;
        }
    }

    // The pad held for ever, without a drag: the player stands aiming in the open, and a shot needs a drag
    // onto an enemy, so none is ever fired.
    void TickIdlePlay(engine::Input& input, double now) {
        const bool running = GlobalState::GameState == AppNotification::GameStart ||
                             GlobalState::GameState == AppNotification::GameContinue;
        if (!running || options_.controls == nullptr) {
            holding_ = holding_ && running;
            runningSince_ = -1.0;
            return;
        }
        if (runningSince_ < 0.0) runningSince_ = now;
        if (holding_ || now - runningSince_ < 1.0) return;
        if (const auto pad = options_.controls->FirePadPoint()) {
            input.Inject(
                {.pointerId = kPanelPointerId + 1, .phase = engine::PointerPhase::Down, .position = *pad});
            holding_ = true;
        }
    }

    BotPanelTapOptions options_;
    bool holding_ = false;
    double runningSince_ = -1.0;
    double resultShownAt_ = -1.0;
    bool reviveTapped_ = false;
};

}  // namespace

std::vector<std::shared_ptr<void>> InstallBotPanelTaps(engine::Runtime& runtime, BotPanelTapOptions options) {
    auto tapper = std::make_shared<PanelTapper>(options);
    std::vector<std::shared_ptr<void>> tokens;
    tokens.push_back(runtime.AddHook(engine::FramePhase::LateUpdate, [tapper, &runtime] {
        tapper->Tick(runtime.GetInput(), runtime.GetWorld().Time().unscaledTimeSeconds);
    }));
    tokens.push_back(tapper);
    return tokens;
}

}  // namespace game
