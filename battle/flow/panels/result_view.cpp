/*
 * Shows the battle's outcome, offers the video rewards and credits the earned gold when the panel
 * closes. A ResultInit notification runs Init, which opens a new round: it clears closed_, works
 * out TotalGold and draws either the win or the loss side. The gold is paid in CloseView or, when
 * a trial gun was earned, in OnTrialGunAdDone. Both set closed_ before anything else, so late ad
 * completions, diamond arrivals and repeated clicks find the round over. Piggy bank, diamond roll
 * and weapon trial are reached through the shared Hooks.
 */
#include "battle/flow/panels/result_view.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/ad_service.h"
#include "battle/flow/panels/panel_widgets.h"
#include "battle/flow/tutorial/tutorial_service.h"
#include "battle/player/service/player_service.h"
#include "core/data/big_number_format.h"
#include "core/data/game_util.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/data/level_reward_service.h"
#include "core/data/localized_texts.h"
#include "core/data/wallet_service.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "core/services/audio_service.h"
#include "core/ui/panel_service.h"
#include "core/ui/ui_extensions.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

namespace game {

using flow_panels::Show;

namespace {

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

// Replaces the first "{0}" only: "Level {0}" with "7" gives "Level 7". A format without the mark
// comes back unchanged. The format is taken by value, so the shared text table keeps its mark.
std::string WithArgument(std::string format, const std::string& argument) {
    const std::size_t at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, argument);
    return format;
}

// ceil(float(unit) x count), the product in single precision: 0.1 x 3 gives 1, not 0.
double RoundedUpGold(double unit, int count) {
    // Storing the product as a float rounds off the tiny excess of values such as 0.1f: times 10
    // it becomes exactly 1, and ceil leaves 1. Held in a double, the same product would stay just
    // above 1 and give 2.
    const float product = static_cast<float>(unit) * static_cast<float>(count);
    return static_cast<double>(std::ceil(product));
}

bool IsVideoLoaded(std::string_view scene) {
    return AdService::Instance().IsLoaded(GlobalState::AdVideoId, std::string(scene));
}

// Changes the width and keeps the height; a missing rectangle is passed over.
void SetWidth(engine::RectTransform* rect, float width) {
    if (rect == nullptr) return;
    rect->SetSizeDelta({width, rect->SizeDelta().y});
}

}  // namespace

void ResultViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    ReadRef(props, "inputMask", inputMask, ctx);
    ReadRef(props, "victoryIcon", victoryIcon, ctx);
    ReadRef(props, "victoryGroup", victoryGroup, ctx);
    ReadRef(props, "defeatMark", defeatMark, ctx);
    ReadRef(props, "trialGroup", trialGroup, ctx);
    ReadRef(props, "weaponName", weaponName, ctx);
    ReadRef(props, "trialVideoButton", trialVideoButton, ctx);
    ReadRef(props, "trialVideoCaption", trialVideoCaption, ctx);
    ReadRef(props, "backGroup", backGroup, ctx);
    ReadRef(props, "backButton", backButton, ctx);
    ReadRef(props, "backCaption", backCaption, ctx);
    ReadRef(props, "declineButton", declineButton, ctx);
    ReadRef(props, "declineCaption", declineCaption, ctx);
    ReadRef(props, "underline", underline, ctx);
    ReadRef(props, "diamondVideoButton", diamondVideoButton, ctx);
    ReadRef(props, "diamondVideoCaption", diamondVideoCaption, ctx);
    ReadRef(props, "piggyButton", piggyButton, ctx);
    ReadRef(props, "piggy", piggy, ctx);
    ReadRef(props, "piggyAnimator", piggyAnimator, ctx);
    ReadRef(props, "piggyTotalText", piggyTotalText, ctx);
    ReadRef(props, "rolledText", rolledText, ctx);
    ReadRef(props, "killCaption", killCaption, ctx);
    ReadRef(props, "killValue", killValue, ctx);
    ReadRef(props, "headshotCaption", headshotCaption, ctx);
    ReadRef(props, "headshotValue", headshotValue, ctx);
    ReadRef(props, "totalCaption", totalCaption, ctx);
    ReadRef(props, "totalValue", totalValue, ctx);
    ReadRef(props, "tipText", tipText, ctx);
    ReadRef(props, "walletText", walletText, ctx);
    ReadRef(props, "walletBackground", walletBackground, ctx);
    ReadRef(props, "unlockText", unlockText, ctx);
}

