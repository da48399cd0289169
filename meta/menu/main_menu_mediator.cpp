/*
 * Runs the main menu: OnRegister wires the buttons and tabs, Init puts the menu into its opening
 * state on each visit, and notifications then keep counters, badges, gold pool, air drop and
 * supply box up to date. OnRegister has to come before Init, because it records SideButtonX, from
 * which Init places the side buttons. Tab toggles arrive in OnTabChanged, which opens and hides
 * the tab panels and switches the music. The supply box is driven by ShowBoxTime and its repeating
 * timer until TimeUp sets BoxTimeOver, the flag that decides what a tap on the box opens.
 */
#include "meta/menu/main_menu_mediator.h"

#include <algorithm>

#include "core/data/big_number_format.h"
#include "core/data/feature_unlock_service.h"
#include "core/data/game_util.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/data/localized_texts.h"
#include "core/data/remote_config_service.h"
#include "core/framework/facade.h"
#include "core/framework/transform_util.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "core/services/audio_service.h"
#include "core/ui/panel_service.h"
#include "core/ui/panel_view.h"
#include "core/ui/panels/overlay/toast_view.h"
#include "core/ui/ui_extensions.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/time/tween.h"
#include "meta/badges/badge_service.h"
#include "meta/common/sprite_refresh.h"
#include "meta/common/text_format.h"
#include "meta/menu/main_menu_view_host.h"
#include "meta/missions/daily_mission_service.h"
#include "meta/popups/popup_queue_service.h"
#include "meta/rewards/air_drop_service.h"
#include "meta/rewards/online_box_service.h"
#include "meta/rewards/online_gold_pool_service.h"
#include "meta/rewards/reward_notifications.h"
#include "meta/stamina/stamina_service.h"

