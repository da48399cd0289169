/*
 * Drives the talent panel: it fills the rows and the button, turns a click into an upgrade request
 * and plays the roll that reveals the result. The service decides and saves the upgrade before any
 * animation starts, so the wheel, the running highlight and the pop-up only present a finished
 * outcome. Control runs from ClickUpgrade or OnVideoDone through StartRoll and EndRoulette to
 * CloseResultPopup, with canUpgrade_ blocking new requests in between. HandleInit must have
 * created the items first, since the click and refresh paths return early without them.
 */
#include "progression/talents/attribute_upgrade_views.h"

#include <fmt/format.h>

#include "battle/flow/tutorial/tutorial_service.h"
#include "battle/player/data/player_data.h"
#include "core/data/global_state.h"
#include "core/data/localized_texts.h"
#include "core/framework/facade.h"
#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_service.h"
#include "core/ui/ui_extensions.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "progression/talents/talent_roulette.h"

namespace game {

namespace {

// One set shared by all mediator instances, created on first use. Its functions are empty until
// SetHooks, so callers test each one before calling it.
AttributeUpgradePanelHooks& Hooks() {
    static AttributeUpgradePanelHooks hooks;
    return hooks;
}

ModeTabSwitch& ModeTab() {
    static ModeTabSwitch modeTab;
    return modeTab;
}

// A handle that resolves to nothing is skipped, so a layout lacking a widget does not stop the
// rest of a refresh. SetText follows the same rule.
template <class T>
void Show(const engine::Handle<T>& handle, bool on) {
    if (T* c = handle.Get()) c->GetGameObject().SetActive(on);
}

void SetText(const engine::Handle<engine::Text>& handle, std::string text) {
    if (engine::Text* t = handle.Get()) t->SetText(std::move(text));
}

const std::string& TalentName(AttributeKind kind) {
    switch (kind) {
        case AttributeKind::Attack:
            return LocalizedTexts::AttributeAttack;
        case AttributeKind::Health:
            return LocalizedTexts::AttributeHealth;
        case AttributeKind::Crit:
            return LocalizedTexts::AttributeCrit;
        case AttributeKind::CoinBonus:
            return LocalizedTexts::AttributeCoinBonus;
        case AttributeKind::Shield:
            return LocalizedTexts::AttributeShield;
    }
    // Reached only by a value outside the enum, since the switch returns for each of its five
    // kinds.
    return LocalizedTexts::AttributeAttack;
}

// "{0}" and "{1}" of a language-table format.
std::string FormatTwo(std::string text, const std::string& a, const std::string& b) {
    // Replaces the first occurrence of each placeholder, wherever the translation puts it: "{1}:
    // {0}" with "Crit" and "7" gives "7: Crit". A missing placeholder is skipped.
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, a);
    if (const std::size_t at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, b);
    return text;
}

}  // namespace

void AttributeUpgradeMediator::SetHooks(AttributeUpgradePanelHooks hooks) {
    Hooks() = std::move(hooks);
}

void AttributeUpgradeMediator::SetModeTabSwitch(ModeTabSwitch modeTab) {
    ModeTab() = std::move(modeTab);
}

// Sends the lesson number as the body of the tutorial panel's init notification, then switches the
// mode tab if a switch was installed.
void AttributeUpgradeMediator::OpenTutorialLesson(int lesson, bool modeTabOn) {
    PanelService::Instance().ShowPanelWithBody("TutorialView", UiNotification::TutorialInit, lesson);
    if (ModeTab()) ModeTab()(modeTabOn);
}

// Looked up afresh on each call instead of being cached, so timers and late callbacks see the
// current view. Null when there is no panel view, no root or no such component, and callers have
// to check.
AttributeUpgradeViewHost* AttributeUpgradeMediator::Host() const {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    engine::GameObject* root = view != nullptr ? view->Root() : nullptr;
    return root != nullptr ? root->GetComponent<AttributeUpgradeViewHost>() : nullptr;
}

PlayerData* AttributeUpgradeMediator::Player() const {
    return Hooks().player ? Hooks().player() : nullptr;
}

std::vector<std::string> AttributeUpgradeMediator::ListNotificationInterests() {
    return {
        RegistEvent(std::string(UiNotification::AttributeUpgradeInit),
                    [this](INotification&) { HandleInit(); }),
        RegistEvent(std::string(AttributeUpgradeNotification::TutorialUpgrade),
                    [this](INotification&) { ClickUpgrade(); }),
        RegistEvent(std::string(UiNotification::MainMenuRefresh),
                    [this](INotification&) { RefreshUpgradeButton(); }),
        RegistEvent(std::string(AttributeUpgradeNotification::Close),
                    [this](INotification&) { HandleClose(); }),
    };
}