// Must name the same handles as ReadProperties, or a cloned panel would keep a reference into the
// one it was copied from.
void ResultViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(inputMask);
    map.Remap(victoryIcon);
    map.Remap(victoryGroup);
    map.Remap(defeatMark);
    map.Remap(trialGroup);
    map.Remap(weaponName);
    map.Remap(trialVideoButton);
    map.Remap(trialVideoCaption);
    map.Remap(backGroup);
    map.Remap(backButton);
    map.Remap(backCaption);
    map.Remap(declineButton);
    map.Remap(declineCaption);
    map.Remap(underline);
    map.Remap(diamondVideoButton);
    map.Remap(diamondVideoCaption);
    map.Remap(piggyButton);
    map.Remap(piggy);
    map.Remap(piggyAnimator);
    map.Remap(piggyTotalText);
    map.Remap(rolledText);
    map.Remap(killCaption);
    map.Remap(killValue);
    map.Remap(headshotCaption);
    map.Remap(headshotValue);
    map.Remap(totalCaption);
    map.Remap(totalValue);
    map.Remap(tipText);
    map.Remap(walletText);
    map.Remap(walletBackground);
    map.Remap(unlockText);
}

void RegisterResultViewHost() {
    engine::ComponentRegistry::Instance().Register<ResultViewHost>("ResultViewHost");
}

// One set for all result mediators, made on the first call and kept until the program ends, so
// hooks set once survive the panel being built again. The methods here call them without testing,
// so each hook they use has to stay callable.
ResultPanelHooks& ResultMediator::Hooks() {
    static ResultPanelHooks hooks;
    return hooks;
}

// Null when the view, its root or the host component is missing. The payment code runs regardless;
// only the drawing is skipped.
ResultViewHost* ResultMediator::Host() const {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    engine::GameObject* root = view != nullptr ? view->Root() : nullptr;
    return root != nullptr ? root->GetComponent<ResultViewHost>() : nullptr;
}

// AdVideoLoaded is listened to because a video may finish loading after Init has already greyed
// the buttons out.
std::vector<std::string> ResultMediator::ListNotificationInterests() {
    return {RegistEvent(std::string(UiNotification::ResultInit),
                        [this](INotification& note) {
                            const bool* passed = note.Body().TryGet<bool>();
                            if (passed == nullptr)
                                engine::Log::Warn("result: init without a passed flag; showing a loss");
                            // A body that holds no bool counts as a loss, so the level reward is
                            // not paid on a doubtful message.
                            Init(passed != nullptr && *passed);
                        }),
            RegistEvent(std::string(AppNotification::AdVideoLoaded),
                        [this](INotification&) { RefreshAdState(); })};
}

void ResultMediator::OnRegister() {
    ResultViewHost* host = Host();
    if (host != nullptr) {
        // These captions are the same for a win and a loss, so they are set once here. The decline
        // caption differs and is left to Init.
        SetText(host->diamondVideoCaption, LocalizedTexts::ResultClaimByVideo);
        SetText(host->trialVideoCaption, LocalizedTexts::ResultGunByVideo);
        SetText(host->headshotCaption, LocalizedTexts::ResultHeadshots);
        SetText(host->killCaption, LocalizedTexts::ResultKills);
        SetText(host->backCaption, LocalizedTexts::ResultBack);
        const auto bind = [](const engine::Handle<engine::Button>& button, std::function<void()> action) {
            if (engine::Button* b = button.Get()) b->onClick.AddListener(std::move(action));
        };
        bind(host->diamondVideoButton, [this] { ClickDiamondVideo(); });
        bind(host->trialVideoButton, [this] { ClickTrialVideo(); });
        bind(host->declineButton, [this] { ClickDecline(); });
        bind(host->backButton, [this] { CloseView(); });
        bind(host->closeButton, [this] { CloseView(); });
        bind(host->piggyButton, [this] { ClickPiggyBank(); });
    }
    // Cleared first so that registering again does not double the list. It keeps the table's
    // order, on which GetNextUnlockLevel depends, and stays empty while the player has no data.
    UnlockLevels.clear();
    if (PlayerService::Instance().HasData()) {
        for (const auto& [level, row] : PlayerService::Instance().Loadout().GetLevelUnlockTable())
            UnlockLevels.push_back(level);
    }
}

