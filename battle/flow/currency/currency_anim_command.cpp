/*
 * Turns reward notifications into bursts of flying icons and credits the wallet as they land.
 * Execute picks the flight by notification name; each flight splits its total into equal shares
 * and gives the pickup service a completion callback that runs per icon. Gold, diamonds and
 * stamina are tracked as unpaid shares in a ledger, which a save can pay out early, while battle
 * gold is tracked as a list of flights that can be cleared. Both live in one static state, because
 * a command object does not outlast its notification.
 */
#include "battle/flow/currency/currency_anim_command.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "battle/flow/currency/flying_pickup_service.h"
#include "core/app/app_facade.h"
#include "core/data/wallet_service.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/services/audio_service.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

namespace game {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr const char* kCoinSound = "ui_sound_Rp_getcoins";
constexpr const char* kDiamondSound = "ui_sound_Rp_getdiamond";

enum class RewardKind { Gold, Diamonds, Stamina };

// Shares of one reward that have not arrived yet.
struct PendingReward {
    std::uint64_t id = 0;
    RewardKind kind = RewardKind::Gold;
    double share = 0.0;
    int sharesLeft = 0;
};

// The command's process-wide state: commands are made per notification, so what outlives one lives here.
struct CurrencyState {
    std::vector<std::shared_ptr<CurrencyFlyData>> flights;
    // Holds menu rewards only. Battle gold goes into flights instead, so CreditPendingRewards does
    // not pay for battle coins still in the air.
    std::vector<PendingReward> ledger;
    std::uint64_t nextId = 1;
    std::array<CurrencyHooks::AnchorLookup, static_cast<std::size_t>(CurrencyAnchor::Count)> anchors;
    std::function<void(double)> staminaCredit;
};

CurrencyState& State() {
    static CurrencyState state;
    return state;
}

void Credit(RewardKind kind, double amount) {
    switch (kind) {
        case RewardKind::Gold:
            WalletService::Instance().AddGold(amount);
            break;
        case RewardKind::Diamonds:
            WalletService::Instance().AddDiamonds(amount);
            break;
        case RewardKind::Stamina:
            if (State().staminaCredit) {
                State().staminaCredit(amount);
            } else {
                engine::Log::Warn("currency: no stamina service; {} stamina dropped", amount);
            }
            break;
    }
}

int MenuCode(RewardKind kind) {
    switch (kind) {
        case RewardKind::Gold:
            return 1;
        case RewardKind::Diamonds:
            return 2;
        case RewardKind::Stamina:
            return 3;
    }
    return 1;
}

// Takes one share of the reward off the ledger; false when the save already credited it.
bool TakeShare(std::uint64_t id) {
    std::vector<PendingReward>& ledger = State().ledger;
    const auto it =
        std::find_if(ledger.begin(), ledger.end(), [id](const PendingReward& p) { return p.id == id; });
    if (it == ledger.end()) return false;
    // The entry goes away with its last share, so a later icon carrying the same id finds nothing
    // and credits nothing.
    if (--it->sharesLeft <= 0) ledger.erase(it);
    return true;
}

const BodyValue& Arg(const INotification& n, std::size_t index) {
    // The arguments come either as several separate bodies or as one body that is indexed itself;
    // callers use the same positions for both.
    if (n.HasBodys()) return n.BodyAt(index);
    return n.Body().At(index);
}

// The menu rewards (gold, diamonds, stamina): n icons of total / n each, to the counter's anchor.
template <class Icon>
void FlyToMenu(RewardKind kind, CurrencyAnchor anchorKind, double total, int count, glm::vec3 start,
               float belowAnchor) {
    if (count <= 0) return;  // nothing to fly, and no division by zero
    const engine::Transform* anchor = CurrencyHooks::FindAnchor(anchorKind);
    if (anchor == nullptr) {
        Credit(kind, total);  // no counter on screen: credit the whole reward at once
        return;
    }
    // 100 gold fly as 25 icons of 4 each. 7.9 gold fly as 7 icons of about 1.13 each, so the
    // fraction is spread over the icons and not cut off.
    const double share = total / count;
    const std::uint64_t id = State().nextId++;
    // Entered before the burst starts, so the entry is there by the time an arriving icon asks for
    // its share.
    State().ledger.push_back({.id = id, .kind = kind, .share = share, .sharesLeft = count});
    FlyingPickupArgs args;
    args.Start = start;
    args.End = anchor->Position() - belowAnchor * kUp;
    args.CircleRadius = 4.0f;
    args.MoveDuration = 0.4f;
    // The id decides whether this icon still pays. The notification goes out either way, so the
    // counter reacts to each landing icon even when a save has already credited the share.
    args.OnComplete = [id, kind, share] {
        if (TakeShare(id)) Credit(kind, share);
        Facade::Instance().SendNotification(CurrencyNotification::MainMenuCurrencyAnim,
                                            BodyValue(MenuCode(kind)));
    };
    FlyingPickupService::Instance().BurstAround<Icon>(count, args, true);
}

void PlayLater(float seconds, const char* sound) {
    engine::Timers().Once(seconds, [sound] { AudioService::Instance().PlaySound(sound); });
}

}  // namespace

