#include "meta/menu/menu_autoplay.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "core/app/loading_screen.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/data/save_data_store.h"
#include "core/notifications/app_notifications.h"
#include "core/ui/panel_service.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect_transform.h"
#include "meta/map/level_map_view.h"
#include "meta/missions/daily_mission_service.h"
#include "meta/stamina/stamina_service.h"

namespace game {

namespace {

constexpr int kMenuPointerId = 9;  // apart from the battle bot's pointers

bool OnMainScreen() {
    return GlobalState::GameState == AppNotification::GameMain ||
           GlobalState::GameState == AppNotification::GameSignIn;
}

// The start button when the level map is up and would answer a tap now.
engine::Button* StartButton() {
    const LoadingScreen* loading = GlobalState::LoadingScreen.Get();
    if (loading == nullptr || !loading->IsFirstLoadClosed() || !OnMainScreen()) return nullptr;
    auto* map = PanelService::Instance().Find<LevelMapView>();
    if (map == nullptr || !map->IsShown() || map->GetHost() == nullptr || map->GetMediator() == nullptr ||
        map->GetMediator()->IsStarting())
        return nullptr;
    engine::Button* button = map->GetHost()->startButton.Get();
    if (button == nullptr || !button->GetGameObject().ActiveInHierarchy() || !button->IsInteractable())
        return nullptr;
    return button;
}

class MenuAutoplay {
public:
    explicit MenuAutoplay(MenuAutoplayOptions options) : options_(std::move(options)) {}

    void Tick(engine::Input& input, double now) {
        if (done_) return;
        // A battle's outcome is settled once its result (or fail) panel is up.
        if (GlobalState::GameState == AppNotification::GameResult) {
            inBattle_ = true;
            lastWon_ = GlobalState::IsPass;
        } else if (!OnMainScreen()) {
            inBattle_ = inBattle_ || GlobalState::GameState == AppNotification::GameStart;
        }
        engine::Button* start = StartButton();
        if (start == nullptr) {
            arrived_ = arrived_ && OnMainScreen();
            return;
        }
        if (!arrived_) Arrive(now);
        if (done_) return;
        if (battlesStarted_ >= options_.battles || now - lastTapAt_ < options_.tapDelaySeconds) return;
        engine::GameObject& go = start->GetGameObject();
        const auto corners = engine::RectTransform::Require(go).WorldCorners();
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        input.InjectTap(engine::RectUtil::WorldToScreen(go.GetTransform(), centre), kMenuPointerId);
        lastTapAt_ = now;
    }

private:
    void Arrive(double now) {
        arrived_ = true;
        lastTapAt_ = now;
        if (inBattle_) {
            inBattle_ = false;
            ++battlesPlayed_;
            allWon_ = allWon_ && lastWon_;
            lastWon_ = false;
        }
        // The tap that started the battle counts once the battle has begun; until then a lost tap is retried.
        battlesStarted_ = battlesPlayed_;
        engine::Log::Info("{}", MenuArrivalLine());
        if (battlesPlayed_ >= options_.battles) {
            done_ = true;
            if (options_.finished) options_.finished(allWon_ ? 0 : 3);
        }
    }

    MenuAutoplayOptions options_;
    bool arrived_ = false;
    bool inBattle_ = false;
    bool lastWon_ = false;
    bool allWon_ = true;
    bool done_ = false;
    int battlesPlayed_ = 0;
    int battlesStarted_ = 0;
    double lastTapAt_ = 0.0;
};

}  // namespace

std::string MenuArrivalLine() {
    const SaveDataStore& store = SaveDataStore::Instance();
    int missionsDone = 0;
    for (const DailyMissionData& m : DailyMissionService::Instance().GetMissions()) {
        if (m.GetStatus() != static_cast<std::int32_t>(MissionStatus::Open)) ++missionsDone;
    }
    return fmt::format("menu: level {}, stamina {}/{}, gold {}, diamonds {}, missions done {}",
                       LevelProgressService::Instance().GetLevel(), StaminaService::Instance().GetStamina(),
                       StaminaService::kDefaultStamina,
                       static_cast<std::int64_t>(std::floor(store.GetGold())), store.GetDiamonds(),
                       missionsDone);
}

std::vector<std::shared_ptr<void>> InstallMenuAutoplay(engine::Runtime& runtime,
                                                       MenuAutoplayOptions options) {
    if (options.battles < 0) {
        engine::Log::Warn("menu autoplay: {} battles asked; playing none", options.battles);
        options.battles = 0;
    }
    auto autoplay = std::make_shared<MenuAutoplay>(std::move(options));
    std::vector<std::shared_ptr<void>> tokens;
    tokens.push_back(runtime.AddHook(engine::FramePhase::LateUpdate, [autoplay, &runtime] {
        autoplay->Tick(runtime.GetInput(), runtime.GetWorld().Time().unscaledTimeSeconds);
    }));
    tokens.push_back(autoplay);
    return tokens;
}

}  // namespace game