// Starts a round from scratch, since the same mediator may be shown again. SetGold comes before
// the host test, so the payout is right even when there are no widgets to draw it on.
void ResultMediator::Init(bool passed) {
    closed_ = false;
    DiamondsArrived = 0;
    // A close timer left from an earlier round would shut the new one.
    closeTimer_.Cancel();
    SetGold(passed);
    ResultViewHost* host = Host();
    if (host == nullptr) return;
    Show(host->inputMask.Get(), false);
    Show(host->victoryIcon.Get(), passed);
    Show(host->victoryGroup.Get(), passed);
    Show(host->defeatMark.Get(), !passed);
    // The neutral layout has to be set before the offers below: ShowTrialOffer may turn the trial
    // group on, or swap the decline button for the back group.
    Show(host->trialGroup.Get(), false);
    Show(host->backGroup.Get(), false);
    Show(host->declineButton.Get(), true);
    if (passed) {
        SetText(host->declineCaption, LocalizedTexts::ResultNoThanks);
        ShowPiggyOffer();
        AudioService::Instance().PlaySound("ui_sound_Rp_resultwin");
        if (engine::UiAnimator* animator = host->piggyAnimator.Get())
            animator->SetBool("max", Hooks().isPiggyFull());
    } else {
        SetText(host->declineCaption, LocalizedTexts::ResultRetry);
        ShowTrialOffer();
        AudioService::Instance().PlaySound("ui_sound_Rp_resultfail");
    }
    // Measured after the caption is set, because the win and loss words differ in length and the
    // underline has to fit the one shown.
    if (engine::Text* caption = host->declineCaption.Get())
        SetWidth(host->underline.Get(), TransformUtil::GetTextWidth(*caption, caption->GetText()));
    // TODO: the weapon picture shows the weapon shop's trial render texture once the trial offer has one.
    RefreshWallet(GlobalState::Gold);
    const int level = LevelProgressService::Instance().GetLevel();
    const int unlock = GetNextUnlockLevel(level);
    // With levels from 0 up, unlock is below level only when the search gave -1, that is, when no
    // gun is left to unlock; the line is then blank.
    SetText(host->unlockText, unlock < level
                                  ? std::string()
                                  : WithArgument(LocalizedTexts::ResultGunUnlocked, std::to_string(unlock)));
    RefreshAdState();
}

// A win earns the level reward plus the headshot gold, a loss the gold per kill plus the headshot
// gold. With 2.5 a kill, 3 kills, 0.5 a headshot and 3 headshots, the parts round up to 8 and 2: a
// loss gives 10, and a win with a level reward of 20 gives 22. The sum is only stored and shown
// here; the wallet gets it at the close.
void ResultMediator::SetGold(bool passed) {
    const LevelRewardService& rewards = LevelRewardService::Instance();
    const int kills = PlayerService::Instance().EnemySide().GetKillCount();
    const int heads = Hooks().headKillCount();
    const double killGold = RoundedUpGold(rewards.GetWaveReward(), kills);
    const double headGold = RoundedUpGold(rewards.GetHeadshotBonus(), heads);
    const double levelReward = rewards.GetLevelKillReward();
    TotalGold = passed ? levelReward + headGold : killGold + headGold;
    ResultViewHost* host = Host();
    if (host == nullptr) return;
    SetText(host->killValue, GameUtil::FormatShortNumber(passed ? static_cast<float>(levelReward)
                                                                : static_cast<float>(killGold)));
    SetText(host->headshotValue, GameUtil::FormatShortNumber(static_cast<float>(headGold)));
    SetText(host->totalValue, GameUtil::FormatShortNumber(static_cast<float>(TotalGold)));
    const std::vector<std::string>& tips = LocalizedTexts::ResultPassTips;
    // An empty list has no index to draw, so the tip is then left as it was.
    if (!tips.empty())
        SetText(host->tipText,
                tips[static_cast<std::size_t>(engine::Rng().Range(0, static_cast<int>(tips.size())))]);
}

void ResultMediator::ShowPiggyOffer() {
    ResultViewHost* host = Host();
    if (host == nullptr) return;
    SetText(host->piggyTotalText, std::to_string(Hooks().piggyTotal()));
    SetText(host->rolledText, std::to_string(Hooks().rolledDiamonds()));
}

