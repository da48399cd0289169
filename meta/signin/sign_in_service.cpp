/*
 * Keeps the sign-in week in memory and writes claims to the save store as they are made. Init has
 * to run first, since it loads the state, the reward rows and the store that claims go to. SignIn
 * and ClaimWeaponReward then share one path: IsSignedInToday decides whether the day is free and
 * may reset a finished week, the new day follows from signedDays_, and StoreClaim records it
 * before the reward goes out.
 */
#include "meta/signin/sign_in_service.h"

#include <cmath>

#include "core/data/config_loader.h"
#include "core/data/date_service.h"
#include "core/data/game_util.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

namespace game {

namespace {

constexpr float kStartCheckSeconds = 0.3f;
constexpr int kSniperKind = 2;  // the slot the gun takes when its row is missing

}  // namespace

void SignInService::Init(SaveDataStore& store) {
    store_ = &store;
    weaponClaimed_ = store.GetSignInGunClaimed();
    diamondsOnly_ = store.GetSignInDiamondReward();
    dayRows_.clear();
    diamondAmounts_ = kDefaultDiamonds;
    const std::vector<SignInConfigRow>& rows = ConfigLoader::Instance().SignInRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A day listed twice keeps its last row. The amounts below go by the row's position, not
        // its Day, so the table has to list days 1 to 7 first and in order for the two to agree.
        dayRows_.insert_or_assign(rows[i].Day, rows[i]);
        if (rows[i].RewardKind == 0 && i < diamondAmounts_.size()) diamondAmounts_[i] = rows[i].RewardCount;
    }
    signedDays_ = store.Get(save_keys::kSignInDays);
    lastSignTime_ = store.Get(save_keys::kSignInTime);  // bad text reads 0, with a warning
    startCheck_.Cancel();
    startCheck_ = engine::Timers().Once(kStartCheckSeconds, [this] { (void)IsSignedInToday(); });
}

void SignInService::Save(SaveDataStore& store) const {
    store.Set(save_keys::kSignInDays, signedDays_);
    store.Set(save_keys::kSignInTime, lastSignTime_);
    store.SetSignInGunClaimed(weaponClaimed_);
    store.SetSignInDiamondReward(diamondsOnly_);
}

bool SignInService::IsSignedInToday() {
    if (lastSignTime_ == 0.0) return false;
    const double now = GameUtil::GetUnixSecondsExact();
    if (lastSignTime_ > now) return true;  // the clock was set back: no second claim that way
    if (DateService::IsSameDay(GameUtil::SecondsToDate(lastSignTime_), GameUtil::SecondsToDate(now)))
        return true;
    // Seven claimed days on a later date end the week. lastSignTime_ stays, so the next call
    // returns false too, but with the count at 0 it resets nothing again. Call this before reading
    // signedDays_, or a finished week still counts as 7.
    if (signedDays_ > kDays - 1) {
        signedDays_ = 0;
        if (weaponClaimed_) diamondsOnly_ = true;
        if (store_ != nullptr) {
            store_->Set(save_keys::kSignInDays, signedDays_);
            store_->SetSignInDiamondReward(diamondsOnly_);
        }
    }
    return false;
}

std::optional<SignInConfigRow> SignInService::GetDayRow(int day) const {
    const auto it = dayRows_.find(day);
    if (it == dayRows_.end()) return std::nullopt;
    return it->second;
}

int SignInService::GetWeaponId() const {
    const std::optional<SignInConfigRow> row = GetDayRow(kWeaponRowDay);
    return row ? row->RewardCount : 0;
}

// Stamps the time even without a store, so IsSignedInToday refuses a second claim from here on.
void SignInService::StoreClaim(int days) {
    signedDays_ = days;
    lastSignTime_ = GameUtil::GetUnixSecondsExact();
    if (store_ == nullptr) return;
    store_->Set(save_keys::kSignInDays, signedDays_);
    store_->Set(save_keys::kSignInTime, lastSignTime_);
}

void SignInService::RestartWeekIfFinished() {
    // Reached only with a damaged save (a full week but no claim time), which the day test cannot reset.
    if (signedDays_ < kDays) return;
    engine::Log::Warn("sign-in: {} days claimed without a claim time; the week starts over", signedDays_);
    signedDays_ = 0;
}

int SignInService::SignIn(int multiplier, const glm::vec3& worldPosition) {
    if (IsSignedInToday()) return -1;
    RestartWeekIfFinished();
    // Three claimed days make this day 4. Without a row for it, the default amounts pay
    // diamondAmounts_[3], 12 diamonds, or 24 with a multiplier of 2.
    const int day = signedDays_ + 1;
    int amount = 0;
    if (const std::optional<SignInConfigRow> row = GetDayRow(day)) {
        amount = row->RewardCount;
    } else if (day >= 1 && day <= kDays) {
        amount = diamondAmounts_[static_cast<std::size_t>(day - 1)];
        engine::Log::Warn("sign-in: the sign-in table has no row for day {}; paying {} diamonds", day,
                          amount);
    }
    // Recorded before the notification, so a listener already finds the day claimed.
    StoreClaim(day);
    Facade::Instance().SendNotification(AppNotification::DiamondGainAnim,
                                        BodyArray{multiplier * amount, worldPosition, kDiamondSource});
    return day;
}

// Takes the place of SignIn for the day and uses up one day of the week. The count is not tested
// here: the panel offers the gun only with six days claimed.
bool SignInService::ClaimWeaponReward() {
    // Checked before anything changes: a late call must not mark a gun as given that never was.
    if (IsSignedInToday()) return false;
    RestartWeekIfFinished();
    const int gun = GetWeaponId();
    // A row whose count is 0 ends here too, with the day still unclaimed.
    if (gun == 0) {
        engine::Log::Warn("sign-in: the sign-in table has no day-{} gun row; nothing to give", kWeaponRowDay);
        return false;
    }
    StoreClaim(signedDays_ + 1);
    int kind = kSniperKind;
    bool found = false;
    for (const GunConfigRow& row : ConfigLoader::Instance().GunRows()) {
        if (row.GunId == gun) {
            kind = row.Kind;
            found = true;
            break;
        }
    }
    if (!found)
        engine::Log::Warn("sign-in: gun {} is not in the gun table; equipping it as kind {}", gun, kind);
    if (weapon_.unlock) weapon_.unlock(gun);
    if (weapon_.equip) weapon_.equip(gun, kind);
    // Stops the panel from offering the gun again, and makes the next weekly reset turn
    // diamondsOnly_ on.
    weaponClaimed_ = true;
    if (store_ != nullptr) store_->SetSignInGunClaimed(true);
    if (panels_.show) panels_.show("WeaponUnlockView", UiNotification::WeaponUnlockInit, gun);
    return true;
}

}  // namespace game