// ---- hooks ----

void CurrencyHooks::SetAnchorLookup(CurrencyAnchor anchor, AnchorLookup lookup) {
    const auto i = static_cast<std::size_t>(anchor);
    // Count and anything beyond it fall outside the array and are ignored.
    if (i < State().anchors.size()) State().anchors[i] = std::move(lookup);
}

engine::Transform* CurrencyHooks::FindAnchor(CurrencyAnchor anchor) {
    const auto i = static_cast<std::size_t>(anchor);
    if (i >= State().anchors.size() || !State().anchors[i]) return nullptr;
    // The lookup is called afresh each time and its result is not kept, so a panel that appears or
    // goes away later is noticed by the next flight.
    return State().anchors[i]();
}

void CurrencyHooks::SetStaminaCredit(std::function<void(double)> credit) {
    State().staminaCredit = std::move(credit);
}

// ---- command ----

void CurrencyAnimCommand::Execute(INotification& n) {
    const std::string& name = n.Name();
    if (name == AppNotification::GoldGainAnim) {
        FlyGold(Arg(n, 0).AsDouble(), Arg(n, 1).AsVec3());
    } else if (name == AppNotification::DiamondGainAnim) {
        FlyDiamonds(Arg(n, 0).AsInt(), Arg(n, 1).AsVec3());
    } else if (name == AppNotification::StaminaGainAnim) {
        FlyStamina(Arg(n, 0).AsInt(), Arg(n, 1).AsVec3());
    } else if (name == AppNotification::DiamondResultAnim) {
        FlyDiamondsToTarget(Arg(n, 0).AsInt(), Arg(n, 1).AsVec3(), Arg(n, 2).AsVec3(),
                            Arg(n, 3).AsCallback());
    } else if (name == AppNotification::BattleGoldGainAnim) {
        FlyBattleGold(Arg(n, 1).AsDouble(), kBattleCoins, Arg(n, 0).AsVec3());
    } else if (name == AppNotification::BattleGoldClearAnim) {
        ClearBattleGold();
    }
    // CollectCoinAnim and any other name: nothing.
}

int CurrencyAnimCommand::IconCountFor(double total) {
    if (!(total > 0.0)) return 0;  // zero, negative and NaN amounts fly nothing
    // The cap is tested before the cast, so a huge total never reaches the conversion to int,
    // where it would not fit.
    if (total > kMaxIcons) return kMaxIcons;
    return std::max(1, static_cast<int>(total));  // an amount in (0, 1) is one icon crediting all of it
}

void CurrencyAnimCommand::FlyGold(double total, glm::vec3 start) {
    FlyToMenu<FlyingCoin>(RewardKind::Gold, CurrencyAnchor::Gold, total, IconCountFor(total), start, 0.3f);
    // Runs on its own timer and not on an arrival, so it is also heard when the total was credited
    // at once for want of a counter.
    PlayLater(0.5f, kCoinSound);
}

void CurrencyAnimCommand::FlyDiamonds(int total, glm::vec3 start) {
    FlyToMenu<FlyingDiamond>(RewardKind::Diamonds, CurrencyAnchor::Diamonds, total, IconCountFor(total),
                             start, 0.25f);
    PlayLater(0.5f, kCoinSound);
}

void CurrencyAnimCommand::FlyStamina(int total, glm::vec3 start) {
    FlyToMenu<FlyingStamina>(RewardKind::Stamina, CurrencyAnchor::Stamina, total, IconCountFor(total), start,
                             0.25f);
}

void CurrencyAnimCommand::FlyDiamondsToTarget(int total, glm::vec3 start, glm::vec3 end,
                                              std::function<void()> onArrive) {
    const int count = std::min(total, kMaxIcons);
    // With a count of 0 or less nothing flies, and onArrive is never called; a caller must not
    // wait for it in that case.
    if (count <= 0) return;
    FlyingPickupArgs args;
    args.Start = start;
    args.End = end;
    args.CircleRadius = 5.0f;
    args.MoveDuration = 0.4f;
    // One callback serves the whole burst: with 10 diamonds the sound and onArrive each run 10
    // times, once per landing.
    args.OnComplete = [onArrive = std::move(onArrive)] {
        AudioService::Instance().PlaySound(kDiamondSound);
        if (onArrive) onArrive();
    };
    FlyingPickupService::Instance().BurstCollectScaled<FlyingDiamond>(count, args, true, 1.5f);
}