// Sets the texts that don't depend on the player and attaches the click handlers; everything tied
// to levels or gold waits for HandleInit.
void AttributeUpgradeMediator::OnRegister() {
    AttributeUpgradeViewHost* host = Host();
    if (host == nullptr) return;
    SetText(host->headline, LocalizedTexts::AttributeUpgradeTitle);
    SetText(host->title, LocalizedTexts::AttributeUpgradeTitle);
    SetText(host->skipCaption, LocalizedTexts::AttributeRollSkip);
    SetText(host->allMaxText, LocalizedTexts::AttributeMaxLevel);
    SetText(host->buttonCaption, LocalizedTexts::AttributeUpgrade);
    Show(host->allMaxBox, false);
    if (engine::Button* b = host->upgradeButton.Get())
        UiExtensions::AddClickWithSound(
            *b, [this] { ClickUpgrade(); }, "ui_sound_Rp_button");
    if (engine::Button* b = host->resultPopup.Get()) b->onClick.AddListener([this] { CloseResultPopup(); });
    // Tapping the rolling overlay skips the animation. Nothing is lost by that, as the upgrade was
    // saved before the roll began.
    if (engine::Button* b = host->roulette.Get()) b->onClick.AddListener([this] { EndRoulette(); });
}

void AttributeUpgradeMediator::HandleInit() {
    PlayerData* player = Player();
    if (player == nullptr) {
        engine::Log::Warn("talents: the panel opened without player data; nothing to show");
        return;
    }
    // Has to precede RefreshItems, which returns early while the first item is null.
    items_ = MakeAttributeItems(player);
    RefreshItems();
    RefreshUpgradeButton();
    // Clears whatever an earlier showing left behind and sets canUpgrade_, without which
    // ClickUpgrade would ignore every tap.
    Reset();
    TalentRoulette::Instance().Load([this] { ShowRouletteTexture(); });
    // The talent tab of the guided play has been tapped: now the overlay points at the upgrade button.
    TutorialService& tutorial = TutorialService::Instance();
    if (tutorial.GetStep() == TutorialStep::TalentLesson) {
        // The step moves on before the lesson opens, so opening the panel again finds
        // TalentUpgrade and does not repeat this branch.
        tutorial.SetStep(TutorialStep::TalentUpgrade);
        OpenTutorialLesson(TutorialStep::TalentUpgrade, false);
    }
}

// Runs both when the roulette reports that it has loaded and at the start of each roll, so the
// image is given the texture current at that moment.
void AttributeUpgradeMediator::ShowRouletteTexture() {
    AttributeUpgradeViewHost* host = Host();
    if (host == nullptr || host->rouletteImage.Get() == nullptr) return;
    host->rouletteImage.Get()->SetTexture(TalentRoulette::Instance().Texture());
}

void AttributeUpgradeMediator::RefreshItems() {
    AttributeUpgradeViewHost* host = Host();
    // Checking the first item is enough, because MakeAttributeItems delivers all five together.
    if (host == nullptr || items_[0] == nullptr) return;
    const engine::Handle<engine::Text> names[] = {host->itemName0, host->itemName1, host->itemName2,
                                                  host->itemName3, host->itemName4};
    const engine::Handle<engine::Text> levels[] = {host->itemLevel0, host->itemLevel1, host->itemLevel2,
                                                   host->itemLevel3, host->itemLevel4};
    const engine::Handle<engine::Text> values[] = {host->itemValue0, host->itemValue1, host->itemValue2,
                                                   host->itemValue3, host->itemValue4};
    for (int i = 0; i < kAttributeKindCount; ++i) {
        const AttributeItem& item = *items_[i];
        SetText(names[i], TalentName(item.GetAttributeId()));
        SetText(levels[i], item.IsMaxLevel() ? LocalizedTexts::AttributeMaxLevel : item.GetLevelText());
        // A level without a value row shows an empty text.
        SetText(values[i], item.GetCurrentValueText().value_or(""));
    }
}

