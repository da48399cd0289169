#include "meta/menu/menu_autoplay.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>

#include "battle/flow/guidance/tutorial_view.h"
#include "battle/flow/tutorial/tutorial_service.h"
#include "core/app/loading_screen.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/data/save_data_store.h"
#include "core/notifications/app_notifications.h"
#include "core/ui/panel_registry.h"
#include "core/ui/panel_service.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect_transform.h"
#include "meta/map/level_map_view.h"
#include "meta/menu/main_menu_view.h"
#include "meta/missions/daily_mission_service.h"
#include "meta/missions/daily_mission_view.h"
#include "meta/rate/rate_app.h"
#include "meta/rewards/reward_views.h"
#include "meta/settings/settings_view.h"
#include "meta/shop/shop_views.h"
#include "meta/signin/sign_in_view.h"
#include "meta/stamina/stamina_service.h"
#include "progression/talents/attribute_upgrade_views.h"
#include "progression/trial/try_weapon_views.h"

namespace game {

namespace {

constexpr int kMenuPointerId = 9;  // apart from the battle bot's pointers
// Pop-ups sit on layers from here up; the menu, its tabs' panels and the level map below.
constexpr int kPopupLayer = 80;
constexpr int kTutorialLayer = 110;
// After a talent lesson's tap the next lesson comes once the talent panel is open, or once its upgrade's
// roulette and result have played (about 7.5 s): the bot waits that long before it goes back on its own.
constexpr double kLessonWaitSeconds = 10.0;
// A menu road that starts no battle for this long (game time) is stuck: a lesson or pop-up comes back.
constexpr double kStuckSeconds = 120.0;

bool OnMainScreen() {
    return GlobalState::GameState == AppNotification::GameMain ||
           GlobalState::GameState == AppNotification::GameSignIn;
}

template <class View>
View* Shown() {
    auto* view = PanelService::Instance().Find<View>();
    return view != nullptr && view->IsShown() ? view : nullptr;
}

// The widget's centre on the screen when it would take a tap now.
template <class Control>
std::optional<glm::vec2> TapPoint(const Control* control) {
    if (control == nullptr || !control->GetGameObject().ActiveInHierarchy() || !control->IsInteractable())
        return std::nullopt;
    const auto* rect = control->GetGameObject().template GetComponent<engine::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    const auto corners = rect->WorldCorners();
    return engine::RectUtil::WorldToScreen(rect->GetTransform(), (corners[0] + corners[2]) * 0.5f);
}

// The start button when the level map is up and would answer a tap now.
engine::Button* StartButton() {
    auto* map = Shown<LevelMapView>();
    if (map == nullptr || map->GetHost() == nullptr || map->GetMediator() == nullptr ||
        map->GetMediator()->IsStarting())
        return nullptr;
    engine::Button* button = map->GetHost()->startButton.Get();
    return TapPoint(button) ? button : nullptr;
}

const char* LessonName(int lesson) {
    switch (lesson) {
        case 0:
            return "start";
        case 3:
            return "talent tab";
        case 4:
            return "talent upgrade";
        case 5:
            return "battle tab";
        case 6:
            return "level start";
        case 8:
            return "weapon tab";
        default:
            return "lesson";
    }
}

// The panel of a tab other than the battle tab, when one is shown.
const PanelView* OtherTabPanel() {
    for (const char* type : {"AttributeUpgradeView", "WeaponShopView", "SkinShopView"}) {
        const PanelView* view = PanelService::Instance().FindView(type);
        if (view != nullptr && view->IsShown()) return view;
    }
    return nullptr;
}

// The tutorial overlay while a lesson's cut-out is up (its button may still be on its way).
TutorialMediator* RunningLesson() {
    auto* view = Shown<TutorialView>();
    TutorialViewHost* host = view != nullptr ? view->GetHost() : nullptr;
    if (host == nullptr || host->hole.Get() == nullptr || !host->hole.Get()->GetGameObject().ActiveSelf())
        return nullptr;
    return view->GetMediator();
}

template <class View>
engine::Button* OwnClose(const PanelView& view) {
    const auto* v = dynamic_cast<const View*>(&view);
    return v != nullptr && v->GetHost() != nullptr ? v->GetHost()->close.Get() : nullptr;
}

// What a player who watches no videos and spends no diamonds taps to leave the pop-up: its close (or "not
// now"); a free trial offer has only its free button. nullptr when the pop-up has nothing to tap.
engine::Button* DeclineButton(const PanelView& view) {
    const std::string_view type = view.TypeName();
    if (type == SignInView::kTypeName) return OwnClose<SignInView>(view);
    if (type == OnlineBoxView::kTypeName) return OwnClose<OnlineBoxView>(view);
    if (type == GoldExchangeView::kTypeName) return OwnClose<GoldExchangeView>(view);
    if (type == StaminaExchangeView::kTypeName) return OwnClose<StaminaExchangeView>(view);
    if (type == DiamondShopView::kTypeName) return OwnClose<DiamondShopView>(view);
    if (type == SettingsView::kTypeName) return OwnClose<SettingsView>(view);
    if (type == DailyMissionView::kTypeName) return OwnClose<DailyMissionView>(view);
    if (type == RateAppView::kTypeName) {
        const auto* rate = dynamic_cast<const RateAppView*>(&view);
        return rate != nullptr && rate->GetHost() != nullptr ? rate->GetHost()->notNowButton.Get() : nullptr;
    }
    const engine::GameObject* root = view.Root();
    const PanelViewHost* host = root != nullptr ? root->GetComponent<PanelViewHost>() : nullptr;
    engine::Button* close = host != nullptr ? host->closeButton.Get() : nullptr;
    if (type == TryWeaponView::kTypeName && !TapPoint(close)) {
        const auto* trial = dynamic_cast<const TryWeaponView*>(&view);
        return trial != nullptr && trial->GetHost() != nullptr ? trial->GetHost()->freeButton.Get() : nullptr;
    }
    return close;
}

struct Popup {
    const PanelView* view = nullptr;
    int layer = 0;
};

// The topmost pop-up shown on the menu, if any. The tutorial overlay, the ad-loading veil and the developer
// panel are not pop-ups a player closes.
Popup TopPopup() {
    Popup top;
    const PanelService& panels = PanelService::Instance();
    for (const PanelRow& row : GamePanels()) {
        if (row.layer < kPopupLayer) continue;
        const std::string_view type = row.view;
        if (type == TutorialView::kTypeName || type == "AdLoadingView" || type == "DebugPanelView") continue;
        const PanelView* view = panels.FindView(type);
        if (view == nullptr || !view->IsShown() || row.layer < top.layer) continue;
        top = {view, row.layer};
    }
    return top;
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
        if (!MenuUp()) {
            arrived_ = arrived_ && OnMainScreen();
            return;
        }
        if (!arrived_) {
            if (StartButton() == nullptr) return;
            Arrive(now);
            if (done_) return;
        }
        if (now - lastTapAt_ < options_.tapDelaySeconds) return;
        if (now - arrivedAt_ > kStuckSeconds) {
            Stop(1, fmt::format("menu bot: no battle started in {:.0f} s on the menu; the road is stuck",
                                kStuckSeconds));
            return;
        }
        Step(input, now);
    }

private:
    static bool MenuUp() {
        const LoadingScreen* loading = GlobalState::LoadingScreen.Get();
        return loading != nullptr && loading->IsFirstLoadClosed() && OnMainScreen() &&
               Shown<MainMenuView>() != nullptr;
    }