// An id of 0 or less means no gun to offer, which leaves only the back button. The id is kept in
// TrialGunId because OnTrialGunAdDone starts the trial with it after the video. A gun missing from
// the table is still offered, but the name text is not changed.
void ResultMediator::ShowTrialOffer() {
    TrialGunId = Hooks().pickTrialGun();
    if (TrialGunId <= 0) {
        ShowBackOnly();
        return;
    }
    ResultViewHost* host = Host();
    if (host == nullptr) return;
    if (PlayerService::Instance().HasData()) {
        const auto& guns = PlayerService::Instance().Loadout().GetGunTable();
        if (const auto it = guns.find(TrialGunId); it != guns.end())
            SetText(host->weaponName, it->second.Name);
    }
    // TODO: the three attribute bars and the gun's showcase picture come with the weapon trial's offer.
    Show(host->trialGroup.Get(), true);
}

void ResultMediator::ShowBackOnly() {
    ResultViewHost* host = Host();
    if (host == nullptr) return;
    Show(host->trialGroup.Get(), false);
    Show(host->declineButton.Get(), false);
    Show(host->backGroup.Get(), true);
}

// The text is set before it is measured, and the background follows with 160 more: a text 90 wide
// gets a background of 250. Init passes the gold held before this battle's payment.
void ResultMediator::RefreshWallet(double gold) {
    ResultViewHost* host = Host();
    engine::Text* text = host != nullptr ? host->walletText.Get() : nullptr;
    if (text == nullptr) return;
    text->SetText(BigNumberFormat::Format(gold));
    const float width = TransformUtil::GetTextWidth(*text, text->GetText());
    SetWidth(&engine::RectTransform::Require(text->GetGameObject()), width);
    SetWidth(host->walletBackground.Get(), width + 160.0f);
}

// Takes the first entry at or above the level, which is the nearest one only while the list
// ascends. With unlocks at 3 and 6, level 3 gives 3, level 4 gives 6 and level 7 gives -1.
int ResultMediator::GetNextUnlockLevel(int level) const {
    for (const int unlock : UnlockLevels)
        if (unlock >= level) return unlock;
    return -1;
}

void ResultMediator::ClickDiamondVideo() {
    if (closed_) return;
    // Asked again at the click, since the button's state dates from the last refresh and the video
    // may be gone by now.
    if (!IsVideoLoaded(kDiamondVideoScene)) {
        Facade::Instance().SendNotification(UiNotification::ToastShow,
                                            BodyValue(LocalizedTexts::NoVideoAvailable));
        return;
    }
    AdService::Instance().ShowVideo(GlobalState::AdVideoId, std::string(kDiamondVideoScene),
                                    [this](bool rewarded) { OnDiamondAdDone(rewarded); });
}

void ResultMediator::OnDiamondAdDone(bool rewarded) {
    if (!rewarded || closed_) return;  // a completion after the close pays nothing
    // Read before clearRoll below empties it; the animation needs the count.
    const int rolled = Hooks().rolledDiamonds();
    // Closing first pays the gold and sets closed_, so a second completion can't send the diamonds
    // again.
    CloseView();
    ResultViewHost* host = Host();
    // The diamonds start from the host's place, or from the origin if the host is gone after the
    // close.
    const glm::vec3 at = host != nullptr ? host->GetTransform().Position() : glm::vec3(0.0f);
    Facade::Instance().SendNotification(
        AppNotification::DiamondGainAnim,
        BodyArray{BodyValue(rolled), BodyValue(at), BodyValue("Diamond_Form_battleresult")});
    Hooks().clearRoll();
}

void ResultMediator::ClickTrialVideo() {
    if (closed_) return;
    if (!IsVideoLoaded(kTrialVideoScene)) {
        Facade::Instance().SendNotification(UiNotification::ToastShow,
                                            BodyValue(LocalizedTexts::NoVideoAvailable));
        return;
    }
    AdService::Instance().ShowVideo(GlobalState::AdVideoId, std::string(kTrialVideoScene),
                                    [this](bool rewarded) { OnTrialGunAdDone(rewarded); });
}

// Repeats the payment of CloseView instead of calling it, because the game has to restart with the
// gun (GameRestart) and not go to the main screen (GameMain). ResetTrialWeapon runs before
// startTrial, so it clears the old trial and not the new one.
void ResultMediator::OnTrialGunAdDone(bool rewarded) {
    if (!rewarded || closed_) return;
    closed_ = true;
    PlayerService::Instance().ResetTrialWeapon();
    PanelService::Instance().HidePanel(ResultView::kTypeName);
    const double total = TotalGold;
    // Emptied before AddGold, so that whatever the payment sets off finds no gold left to pay.
    TotalGold = 0.0;
    WalletService::Instance().AddGold(total);
    engine::Log::Info("result: paid {} gold", total);
    Hooks().startTrial(TrialGunId);
    // The replay's showcase makes its own texture; this one would otherwise stay allocated.
    Hooks().releaseTrialTexture();
    Facade::Instance().SendNotification(AppNotification::GameRestart);
    AdService::Instance().RemoveNative();
}