void CurrencyAnimCommand::FlyBattleGold(double total, int coins, glm::vec3 start) {
    // Written as a negated test so that NaN is turned away along with zero and negative amounts.
    if (!(total > 0.0)) return;
    engine::Transform* anchor = CurrencyHooks::FindAnchor(CurrencyAnchor::BattleGold);
    if (anchor == nullptr || coins <= 0) {
        WalletService::Instance().AddBattleGold(total);  // no counter to fly to: credit it at once
        return;
    }
    // Shared with the coins' arrival steps: a flight that finished early (its remainder rounds to 0) leaves
    // the list while its last coins still fly and credit their shares.
    const auto flight = std::make_shared<CurrencyFlyData>(total, glm::vec2(start.x, start.y));
    State().flights.push_back(flight);
    const double share = total / coins;
    FlyingPickupArgs args;
    args.Start = start + 0.5f * kUp;
    // The coin follows this transform while it moves; End below is the fixed point it falls back
    // on once the transform is gone.
    args.EndTransform = anchor;
    args.End = FlyingPickupService::DepthPointUnder(*anchor);
    args.CircleRadius = 3.0f;
    args.MoveDuration = 0.4f;
    // Held weakly, so a coin does not keep the record alive once the flight has left the list. The
    // coin's own share is credited whether or not the record still exists.
    args.OnComplete = [weak = std::weak_ptr<CurrencyFlyData>(flight), share] {
        const std::shared_ptr<CurrencyFlyData> data = weak.lock();
        if (data != nullptr) data->ReduceRemaining(share);
        WalletService::Instance().AddBattleGold(share);
        Facade::Instance().SendNotification(CurrencyNotification::BattleHudCoin);
        // Of a total of 10 over 4 coins, 7.5, 5, 2.5 and 0 remain, so the last coin ends the
        // flight. Of a total of 1, 0.5 remains after the second coin and rounds to 0, which ends
        // it there.
        if (data == nullptr || !data->IsFinished()) return;
        std::vector<std::shared_ptr<CurrencyFlyData>>& flights = State().flights;
        const auto it = std::find(flights.begin(), flights.end(), data);
        if (it != flights.end()) flights.erase(it);
    };
    // The handles are kept so that ClearBattleGold can reach the coins later.
    flight->Items = FlyingPickupService::Instance().BurstBattleCoins(coins, args, true);
    PlayLater(2.0f, kCoinSound);
}

void CurrencyAnimCommand::ClearBattleGold() {
    // Moved out first: cleaning a coin must not see a half-emptied list.
    std::vector<std::shared_ptr<CurrencyFlyData>> flights = std::move(State().flights);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    State().flights.clear();
    for (const std::shared_ptr<CurrencyFlyData>& flight : flights) {
        for (const engine::Handle<FlyingBattleCoin>& coin : flight->Items) {
            // A handle may outlive its coin's flight: coins that are gone or have already landed
            // are skipped. Clean does not go through Arrive, so the completion callback is not run
            // from here.
            if (FlyingBattleCoin* c = coin.Get(); c != nullptr && c->IsFlying()) c->Clean();
        }
    }
}

const std::vector<std::shared_ptr<CurrencyFlyData>>& CurrencyAnimCommand::Flights() {
    return State().flights;
}

void CurrencyAnimCommand::CreditPendingRewards() {
    // The ledger is emptied before anything is credited, so no share can be paid twice. If 10 of
    // 25 icons worth 4 have landed, this credits the other 15 shares, 60 in all, and those 15
    // icons then find no entry.
    std::vector<PendingReward> ledger = std::move(State().ledger);
    State().ledger.clear();
    // Share by share, so the wallet's and the stamina's running balances see exactly what the icons would
    // have added.
    for (const PendingReward& p : ledger) {
        for (int i = 0; i < p.sharesLeft; ++i) Credit(p.kind, p.share);
    }
}

int CurrencyAnimCommand::PendingShareCount() {
    int count = 0;
    for (const PendingReward& p : State().ledger) count += p.sharesLeft;
    return count;
}

void CurrencyAnimCommand::ResetForTests() {
    State() = CurrencyState{};
}

void BindCurrencyAnimCommand() {
    for (const std::string_view name :
         {AppNotification::GoldGainAnim, AppNotification::DiamondGainAnim, AppNotification::StaminaGainAnim,
          AppNotification::DiamondResultAnim, AppNotification::BattleGoldGainAnim,
          AppNotification::BattleGoldClearAnim, AppNotification::CollectCoinAnim}) {
        AppFacade::BindCommand<CurrencyAnimCommand>(name);
    }
}

}  // namespace game
