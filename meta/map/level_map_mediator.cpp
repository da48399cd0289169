/*
 * Rebuilds the level map on LevelMapInit and carries a tap through to GameStart. The start button
 * goes through OnStartClicked, which may scroll to the current node first, and then StartLevel; a
 * tapped node goes through OnNodeClicked. Both paths take the stamina with TryStartGame, select a
 * level and meet in ShowStaminaCost, which sends GameStart and then runs the start handler. The
 * starting_ latch spans this whole chain, so every way out of it has to release the latch.
 */
#include "meta/map/level_map_mediator.h"

#include <cmath>

#include "battle/flow/tutorial/tutorial_service.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/data/localized_texts.h"
#include "core/framework/facade.h"
#include "core/framework/transform_util.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_view.h"
#include "core/ui/ui_extensions.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/time/tween.h"
#include "meta/common/sprite_refresh.h"
#include "meta/common/text_format.h"
#include "meta/map/level_map_view_host.h"
#include "meta/stamina/stamina_service.h"

namespace game {

namespace N = LevelMapNotification;

// The function-local static is built on first use, so SetStartHandler can store a handler before
// any mediator exists.
std::function<void()>& LevelMapMediator::StartHandler() {
    static std::function<void()> handler;
    return handler;
}

// Resolved anew on each call; null when the view component is no PanelView, has no root yet, or
// the root carries no host component.
LevelMapViewHost* LevelMapMediator::Host() const {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    engine::GameObject* root = view != nullptr ? view->Root() : nullptr;
    return root != nullptr ? root->GetComponent<LevelMapViewHost>() : nullptr;
}

std::vector<std::string> LevelMapMediator::ListNotificationInterests() {
    // LevelMapNodeClicked is sent by OnNodeClicked itself, so the node path reaches
    // ShowStaminaCost through the facade instead of by a direct call.
    return {RegistEvent(std::string(UiNotification::LevelMapInit), [this](INotification&) { HandleInit(); }),
            RegistEvent(std::string(N::LevelMapNodeClicked), [this](INotification&) { ShowStaminaCost(); }),
            RegistEvent(std::string(N::LevelMapLineAnimFinished),
                        [this](INotification&) { List().ParkPathOverlay(); }),
            // The map opens under the loading screen, before the sprite set has arrived.
            RegistEvent(std::string(AppNotification::ClearLoading),
                        [this](INotification&) { RefreshSprites(); })};
}

void LevelMapMediator::OnRegister() {
    list_.onNodeTapped = [this](int level) { OnNodeClicked(level); };
    LevelMapViewHost* host = Host();
    if (host == nullptr) return;
    if (engine::Button* start = host->startButton.Get())
        UiExtensions::AddClickWithSound(
            *start, [this] { OnStartClicked(); }, "ui_sound_Rp_button");
    if (engine::Text* label = host->startLabel.Get()) label->SetText(LocalizedTexts::StartGameButton);
    if (engine::Text* cost = host->costText.Get())
        cost->SetText("-" + std::to_string(StaminaService::Instance().GetGameCost()));
}

void LevelMapMediator::RefreshSprites() {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    if (!spritesMissing_ || view == nullptr || view->Root() == nullptr) return;
    // Once a pass reports no placeholders left, the flag drops and later calls return at the test
    // above.
    spritesMissing_ = RefreshPlaceholderSprites(*view->Root()) > 0;
    // Pages filled before the chapter textures arrived are dressed again.
    if (view->IsShown()) list_.Init(Host());
}

void LevelMapMediator::HandleInit() {
    // Opening the map again always releases the latch, even if the last start never reached its
    // end.
    starting_ = false;
    RefreshSprites();
    LevelMapViewHost* host = Host();
    list_.Init(host);
    if (host != nullptr) {
        if (engine::Button* start = host->startButton.Get()) {
            engine::Transform& t = start->GetTransform();
            // The pulse loops forever, so without the kill each init would add another one. The
            // scale is reset because a killed pulse can stop anywhere between 1.0 and 0.8.
            engine::Tweens().KillTarget(t);
            t.SetLocalScale(glm::vec3(1.0f));
            engine::Tweens().ScaleTo(t, glm::vec3(0.8f), 1.0f).SetLoops(-1, engine::LoopKind::Yoyo);
        }
        if (engine::RectTransform* icon = host->costIcon.Get()) {
            // Puts the icon back to rest in case its last flight was cut off before the completion
            // callback ran.
            engine::Tweens().KillTarget(icon->GetTransform());
            TransformUtil::SetParked(icon->GetGameObject(), false);
        }
    }
    // The loading screen waits for the map: the first fill ends the first load.
    loadTimer_.Complete();
    loadTimer_ = engine::Timers().Once(0.1f, [this] {
        TutorialService::Instance().TriggerMainScreenLesson();
        // The flag belongs to LevelMapList, not to this object, so LoadCamera goes out from here
        // once, while the tutorial trigger runs after every init.
        if (!LevelMapList::FirstLoadSent) {
            LevelMapList::FirstLoadSent = true;
            Facade::Instance().SendNotification(AppNotification::LoadCamera);
        }
    });
}

void LevelMapMediator::OnStartClicked() {
    if (starting_ || list_.GetCurrentNode() == nullptr) return;
    starting_ = true;
    LevelMapViewHost* host = Host();
    engine::ScrollRect* scroll = host != nullptr ? host->scroll.Get() : nullptr;
    engine::RectTransform* content = scroll != nullptr ? scroll->content.Get() : nullptr;
    engine::RectTransform* page = host != nullptr ? host->pageTemplate.Get() : nullptr;
    if (content == nullptr || page == nullptr) {
        StartLevel();
        return;
    }
    // An older tween on the content must stop before its position is read, or it would go on
    // fighting the scroll below.
    engine::Tweens().KillTarget(*content);
    const float from = content->AnchoredPosition().y;
    // Less than one page away counts as in view. With a page height of 1000 and the content at
    // 200, a centre of 900 starts at once (700 away), while 1500 scrolls first (1300 away).
    if (std::abs(list_.CenterY() - from) < page->Size().y) {
        StartLevel();
        return;
    }
    engine::Handle<engine::RectTransform> target = content;
    engine::Tweens()
        .To(
            from, list_.CenterY(), 0.5f,
            [target](float y) {
                // The handle covers content destroyed during the half second of scrolling; x is
                // kept so that only the vertical position moves.
                if (engine::RectTransform* c = target.Get())
                    c->SetAnchoredPosition({c->AnchoredPosition().x, y});
            },
            target)
        .OnComplete([this] { engine::Timers().Once(0.3f, [this] { StartLevel(); }); });
}

void LevelMapMediator::StartLevel() {
    // A refusal opens the stamina exchange itself.
    if (!StaminaService::Instance().TryStartGame()) {
        starting_ = false;
        return;
    }
    LevelProgressService& progress = LevelProgressService::Instance();
    progress.SelectLevel(progress.GetLevel());
    Facade::Instance().SendNotification(N::MainMenuMask);
    GlobalState::GameState = std::string(N::GameStartClicked);
    ShowStaminaCost();
}

void LevelMapMediator::OnNodeClicked(int level) {
    const int reached = LevelProgressService::Instance().GetLevel();
    // With level 5 reached, a tap on 7 shows a tip naming level 6, and taps on 5 or below go on to
    // start.
    if (level > reached) {
        Facade::Instance().SendNotification(
            UiNotification::ToastShow,
            BodyArray{
                BodyValue(FormatText(LocalizedTexts::LockedTip, FormatText(LocalizedTexts::BattleLevelTitle,
                                                                           std::to_string(level - 1)))),
                BodyValue(2.0)});
        return;
    }
    // Tested after the lock check, so a locked node still shows its tip while a start is under
    // way.
    if (starting_) return;
    starting_ = true;
    if (!StaminaService::Instance().TryStartGame()) {
        starting_ = false;
        return;
    }
    LevelProgressService::Instance().SelectLevel(level);
    Facade::Instance().SendNotification(N::MainMenuMask);
    Facade::Instance().SendNotification(N::LevelMapNodeClicked);
}

void LevelMapMediator::ShowStaminaCost() {
    const auto start = [this] {
        // TODO: offer a trial gun here (show TryWeaponView instead of starting) once the trial service is
        // reachable from the map.
        starting_ = false;
        // The latch is already released here, so a GameStart listener that asks IsStarting gets
        // false. The handler runs after the notification has been sent.
        Facade::Instance().SendNotification(AppNotification::GameStart);
        if (StartHandler()) StartHandler()();
    };
    LevelMapViewHost* host = Host();
    engine::RectTransform* icon = host != nullptr ? host->costIcon.Get() : nullptr;
    // Without an icon the start still waits 0.5 seconds, the same time as the flight.
    if (icon == nullptr) {
        engine::Timers().Once(0.5f, start);
        return;
    }
    engine::Transform& t = icon->GetTransform();
    TransformUtil::SetParked(icon->GetGameObject(), true);
    engine::Tweens().KillTarget(t);
    // A fixed starting point makes every flight cover the same 50 units, from 75 to 125, wherever
    // the last one stopped.
    t.SetLocalPosition({-39.0f, 75.0f, 0.0f});
    engine::Tweens()
        .LocalMoveTo(t, {-39.0f, 125.0f, 0.0f}, 0.5f)
        .OnComplete([icon = engine::Handle<engine::RectTransform>(icon), start] {
            // Only the icon's reset depends on the icon still existing; start() runs either way,
            // so a destroyed icon can't hold back the battle.
            if (engine::RectTransform* i = icon.Get()) TransformUtil::SetParked(i->GetGameObject(), false);
            start();
        });
}

}  // namespace game