void ResultMediator::ClickDecline() {
    if (closed_) return;
    // After a loss, or with a full piggy bank, there are no diamonds to move and the panel closes
    // at once. The outcome is read from GlobalState::IsPass, not from the flag given to Init, so
    // the two have to agree.
    if (!GlobalState::IsPass || Hooks().isPiggyFull()) {
        CloseView();
        return;
    }
    StartDiamondFill();
}

// Sends the rolled diamonds flying from the video button to the piggy bank; the panel then closes
// from OnDiamondArrived, not from here. The input mask stays up until the next Init takes it down.
void ResultMediator::StartDiamondFill() {
    ResultViewHost* host = Host();
    Show(host != nullptr ? host->inputMask.Get() : nullptr, true);
    DiamondsArrived = 0;
    const int rolled = Hooks().rolledDiamonds();
    if (rolled <= 0) {
        CloseView();  // nothing to fly: close as the last arrival would
        return;
    }
    // A missing widget gives the origin as its end of the flight, so the animation and its
    // arrivals still run.
    const glm::vec3 from = host != nullptr && host->diamondVideoButton.Get() != nullptr
                               ? host->diamondVideoButton.Get()->GetTransform().Position()
                               : glm::vec3(0.0f);
    const glm::vec3 to = host != nullptr && host->piggy.Get() != nullptr
                             ? host->piggy.Get()->GetTransform().Position()
                             : glm::vec3(0.0f);
    Facade::Instance().SendNotification(AppNotification::DiamondResultAnim,
                                        BodyArray{BodyValue(rolled), BodyValue(from), BodyValue(to),
                                                  BodyValue(BodyCallback([this] { OnDiamondArrived(); }))});
}

// Each call stands for one diamond: it adds 1 to the piggy bank and to the count. After the close
// it adds nothing.
void ResultMediator::OnDiamondArrived() {
    if (closed_) return;
    DiamondsArrived += 1;
    Hooks().addPiggyDiamonds(1);
    ResultViewHost* host = Host();
    if (host != nullptr) {
        SetText(host->piggyTotalText, std::to_string(Hooks().piggyTotal()));
        if (engine::UiAnimator* animator = host->piggyAnimator.Get()) animator->SetTrigger("scale");
    }
    // With a roll of 5, the fifth arrival starts the short wait before closing. The IsValid test
    // keeps a further arrival from starting a second timer.
    if (DiamondsArrived >= Hooks().rolledDiamonds() && !closeTimer_.IsValid())
        closeTimer_ = engine::Timers().Once(0.1f, [this] { CloseView(); });
}

void ResultMediator::ClickPiggyBank() {
    // The bank opens from here only when it is full and the tutorial is over; otherwise the click
    // is ignored and the panel stays.
    if (closed_ || !TutorialService::Instance().IsFinished() || !Hooks().isPiggyFull()) return;
    CloseView();
    Hooks().showPiggyBank();
}

// The way out shared by the buttons, the diamond video and the close timer. Setting closed_ at the
// top makes a second call return early, so the gold is paid once even if hiding the panel or a
// notification leads back here.
void ResultMediator::CloseView() {
    if (closed_) return;
    closed_ = true;
    // Lets go of the timer, which may be the very one that made this call.
    closeTimer_ = {};
    PanelService::Instance().HidePanel(ResultView::kTypeName);
    const double total = TotalGold;
    TotalGold = 0.0;
    WalletService::Instance().AddGold(total);
    engine::Log::Info("result: paid {} gold", total);
    Facade::Instance().SendNotification(AppNotification::GameMain);
    AdService::Instance().RemoveNative();
    Hooks().releaseTrialTexture();
}

// Run by Init and again at each AdVideoLoaded. The two videos are asked for by scene, so one
// button can be live while the other is not; which of them is visible is not changed here.
void ResultMediator::RefreshAdState() {
    ResultViewHost* host = Host();
    if (host == nullptr) return;
    const bool loaded = IsVideoLoaded(kDiamondVideoScene);
    if (engine::Button* b = host->diamondVideoButton.Get()) b->SetInteractable(loaded);
    if (engine::Button* b = host->trialVideoButton.Get()) b->SetInteractable(IsVideoLoaded(kTrialVideoScene));
}

}  // namespace game