// Also run on MainMenuRefresh, so the button follows changes made outside the panel. With all
// talents at maximum, the max box replaces both button and fee.
void AttributeUpgradeMediator::RefreshUpgradeButton() {
    AttributeUpgradeViewHost* host = Host();
    PlayerData* player = Player();
    if (host == nullptr || player == nullptr) return;
    if (AttributeUpgradeService::AreAllMaxed(*player)) {
        Show(host->allMaxBox, true);
        Show(host->upgradeButton, false);
        Show(host->feeText, false);
        return;
    }
    Show(host->allMaxBox, false);
    Show(host->upgradeButton, true);
    Show(host->feeText, true);
    const int cost = AttributeUpgradeService::GetUpgradeCost(*player);
    // Gold is preferred whenever it suffices, even with a free video left. At cost 500, 600 gold
    // shows "500"; 300 gold with the free video shows "0" and the video icon; 300 gold without it
    // shows "500" in red on a disabled button.
    const bool byGold =
        GlobalState::Gold >= cost || !AttributeUpgradeService::Instance().FreeAdUpgradeAllowed();
    const bool affordable = GlobalState::Gold >= cost || !byGold;
    SetText(host->feeText, byGold ? std::to_string(cost) : "0");
    Show(host->feeIcon, byGold);
    Show(host->videoIcon, !byGold);
    if (engine::Text* caption = host->buttonCaption.Get())
        caption->SetColor(affordable ? glm::vec4(1.0f) : glm::vec4(1.0f, 0.35f, 0.35f, 1.0f));
    if (engine::Button* b = host->upgradeButton.Get()) b->SetInteractable(affordable);
}

void AttributeUpgradeMediator::ClickUpgrade() {
    PlayerData* player = Player();
    // canUpgrade_ stays false from the start of a roll until the result pop-up closes, so repeated
    // taps can't pay twice during one presentation.
    if (!canUpgrade_ || player == nullptr || items_[0] == nullptr) return;
    AttributeUpgradeService& service = AttributeUpgradeService::Instance();
    const int cost = AttributeUpgradeService::GetUpgradeCost(*player);
    // The lower bound excludes the -1 that stands for a missing row, which any gold balance would
    // otherwise cover.
    if (cost >= 0 && GlobalState::Gold >= cost) {
        // The old and new value texts are read from the roll the service made, before and after it.
        std::array<std::string, kAttributeKindCount> before;
        // The talent is not known until the service has rolled, so all five values are noted first
        // and the raised one is picked afterwards.
        for (int i = 0; i < kAttributeKindCount; ++i)
            before[i] = items_[i]->GetCurrentValueText().value_or("");
        const TalentUpgrade upgrade = service.UpgradeWithGold(*player, engine::Rng());
        if (upgrade.result == TalentUpgradeResult::Upgraded && upgrade.raised) {
            const int i = static_cast<int>(*upgrade.raised);
            StartRoll(upgrade, before[i], items_[i]->GetCurrentValueText().value_or(""));
        }
        return;
    }
    if (service.FreeAdUpgradeAllowed()) {
        // Both hooks must be set before videoLoaded is asked. If any of this fails, a toast
        // appears and the free upgrade remains available.
        if (Hooks().videoLoaded && Hooks().showVideo && Hooks().videoLoaded()) {
            Hooks().showVideo([this](bool rewarded) { OnVideoDone(rewarded); });
        } else {
            Facade::Instance().SendNotification(UiNotification::ToastShow,
                                                BodyValue(LocalizedTexts::NoVideoAvailable));
        }
        return;
    }
    PanelService::Instance().ShowPanelWithBody("GoldExchangeView", UiNotification::GoldExchangeInit);
}

// The video's answer can arrive much later than the click, so player, items and canUpgrade_ are
// checked again before anything is raised. An unrewarded video is refused by the service and
// starts no roll.
void AttributeUpgradeMediator::OnVideoDone(bool rewarded) {
    PlayerData* player = Player();
    if (player == nullptr || items_[0] == nullptr || !canUpgrade_) return;
    std::array<std::string, kAttributeKindCount> before;
    for (int i = 0; i < kAttributeKindCount; ++i) before[i] = items_[i]->GetCurrentValueText().value_or("");
    // The service re-checks the free flag, so a duplicate completion raises nothing.
    const TalentUpgrade upgrade =
        AttributeUpgradeService::Instance().UpgradeWithVideo(*player, rewarded, engine::Rng());
    if (upgrade.result == TalentUpgradeResult::Upgraded && upgrade.raised) {
        const int i = static_cast<int>(*upgrade.raised);
        StartRoll(upgrade, before[i], items_[i]->GetCurrentValueText().value_or(""));
    }
}