namespace game {

namespace {

namespace M = MainMenuNotification;
namespace U = UiNotification;
constexpr const char* kClick = "ui_sound_Rp_button";

// Accepts null, so callers can pass a handle's Get() straight in, and leaves an object alone that
// is already in the wanted state.
void ShowObject(engine::RectTransform* rect, bool on) {
    if (rect != nullptr && rect->GetGameObject().ActiveSelf() != on) rect->GetGameObject().SetActive(on);
}

// A missing button is skipped, so a layout without one of them still registers the rest.
void BindButton(engine::Button* button, std::function<void()> action) {
    if (button != nullptr) UiExtensions::AddClickWithSound(*button, std::move(action), kClick);
}

// Shows a panel and sends its opening notification.
std::function<void()> Opener(const char* view, std::string_view notification) {
    // The lambda copies the pointer and the string_view, not the characters, so both must outlive
    // the button. The callers here pass string literals and notification constants.
    return [view, notification] { PanelService::Instance().ShowPanelWithBody(view, notification); };
}

}  // namespace

// Looked up on every call instead of being stored, so callers have to test for null each time,
// also in timer callbacks that run long after the panel was opened.
MainMenuViewHost* MainMenuMediator::Host() const {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    engine::GameObject* root = view != nullptr ? view->Root() : nullptr;
    return root != nullptr ? root->GetComponent<MainMenuViewHost>() : nullptr;
}

std::vector<std::string> MainMenuMediator::ListNotificationInterests() {
    return {
        RegistEvent(std::string(M::MainMenuInit), [this](INotification&) { Init(); }),
        RegistEvent(std::string(U::MainMenuRefresh), [this](INotification&) { RefreshCounters(); }),
        RegistEvent(std::string(M::MainMenuMask), [this](INotification&) { EnableMask(); }),
        // The menu opens under the loading screen, before the sprite set has arrived.
        RegistEvent(std::string(AppNotification::ClearLoading),
                    [this](INotification&) {
                        RefreshSprites();
                        // The tab panels have roots of their own, which the pass over the menu's
                        // root does not reach.
                        RefreshTabPanelSprites();
                    }),
        // A tab's panel opened before the sprite set arrived (a tab switched at once) asks again.
        RegistEvent(std::string(AppNotification::LoadSpritesFinish),
                    [this](INotification&) { RefreshTabPanelSprites(); }),
        RegistEvent(std::string(BadgeNotification::BadgeShow),
                    [this](INotification& n) { OnBadge(n.Body().AsInt(), true); }),
        RegistEvent(std::string(BadgeNotification::BadgeHide),
                    [this](INotification& n) { OnBadge(n.Body().AsInt(), false); }),
        RegistEvent(std::string(RewardNotification::MainMenuOnlineState),
                    [this](INotification& n) { OnGoldPoolChanged(n.Body().AsBool()); }),
        RegistEvent(std::string(RewardNotification::MainMenuAirDrop),
                    [this](INotification&) { ShowAirDropFlyBy(); }),
        RegistEvent(std::string(RewardNotification::MainMenuBoxTimer),
                    [this](INotification&) { ShowBoxTime(); }),
        RegistEvent(std::string(RewardNotification::MainMenuBoxClosed),
                    [this](INotification&) { OnBoxClosed(); }),
        // A crate still waiting for its short delay waits through the battle.
        RegistEvent(std::string(AppNotification::GameStart),
                    [](INotification&) { AirDropService::Instance().PauseTimer(); }),
    };
}

void MainMenuMediator::OnRegister() {
    MainMenuViewHost* host = Host();
    if (host == nullptr) return;
    if (auto* b = host->developerButton.Get()) {
        // Added directly instead of through BindButton, so this button gets no click sound.
        b->onClick.AddListener([] { PanelService::Instance().ShowPanel("DebugPanelView"); });
    }
    BindButton(host->signInButton.Get(), Opener("SignInView", U::SignInInit));
    BindButton(host->piggyBankButton.Get(), Opener("PiggyBankView", U::PiggyBankInit));
    BindButton(host->dailyMissionButton.Get(), Opener("DailyMissionView", U::DailyMissionInit));
    BindButton(host->diamondShopButton.Get(), Opener("DiamondShopView", U::DiamondShopInit));
    BindButton(host->staminaPlus.Get(), Opener("StaminaExchangeView", U::StaminaExchangeInit));
    BindButton(host->goldPlus.Get(), Opener("GoldExchangeView", U::GoldExchangeInit));
    BindButton(host->diamondPlus.Get(), Opener("FreeDiamondView", U::FreeDiamondInit));
    BindButton(host->settingsButton.Get(), Opener("SettingsView", U::SettingsInit));
    BindButton(host->boxButton.Get(), [this] { OpenOnlineBox(); });
    BindButton(host->airDropButton.Get(), [this] { OpenAirDrop(); });
    // Also bound without the automatic click sound: CollectGoldPool plays it itself, and only when
    // it opens the claim panel.
    if (auto* b = host->goldPoolCollect.Get()) b->onClick.AddListener([this] { CollectGoldPool(); });

    if (auto* t = host->signInLabel.Get()) t->SetText(LocalizedTexts::SignInTab);
    if (auto* t = host->piggyBankLabel.Get()) t->SetText(LocalizedTexts::PiggyBankTab);
    if (auto* t = host->boxLabel.Get()) t->SetText(LocalizedTexts::SupplyTab);
    if (auto* t = host->dailyMissionLabel.Get()) t->SetText(LocalizedTexts::MissionsTab);
    if (auto* t = host->diamondShopLabel.Get()) t->SetText(LocalizedTexts::ShopTab);
    // Taken from the layout before Init moves the button. Init uses it as the resting x of the
    // mission button and, negated, of the piggy bank button.
    if (auto* b = host->dailyMissionButton.Get()) SideButtonX = b->GetTransform().LocalPosition().x;

    // Stops one short of kTabCount, so the toggle at the last index gets no listener. i is
    // captured by value, which gives each listener its own tab.
    for (int i = 0; i < MainMenuViewHost::kTabCount - 1; ++i) {
        if (engine::Toggle* tab = host->tabs[static_cast<std::size_t>(i)].Get())
            tab->onValueChanged.AddListener(
                [this, i](bool on) { OnTabChanged(static_cast<MainMenuTabKind>(i), on); });
    }
    BindButton(host->sideLockButton.Get(), [this] { ShowLockTip(); });
}

void MainMenuMediator::RefreshSprites() {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    if (!spritesMissing_ || view == nullptr || view->Root() == nullptr) return;
    // The flag stays set until a pass finds no placeholder left; from then on the walk over the
    // whole tree is skipped.
    spritesMissing_ = RefreshPlaceholderSprites(*view->Root()) > 0;
}

void MainMenuMediator::Init() {
    // Has to be set before the MainMenuOnlineState notification further down, because
    // OnGoldPoolChanged ignores everything while the menu is not shown.
    IsShown = true;
    RefreshSprites();
    MainMenuViewHost* host = Host();
    // EnableMask puts the mask up; each return to the menu takes it down again.
    if (host != nullptr) ShowObject(host->mask.Get(), false);
    // The steps in this block run on the first opening only, so later visits don't start a second
    // round timer for the gold pool.
    if (!FirstInitDone) {
        FirstInitDone = true;
        if (host != nullptr && host->developerButton.Get() != nullptr)
            host->developerButton.Get()->GetGameObject().SetActive(GlobalState::IsTestMode);
        PanelService::Instance().ShowPanel(ToastView::kTypeName);
        OnlineGoldPoolService::Instance().StartRoundTimer();
    }
    PanelService::Instance().ShowPanelWithBody("LevelMapView", U::LevelMapInit);
    RefreshCounters();
    // Each visit begins without the crate; ShowAirDropFlyBy switches the button on again when its
    // notification arrives.
    if (host != nullptr && host->airDropButton.Get() != nullptr)
        host->airDropButton.Get()->GetGameObject().SetActive(false);
    AirDropService::Instance().StartTimer();
    PopupQueueService::Instance().ShowNextDelayed();

    // Replaces a tip timer still pending from an earlier Init, so the tips show once. OnClose
    // cancels it too, so leaving within a second shows none.
    missionTipTimer_.Cancel();
    missionTipTimer_ =
        engine::Timers().Once(1.0f, [] { DailyMissionService::Instance().ShowFinishedTips(); });

    if (host != nullptr) {
        const FeatureUnlockService& unlocks = FeatureUnlockService::Instance();
        if (auto* b = host->dailyMissionButton.Get()) {
            engine::Transform& t = b->GetTransform();
            // An open feature slides its button to the recorded x, and a locked one is placed 200
            // units further out. With SideButtonX at 300, the mission button goes to 300 or 500,
            // and the piggy bank button below mirrors that with -300 or -500.
            if (unlocks.IsMissionOpen()) {
                // An earlier slide on the same button has to end first, or two tweens would write
                // its position at once.
                engine::Tweens().KillTarget(t);
                const glm::vec3 p = t.LocalPosition();
                engine::Tweens().LocalMoveTo(t, {SideButtonX, p.y, p.z}, 0.3f).SetEase(engine::Ease::Linear);
            } else {
                TransformUtil::SetLocalX(t, SideButtonX + 200.0f);
            }
        }
        if (auto* b = host->piggyBankButton.Get()) {
            engine::Transform& t = b->GetTransform();
            if (unlocks.IsPiggyBankOpen()) {
                engine::Tweens().KillTarget(t);
                const glm::vec3 p = t.LocalPosition();
                engine::Tweens().LocalMoveTo(t, {-SideButtonX, p.y, p.z}, 0.3f).SetEase(engine::Ease::Linear);
            } else {
                TransformUtil::SetLocalX(t, -200.0f - SideButtonX);
            }
        }
        // Idle comes first, as ShowBoxTime may replace it with counting or ready; set afterwards,
        // it would wipe out that state.
        SetBoxState(kBoxIdle);
        if (OnlineBoxService::Instance().GetBoxes().empty()) {
            ShowObject(host->boxGroup.Get(), false);
        } else {
            ShowBoxTime();
        }
        ShowObject(host->goldPool.Get(), true);
        // Reaches OnGoldPoolChanged through this mediator's own registration, so opening the menu
        // and a later change of the pool update the widgets by the same path.
        Facade::Instance().SendNotification(RewardNotification::MainMenuOnlineState,
                                            BodyValue(OnlineGoldPoolService::Instance().IsFull()));

        // Indexed by tab, so the order has to match the tabs array, and there must be at least
        // kTabCount entries. Raising kTabCount without adding a label here would read past the
        // end.
        const std::string* labels[] = {&LocalizedTexts::ShopTab,   &LocalizedTexts::WeaponsTab,
                                       &LocalizedTexts::BattleTab, &LocalizedTexts::TalentTab,
                                       &LocalizedTexts::SkinTab,   &LocalizedTexts::SideModeName};
        for (int i = 0; i < MainMenuViewHost::kTabCount; ++i) {
            if (auto* t = host->tabLabels[static_cast<std::size_t>(i)].Get()) t->SetText(*labels[i]);
            if (auto* d = host->tabDots[static_cast<std::size_t>(i)].Get())
                TransformUtil::SetParked(d->GetGameObject(), false);
        }
        // Has to come before RefreshTabs, which reads each toggle's IsOn to decide which label is
        // enabled.
        if (auto* battle = host->tabs[static_cast<std::size_t>(MainMenuTabKind::Battle)].Get())
            battle->SetIsOn(true, false);
    }
    RefreshTabs();
}

// Ends what belongs to a visible menu. The box timer is not touched, which is why ShowBoxTime
// checks for one that is still running.
void MainMenuMediator::OnClose() {
    missionTipTimer_.Cancel();
    IsShown = false;
}

void MainMenuMediator::RefreshCounters() {
    MainMenuViewHost* host = Host();
    if (host == nullptr) return;
    const StaminaService& stamina = StaminaService::Instance();
    const int now = stamina.GetStamina();
    const int full = stamina.GetDefaultStamina();
    if (auto* t = host->staminaText.Get()) t->SetText(std::to_string(now) + "/" + std::to_string(full));
    // 15 of 20 fills 0.75. Stamina above the default, such as 30 of 20, is held at 1 while the
    // text still reads 30/20, and a default of zero gives an empty bar instead of a division by
    // zero.
    if (auto* f = host->staminaFill.Get())
        f->SetFillAmount(full > 0 ? std::clamp(static_cast<float>(now) / static_cast<float>(full), 0.0f, 1.0f)
                                  : 0.0f);
    if (auto* t = host->goldText.Get()) t->SetText(BigNumberFormat::Format(GlobalState::Gold));
    if (auto* t = host->diamondText.Get()) t->SetText(BigNumberFormat::Format(GlobalState::Diamonds));
}

void MainMenuMediator::EnableMask() {
    if (MainMenuViewHost* host = Host()) ShowObject(host->mask.Get(), true);
}

// Translates a badge kind into the dot that shows it: three kinds sit on tabs, two on side
// buttons. A kind without a case leaves dot null and is ignored, as is a dot missing from the
// layout.
void MainMenuMediator::OnBadge(int kind, bool shown) {
    MainMenuViewHost* host = Host();
    if (host == nullptr) return;
    engine::RectTransform* dot = nullptr;
    switch (static_cast<BadgeKind>(kind)) {
        case BadgeKind::WeaponShop:
            dot = host->tabDots[static_cast<std::size_t>(MainMenuTabKind::Weapons)].Get();
            break;
        case BadgeKind::DailyMission:
            dot = host->dailyMissionDot.Get();
            break;
        case BadgeKind::SignIn:
            dot = host->signInDot.Get();
            break;
        case BadgeKind::Attribute:
            dot = host->tabDots[static_cast<std::size_t>(MainMenuTabKind::Talents)].Get();
            break;
        case BadgeKind::SkinShop:
            dot = host->tabDots[static_cast<std::size_t>(MainMenuTabKind::Skins)].Get();
            break;
    }
    if (dot == nullptr) return;
    // A dot already in the state asked for is left alone.
    if (TransformUtil::IsParked(dot->GetGameObject()) == !shown) return;
    TransformUtil::SetParked(dot->GetGameObject(), shown);
}

void MainMenuMediator::ShowMiddleArea(bool on) {
    MainMenuViewHost* host = Host();
    if (host != nullptr) ShowObject(host->middleArea.Get(), on);
}

// Runs for a toggle going off as well as for one going on, so a switch between tabs can call it
// once for each. Layout work comes first and works without a host; the switch then handles the
// panels.
void MainMenuMediator::OnTabChanged(MainMenuTabKind tab, bool on) {
    MainMenuViewHost* host = Host();
    const int index = static_cast<int>(tab);
    if (host != nullptr) {
        for (int i = 0; i < MainMenuViewHost::kTabCount; ++i) {
            auto* t = host->tabs[static_cast<std::size_t>(i)].Get();
            auto* label = host->tabLabels[static_cast<std::size_t>(i)].Get();
            // Only the label of the tab that changed is updated here; the other labels follow from
            // their own toggle events or from RefreshTabs.
            if (i == index && label != nullptr && t != nullptr) label->SetEnabled(t->IsOn());
            if (i == index) continue;
            // Icons move away from the tab that changed. For index 2, icons 0 and 1 shift by
            // -kTabIconShift and those from 3 up by +kTabIconShift, while its own icon stays where
            // it was.
            if (auto* icon = host->tabIcons[static_cast<std::size_t>(i)].Get())
                TransformUtil::SetLocalX(icon->GetTransform(), i < index ? -kTabIconShift : kTabIconShift);
        }
    }
    PanelService& panels = PanelService::Instance();
    AudioService& audio = AudioService::Instance();
    switch (tab) {
        case MainMenuTabKind::Shop:
            if (on) {
                panels.ShowPanelWithBody("DiamondShopView", U::DiamondShopInit);
                // The middle area is hidden here because this case returns before the shared steps
                // at the end; those hide DiamondShopView and would close the panel just opened.
                ShowObject(host != nullptr ? host->middleArea.Get() : nullptr, false);
            } else {
                panels.HidePanel("DiamondShopView");
            }
            return;
        case MainMenuTabKind::Weapons:
            // Going off returns at once, as in the other panel tabs: the shared steps below would
            // hide the middle area, which belongs to whichever tab is being switched on.
            if (!on) return panels.HidePanel("WeaponShopView");
            panels.ShowPanelWithBody("WeaponShopView", U::WeaponShopInit);
            break;
        case MainMenuTabKind::Battle:
            // The music is paused before Music changes, and PlayBgm below starts the chosen track
            // for both branches.
            audio.PauseBgm();
            if (on) {
                panels.ShowPanelWithBody("LevelMapView", U::LevelMapInit);
                ShowMiddleArea(true);
                GlobalState::GameMode = GameModeKind::Campaign;
                AudioService::Instance().PlayNamedOnce(kClick);
                Music = kBattleMusic;
            } else {
                panels.HidePanel("LevelMapView");
                ShowMiddleArea(false);
                panels.HidePanel("DiamondShopView");
                Music = kShopMusic;
            }
            audio.PlayBgm(Music);
            return;
        case MainMenuTabKind::Talents:
            // This panel is closed by a notification, where the weapon and skin tabs call
            // HidePanel directly.
            if (!on) return Facade::Instance().SendNotification(M::AttributeUpgradeClose);
            panels.ShowPanelWithBody("AttributeUpgradeView", U::AttributeUpgradeInit);
            break;
        case MainMenuTabKind::Skins:
            // TODO: turning the skin tab off also destroys the skin shop's showcase camera, once it exists.
            if (!on) return panels.HidePanel("SkinShopView");
            panels.ShowPanelWithBody("SkinShopView", U::SkinShopInit);
            break;
        case MainMenuTabKind::SideMode:
            return;
    }
    // Reached only when Weapons, Talents or Skins goes on; every other case has returned by now.
    // These tabs cover the middle of the menu, so the campaign area and a shop panel left open
    // both have to go.
    ShowMiddleArea(false);
    panels.HidePanel("DiamondShopView");
    AudioService::Instance().PlayNamedOnce(kClick);
}

void MainMenuMediator::RefreshTabs() {
    MainMenuViewHost* host = Host();
    if (host == nullptr) return;
    // Brings all labels in line with their toggles, as OnTabChanged only ever updates one.
    for (int i = 0; i < MainMenuViewHost::kTabCount; ++i) {
        auto* t = host->tabs[static_cast<std::size_t>(i)].Get();
        if (auto* label = host->tabLabels[static_cast<std::size_t>(i)].Get();
            label != nullptr && t != nullptr)
            label->SetEnabled(t->IsOn());
    }
    const int openLevel = RemoteConfigService::Instance().GetReviewModeOpenLevel();
    const int reached = LevelProgressService::Instance().GetLevel();
    // TODO: the unlock animation when the battle just won opened the side mode (never, while it opens at
    // 999).
    if (auto* side = host->tabs[static_cast<std::size_t>(MainMenuTabKind::SideMode)].Get())
        side->SetInteractable(openLevel < reached);
    // Exact opposite of the interactable test above, so the tab is either usable or covered by the
    // lock. The open level itself still counts as locked: with 10 configured, a player at 10 sees
    // the lock and one at 11 does not.
    ShowObject(host->sideLock.Get(), openLevel >= reached);
    if (auto* t = host->sideLockText.Get())
        t->SetText(FormatText(LocalizedTexts::LockedItem, std::to_string(openLevel)));
}

void MainMenuMediator::OnGoldPoolChanged(bool full) {
    MainMenuViewHost* host = Host();
    // The pool can report changes while the menu is closed; Init sends the current state again on
    // the next visit, so nothing is lost by returning here.
    if (!IsShown || host == nullptr) return;
    const OnlineGoldPoolService& pool = OnlineGoldPoolService::Instance();
    if (auto* fill = host->goldPoolFill.Get()) fill->SetFillAmount(pool.GetProgress());
    if (auto* t = host->goldPoolAmount.Get())
        t->SetText(GameUtil::FormatShortNumber(static_cast<float>(pool.GetPoolGold())));
    // Fill and amount are updated for a full pool too, but no new marker run begins.
    if (full) return;
    if (auto* marker = host->goldPoolMarker.Get()) {
        engine::Transform& t = marker->GetTransform();
        engine::Tweens().KillTarget(t);
        const glm::vec3 p = t.LocalPosition();
        // The marker restarts at the bottom and climbs evenly for kRoundSeconds, so its height
        // shows how much of the run has passed: halfway through, it is at y 0.
        t.SetLocalPosition({p.x, -MarkerTravel, p.z});
        engine::Tweens()
            .LocalMoveTo(t, {p.x, MarkerTravel, p.z}, OnlineGoldPoolService::kRoundSeconds)
            .SetEase(engine::Ease::Linear);
    }
}

void MainMenuMediator::CollectGoldPool() {
    OnlineGoldPoolService& pool = OnlineGoldPoolService::Instance();
    // An empty pool ignores the tap altogether, with neither sound nor panel.
    if (pool.GetPoolGold() <= 0) return;
    MainMenuViewHost* host = Host();
    if (pool.NeedsClaimPanel()) {
        AudioService::Instance().PlaySound(kClick);
        PanelService::Instance().ShowPanelWithBody("OnlineGoldPoolView", U::OnlineGoldPoolInit);
        return;
    }
    // The service reads the gold in the same call that empties the pool, so the flight carries it.
    const glm::vec3 at = host != nullptr && host->goldPoolCollect.Get() != nullptr
                             ? host->goldPoolCollect.Get()->GetTransform().Position()
                             : glm::vec3(0.0f);
    // The position is that of the collect button, or the origin when the layout has none; the
    // claim goes through in both cases.
    pool.Claim(1, at, false);
}

// Flies the crate button across the menu. With a half width of 500 it starts at -800, reaches 400
// in 12 seconds, goes to -400 and back in 10 seconds each way, then leaves to -800 in 12 more: 44
// seconds in all.
void MainMenuMediator::ShowAirDropFlyBy() {
    MainMenuViewHost* host = Host();
    engine::Button* button = host != nullptr ? host->airDropButton.Get() : nullptr;
    if (button == nullptr) return;
    const float w = PanelService::Instance().GetHalfScreenWidth();
    engine::Transform& t = button->GetTransform();
    engine::Tweens().KillTarget(t);
    button->GetGameObject().SetActive(true);
    const glm::vec3 p = t.LocalPosition();
    t.SetLocalPosition({-300.0f - w, p.y, p.z});
    engine::Sequence flight = engine::Tweens().CreateSequence();
    flight.Append(
        engine::Tweens().LocalMoveTo(t, {w - 100.0f, p.y, p.z}, 12.0f).SetEase(engine::Ease::Linear));
    // Two yoyo loops make one trip there and back, so this step ends at w - 100, where the last
    // leg begins.
    flight.Append(engine::Tweens()
                      .LocalMoveTo(t, {100.0f - w, p.y, p.z}, 10.0f)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(2, engine::LoopKind::Yoyo));
    flight.Append(
        engine::Tweens().LocalMoveTo(t, {-300.0f - w, p.y, p.z}, 12.0f).SetEase(engine::Ease::Linear));
    // The flight is long enough for the panel to be destroyed meanwhile, so the callback holds a
    // handle and checks it.
    flight.AppendCallback([h = engine::Handle<engine::Button>(button)] {
        if (engine::Button* b = h.Get()) b->GetGameObject().SetActive(false);
    });
}

void MainMenuMediator::OpenAirDrop() {
    MainMenuViewHost* host = Host();
    if (host != nullptr && host->airDropButton.Get() != nullptr) {
        // The flight is stopped before the button is hidden, so the crate doesn't travel on after
        // it was opened.
        engine::Tweens().KillTarget(host->airDropButton.Get()->GetTransform());
        host->airDropButton.Get()->GetGameObject().SetActive(false);
    }
    PanelService::Instance().ShowPanelWithBody("AirDropView", U::AirDropInit);
    AirDropService::Instance().CancelTimer();
}

// Shows the supply box in its current state, from Init or on MainMenuBoxTimer. Countdown and badge
// are switched off first, and only the counting branch brings them back; a box whose time has run
// out goes to TimeUp instead.
void MainMenuMediator::ShowBoxTime() {
    MainMenuViewHost* host = Host();
    if (host == nullptr) return;
    if (auto* t = host->boxCountdown.Get()) t->GetGameObject().SetActive(false);
    ShowObject(host->boxVideoBadge.Get(), false);
    ShowObject(host->boxGroup.Get(), true);
    if (auto* b = host->boxButton.Get()) {
        engine::Transform& t = b->GetTransform();
        engine::Tweens().KillTarget(t);
        // Starts the pop from nothing: up to 1.3, then back to 1.0, in 0.2 seconds. The kill
        // before it keeps a repeated call from running two pops on the same transform.
        t.SetLocalScale(glm::vec3(0.0f));
        engine::Sequence pop = engine::Tweens().CreateSequence();
        pop.Append(engine::Tweens().ScaleTo(t, glm::vec3(1.3f), 0.1f));
        pop.Append(engine::Tweens().ScaleTo(t, glm::vec3(1.0f), 0.1f));
    }
    BoxTimeOver = false;
    OnlineBoxService& boxes = OnlineBoxService::Instance();
    // The service is ticked before its remaining time is read, here as well as in the repeating
    // timer.
    boxes.Tick();
    if (boxes.GetBoxes().empty()) return;
    // Only the front box is looked at; any others wait behind it.
    if (boxes.GetBoxes().front().remainingSeconds <= 0) {
        TimeUp();
        return;
    }
    // Counting down: the badge tells that a video opens the box before its time.
    ShowObject(host->boxVideoBadge.Get(), true);
    SetBoxState(kBoxCounting);
    // Shared by the first display and the timer. It looks up host and boxes again each time, since
    // either may be gone when a later second fires.
    auto writeTime = [this] {
        MainMenuViewHost* h = Host();
        const auto& held = OnlineBoxService::Instance().GetBoxes();
        if (h == nullptr || held.empty()) return;
        if (auto* t = h->boxCountdown.Get()) {
            t->GetGameObject().SetActive(true);
            t->SetText(GameUtil::FormatMinSec(held.front().remainingSeconds));
        }
    };
    writeTime();
    // A countdown already running is kept. The call has then only refreshed the display, and no
    // second timer ticks the service.
    if (boxTimer_.IsValid() && !boxTimer_.IsDone()) return;
    boxTimer_ = engine::Timers().Repeat(1.0f, [this, writeTime] {
        OnlineBoxService& held = OnlineBoxService::Instance();
        held.Tick();
        writeTime();
        // Comes after writeTime on purpose: that call switches the countdown text on, and TimeUp
        // has to be the last to switch it off.
        if (held.GetBoxes().empty() || held.GetBoxes().front().remainingSeconds <= 0) {
            TimeUp();
            boxTimer_.Cancel();
            // The empty timer lets the check in ShowBoxTime start a fresh countdown for the next
            // box.
            boxTimer_ = engine::Timer{};
        }
    });
}

void MainMenuMediator::TimeUp() {
    // Set before the host check, so the box counts as ready even when there are no widgets to
    // update.
    BoxTimeOver = true;
    MainMenuViewHost* host = Host();
    if (host == nullptr) return;
    if (host->boxCountdown.Get() != nullptr) host->boxCountdown.Get()->GetGameObject().SetActive(false);
    SetBoxState(kBoxReady);
    ShowObject(host->boxVideoBadge.Get(), false);
}

void MainMenuMediator::SetBoxState(int state) {
    MainMenuViewHost* host = Host();
    engine::UiAnimator* animator = host != nullptr ? host->boxAnimator.Get() : nullptr;
    // The animator parameter is written only when it differs, so repeated calls with the same
    // state leave the animator alone.
    if (animator != nullptr && animator->GetInteger("state") != state) animator->SetInteger("state", state);
}

// Unlike RefreshSprites, this keeps no flag and walks the panels on every call, because a tab
// panel may have been opened since the last pass. Panels not found, or without a root, are
// skipped.
void MainMenuMediator::RefreshTabPanelSprites() {
    const PanelService& panels = PanelService::Instance();
    for (const char* name : {"DiamondShopView", "WeaponShopView", "AttributeUpgradeView", "SkinShopView"}) {
        PanelView* view = panels.FindView(name);
        if (engine::GameObject* root = view != nullptr ? view->Root() : nullptr)
            RefreshPlaceholderSprites(*root);
    }
}

// Returns the box to its starting point: no timer, no group on screen and no expired time, so the
// next box isn't taken for a finished one.
void MainMenuMediator::OnBoxClosed() {
    boxTimer_.Cancel();
    boxTimer_ = engine::Timer{};
    if (MainMenuViewHost* host = Host()) ShowObject(host->boxGroup.Get(), false);
    BoxTimeOver = false;
}

// A tap has three outcomes: nothing without a box, the claim panel once the time is over, and
// otherwise OnlineBoxView while the box is still counting.
void MainMenuMediator::OpenOnlineBox() {
    if (OnlineBoxService::Instance().GetBoxes().empty()) return;
    if (BoxTimeOver) {
        if (MainMenuViewHost* host = Host()) ShowObject(host->boxGroup.Get(), false);
        boxTimer_.Cancel();
        PanelService::Instance().ShowPanelWithBody("BoxRewardClaimView", U::BoxRewardClaimInit,
                                                   BodyArray{BodyValue(false), BodyValue(0)});
        // Cleared after use, so one expiry opens the claim panel once; TimeUp has to set it again.
        BoxTimeOver = false;
        return;
    }
    PanelService::Instance().ShowPanelWithBody("OnlineBoxView", U::OnlineBoxInit, BodyValue(1));
}

// Names the open level itself, in line with RefreshTabs: with 10 configured the tip names level
// 10, and the tab unlocks when the reached level is 11.
void MainMenuMediator::ShowLockTip() {
    const int openLevel = RemoteConfigService::Instance().GetReviewModeOpenLevel();
    Facade::Instance().SendNotification(
        U::ToastShow,
        BodyArray{BodyValue(FormatText(LocalizedTexts::LockedTip, FormatText(LocalizedTexts::BattleLevelTitle,
                                                                             std::to_string(openLevel)))),
                  BodyValue(2.0)});
}

}  // namespace game