    // One step of the menu road; at most one tap.
    void Step(engine::Input& input, double now) {
        const Popup popup = TopPopup();
        // A pop-up over the overlay takes the tap first; below it, the overlay's darkening takes every touch
        // outside the lesson's hole.
        if (popup.view != nullptr && popup.layer > kTutorialLayer) {
            ClosePopup(input, now, *popup.view);
            return;
        }
        if (FollowLesson(input, now)) return;
        if (popup.view != nullptr) {
            ClosePopup(input, now, *popup.view);
            return;
        }
        // Another tab's panel over the level map takes the start button's touches (the talent upgrade sits
        // where the start is): back to the battle tab first.
        if (Shown<LevelMapView>() == nullptr || OtherTabPanel() != nullptr) {
            BackToBattleTab(input, now);
            return;
        }
        if (battlesStarted_ >= options_.battles) return;
        engine::Button* start = StartButton();
        if (start == nullptr) return;  // scrolling to the current node, or a start on its way
        const StaminaService& stamina = StaminaService::Instance();
        if (stamina.GetStamina() < stamina.GetGameCost()) {
            Stop(3, fmt::format("menu bot: stamina {} is below a start's {}; no more battles",
                                stamina.GetStamina(), stamina.GetGameCost()));
            return;
        }
        Tap(input, now, *TapPoint(start),
            fmt::format("menu bot: tap Start (level {})", LevelProgressService::Instance().GetLevel()));
    }