// Expects an upgrade with raised set, as both callers make sure. The result texts are filled now,
// but the pop-up holding them appears only in EndRoulette.
void AttributeUpgradeMediator::StartRoll(const TalentUpgrade& upgrade, const std::string& oldValue,
                                         const std::string& newValue) {
    AttributeUpgradeViewHost* host = Host();
    canUpgrade_ = false;
    rolling_ = true;
    lastRoll_ = upgrade.raised;
    if (host != nullptr) {
        SetText(host->resultLine, FormatTwo(LocalizedTexts::AttributeUpgradeInfo, TalentName(*upgrade.raised),
                                            std::to_string(upgrade.newLevel)));
        SetText(host->resultCurrent, oldValue);
        SetText(host->resultNew, newValue);
        Show(host->roulette, true);
    }
    // The wheel spins in its image while the highlight runs over the five rows.
    TalentRoulette::Instance().Play(true);
    ShowRouletteTexture();
    highlight_ = 0;
    stepTimer_.Cancel();
    // Every 0.08 seconds the highlight moves one row down and wraps from 4 to 0. As highlight_
    // starts at 0, the first tick lights row 1.
    stepTimer_ = engine::Timers().Repeat(0.08f, [this] {
        AttributeUpgradeViewHost* h = Host();
        if (h == nullptr) return;
        const engine::Handle<engine::RectTransform> marks[] = {
            h->itemHighlight0, h->itemHighlight1, h->itemHighlight2, h->itemHighlight3, h->itemHighlight4};
        highlight_ = (highlight_ + 1) % kAttributeKindCount;
        for (int i = 0; i < kAttributeKindCount; ++i) Show(marks[i], i == highlight_);
    });
    rollTimer_.Cancel();
    // Ends the roll by itself if the player doesn't tap to skip.
    rollTimer_ = engine::Timers().Once(kRollSeconds + kRollTailSeconds, [this] { EndRoulette(); });
}

void AttributeUpgradeMediator::EndRoulette() {
    // The tap and the timer both lead here; the flag lets only the first one of a roll show the
    // result.
    if (!rolling_) return;
    rolling_ = false;
    rollTimer_.Cancel();
    stepTimer_.Cancel();
    TalentRoulette::Instance().Play(false);
    AttributeUpgradeViewHost* host = Host();
    if (host != nullptr) {
        Show(host->roulette, false);
        const engine::Handle<engine::RectTransform> marks[] = {host->itemHighlight0, host->itemHighlight1,
                                                               host->itemHighlight2, host->itemHighlight3,
                                                               host->itemHighlight4};
        // Wherever the running highlight stopped, only the raised talent's row stays lit.
        for (int i = 0; i < kAttributeKindCount; ++i)
            Show(marks[i], lastRoll_ && i == static_cast<int>(*lastRoll_));
        Show(host->resultPopup, true);
    }
    // The rows kept their old levels during the roll although the data had already changed;
    // refreshing them earlier would give the result away.
    RefreshItems();
    RefreshUpgradeButton();
    resultTimer_.Cancel();
    // Closes the pop-up if it isn't tapped; CloseResultPopup cancels this timer when the tap comes
    // first.
    resultTimer_ = engine::Timers().Once(kResultSeconds, [this] { CloseResultPopup(); });
}

void AttributeUpgradeMediator::CloseResultPopup() {
    resultTimer_.Cancel();
    bool wasShown = false;
    if (AttributeUpgradeViewHost* host = Host()) {
        const engine::Button* popup = host->resultPopup.Get();
        // Read before the pop-up is hidden, so that closing one that wasn't visible doesn't open
        // the tutorial lesson below.
        wasShown = popup != nullptr && popup->GetGameObject().ActiveSelf();
        Show(host->resultPopup, false);
    }
    // Upgrades open again here, unless a roll is still running.
    canUpgrade_ = !rolling_;
    RefreshUpgradeButton();
    // The guided play's first upgrade is done: back to the battle tab.
    if (wasShown && canUpgrade_ && TutorialService::Instance().GetStep() == TutorialStep::BattleTab)
        OpenTutorialLesson(TutorialStep::BattleTab, true);
}

// Returns the panel to its idle state from any point of a roll. Cancelling the three timers first
// keeps a pending EndRoulette or CloseResultPopup from firing afterwards. Only the presentation is
// dropped; a talent already raised keeps its level.
void AttributeUpgradeMediator::Reset() {
    rollTimer_.Cancel();
    stepTimer_.Cancel();
    resultTimer_.Cancel();
    rolling_ = false;
    canUpgrade_ = true;
    TalentRoulette::Instance().Play(false);
    if (AttributeUpgradeViewHost* host = Host()) {
        Show(host->roulette, false);
        Show(host->resultPopup, false);
        const engine::Handle<engine::RectTransform> marks[] = {host->itemHighlight0, host->itemHighlight1,
                                                               host->itemHighlight2, host->itemHighlight3,
                                                               host->itemHighlight4};
        for (const auto& mark : marks) Show(mark, false);
    }
}

void AttributeUpgradeMediator::HandleClose() {
    // Comes before Destroy because Reset still tells the roulette to stop playing.
    Reset();
    TalentRoulette::Instance().Destroy();
    PanelService::Instance().HidePanel(AttributeUpgradeView::kTypeName);
}

// Ties the panel's type name to the function that makes it and the one that registers its view
// host.
void InstallTalentPanels() {
    SetPanelClasses(AttributeUpgradeView::kTypeName, &MakePanel<AttributeUpgradeView>,
                    &RegisterAttributeUpgradeViewHost);
}

}  // namespace game