    // True while a lesson holds the screen: its button tapped now, or its cut-out still closing in.
    bool FollowLesson(engine::Input& input, double now) {
        TutorialMediator* lesson = RunningLesson();
        const std::optional<glm::vec2> at =
            options_.lessonTapPoint ? options_.lessonTapPoint() : std::nullopt;
        if (at) {
            const int number = lesson != nullptr ? lesson->Lesson() : -1;
            Tap(input, now, *at, fmt::format("menu bot: lesson {}: tap the {}", number, LessonName(number)));
            waitingSince_ = now;
            return true;
        }
        return lesson != nullptr && options_.lessonTapPoint != nullptr;
    }

    void ClosePopup(engine::Input& input, double now, const PanelView& view) {
        const std::optional<glm::vec2> at = TapPoint(DeclineButton(view));
        if (!at) return;  // still coming in; its button shows when it is ready
        Tap(input, now, *at, fmt::format("menu bot: close the {}", view.TypeName()));
    }

    // Another tab's panel is up (a lesson opened the talents or the weapons): back to the level map, unless
    // the talent lessons are still on their way.
    void BackToBattleTab(engine::Input& input, double now) {
        const int step = TutorialService::Instance().GetStep();
        const bool talentLessons = step >= TutorialStep::TalentLesson && step <= TutorialStep::BattleTab &&
                                   Shown<AttributeUpgradeView>() != nullptr;
        if (talentLessons && options_.lessonTapPoint && now - waitingSince_ < kLessonWaitSeconds) return;
        auto* menu = Shown<MainMenuView>();
        MainMenuViewHost* host = menu != nullptr ? menu->GetHost() : nullptr;
        const engine::Toggle* tab =
            host != nullptr ? host->tabs[static_cast<std::size_t>(MainMenuTabKind::Battle)].Get() : nullptr;
        const std::optional<glm::vec2> at = TapPoint(tab);
        if (!at) return;
        const PanelView* other = OtherTabPanel();
        std::string line = "menu bot: tap the battle tab";
        if (talentLessons)
            line = fmt::format("menu bot: no lesson came at tutorial step {}; tap the battle tab", step);
        else if (other != nullptr)
            line = fmt::format("menu bot: the {} is up; tap the battle tab", other->TypeName());
        Tap(input, now, *at, line);
    }

    void Tap(engine::Input& input, double now, glm::vec2 at, const std::string& line) {
        engine::Log::Debug("{}", line);
        input.InjectTap(at, kMenuPointerId);
        lastTapAt_ = now;
    }

    void Arrive(double now) {
        arrived_ = true;
        arrivedAt_ = now;
        lastTapAt_ = now;
        waitingSince_ = now;
        if (inBattle_) {
            inBattle_ = false;
            ++battlesPlayed_;
            allWon_ = allWon_ && lastWon_;
            lastWon_ = false;
        }
        // The tap that started the battle counts once the battle has begun; until then a lost tap is retried.
        battlesStarted_ = battlesPlayed_;
        engine::Log::Info("{}", MenuArrivalLine());
        if (battlesPlayed_ >= options_.battles) Stop(allWon_ ? 0 : 3, {});
    }

    void Stop(int code, const std::string& why) {
        if (!why.empty()) engine::Log::Error("{}", why);
        done_ = true;
        if (options_.finished) options_.finished(code);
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
    double arrivedAt_ = 0.0;
    double waitingSince_ = 0.0;  // the last lesson tap (or the arrival)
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
