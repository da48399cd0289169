/*
 * Offers online boxes after wins, keeps them with a countdown and turns their reward texts into
 * payments. Init restores the held boxes and groups the valid config rows by kind. RollOffer sets
 * the pending type, from which AddBox keeps a box or OpenOfferByVideo opens one at once;
 * TakeTimeReward opens a held one. Both openings return a reward that pays nothing until it is
 * handed to PayReward.
 */
#include "meta/rewards/online_box_service.h"

#include "core/data/config_loader.h"
#include "core/data/feature_unlock_service.h"
#include "core/data/game_util.h"
#include "core/data/level_progress_service.h"
#include "core/data/level_reward_service.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/log.h"
#include "meta/rewards/reward_notifications.h"
#include "meta/rewards/reward_random.h"
#include "meta/rewards/text_split.h"

namespace game {

// Accepts two forms: "2|10" gives type 2 with min and max 10, and "1|3~5" gives type 1 with the
// range 3 to 5. Negative amounts, reversed bounds and types outside 1 to 3 are refused, so
// ParseReward can draw without further checks.
std::optional<RewardText> ParseRewardText(std::string_view text) {
    const std::vector<std::string_view> parts = SplitText(text, '|');
    if (parts.size() != 2) return std::nullopt;
    const std::optional<int> type = ParseIntText(parts[0]);
    if (!type || *type < 1 || *type > 3) return std::nullopt;
    const std::vector<std::string_view> bounds = SplitText(parts[1], '~');
    RewardText out{.type = *type};
    if (bounds.size() == 1) {
        const std::optional<int> n = ParseIntText(bounds[0]);
        if (!n || *n < 0) return std::nullopt;
        out.min = out.max = *n;
        return out;
    }
    if (bounds.size() != 2) return std::nullopt;
    const std::optional<int> a = ParseIntText(bounds[0]);
    const std::optional<int> b = ParseIntText(bounds[1]);
    if (!a || !b || *a < 0 || *b < *a) return std::nullopt;
    out.min = *a;
    out.max = *b;
    out.ranged = true;
    return out;
}

// Commas part the boxes and colons their five fields, for example "7:1:300:1|3~5:2|10". This works
// because reward texts use neither character.
std::string FormatHeldBoxes(const std::vector<OnlineBoxData>& boxes) {
    std::string out;
    for (const OnlineBoxData& b : boxes) {
        if (!out.empty()) out += ',';
        out += std::to_string(b.id) + ':' + std::to_string(b.type) + ':' +
               std::to_string(b.remainingSeconds) + ':' + b.timedReward + ':' + b.adReward;
    }
    return out;
}

// All or nothing: one bad piece rejects the whole list. An empty text is a valid empty list, which
// lets Init tell "no boxes" from a damaged save.
std::optional<std::vector<OnlineBoxData>> ParseHeldBoxes(std::string_view text) {
    std::vector<OnlineBoxData> out;
    if (text.empty()) return out;
    for (std::string_view piece : SplitText(text, ',')) {
        const std::vector<std::string_view> f = SplitText(piece, ':');
        if (f.size() != 5) return std::nullopt;
        const std::optional<int> id = ParseIntText(f[0]);
        const std::optional<int> type = ParseIntText(f[1]);
        const std::optional<int> remaining = ParseIntText(f[2]);
        if (!id || !type || !remaining || *type < 1 || *remaining < 0) return std::nullopt;
        if (!ParseRewardText(f[3]) || !ParseRewardText(f[4])) return std::nullopt;
        out.push_back({*id, *type, *remaining, std::string(f[3]), std::string(f[4])});
    }
    return out;
}

void OnlineBoxService::Init(const SaveDataStore& store) {
    boxes_.clear();
    const std::string text = store.Get(save_keys::kOnlineBoxes);
    std::optional<std::vector<OnlineBoxData>> held = ParseHeldBoxes(text);
    if (!held) {
        engine::Log::Warn("online box: saved \"{}\" is \"{}\", not a list of boxes; no box is held",
                          save_keys::kOnlineBoxes.key, ExcerptForLog(text));
    } else if (held->size() > static_cast<std::size_t>(kMostBoxesHeld)) {
        engine::Log::Warn("online box: saved \"{}\" holds {} boxes; keeping the first",
                          save_keys::kOnlineBoxes.key, held->size());
        held->resize(kMostBoxesHeld);
    }
    if (held) boxes_ = std::move(*held);

    // Refilling invalidates row pointers from PickConfigRow, so callers should use such a pointer
    // at once and not store it.
    rowsByType_.clear();
    for (const OnlineBoxConfigRow& row : ConfigLoader::Instance().OnlineBoxRows()) {
        // Dropping bad rows here means that a row picked later has reward texts that parse.
        if (!ParseRewardText(row.TimedRewards) || !ParseRewardText(row.AdRewards)) {
            engine::Log::Warn("online box: row {} has bad rewards \"{}\" / \"{}\"; skipped", row.BoxId,
                              ExcerptForLog(row.TimedRewards), ExcerptForLog(row.AdRewards));
            continue;
        }
        rowsByType_[row.BoxKind].push_back(row);
    }
}

void OnlineBoxService::Save(SaveDataStore& store) const {
    store.Set(save_keys::kOnlineBoxes, FormatHeldBoxes(boxes_));
}

// The pending type is cleared first, so a refused roll also withdraws the previous offer.
bool OnlineBoxService::RollOffer() {
    pendingType_ = 0;
    if (!FeatureUnlockService::Instance().IsOnlineBoxOpen()) return false;
    const double now = GameUtil::GetNowSeconds();
    if (now - lastOfferTime_ < kOfferGapSeconds) return false;
    // Only odd win counts go on: 3 passes, 0 and 4 do not.
    if (LevelProgressService::Instance().GetWinCount() % 2 == 0) return false;
    RewardRandom& random = RewardRandom::Instance();
    if (random.Range(0, 100) > kOfferChance) return false;
    for (const OnlineBoxData& box : boxes_) {
        if (box.type == kSecondType) {
            pendingType_ = kFirstType;  // a held big box only lets small ones be offered (and not kept)
            return true;
        }
    }
    pendingType_ = random.Range(0, 100) < kFirstTypeWeight ? kFirstType : kSecondType;
    lastOfferTime_ = now;
    return pendingType_ > 0;
}

const std::vector<OnlineBoxConfigRow>& OnlineBoxService::RowsOfType(int type) const {
    // Static, so that an unknown type can still return a valid reference.
    static const std::vector<OnlineBoxConfigRow> kNone;
    const auto it = rowsByType_.find(type);
    return it != rowsByType_.end() ? it->second : kNone;
}

// Weighted pick: with weights 10 and 30, a draw of 25 passes the first row, drops to 15 and stops
// at the second. Returns nullptr when the pending type has no rows.
const OnlineBoxConfigRow* OnlineBoxService::PickConfigRow() const {
    const std::vector<OnlineBoxConfigRow>& rows = RowsOfType(pendingType_);
    if (rows.empty()) return nullptr;
    long long sum = 0;
    for (const OnlineBoxConfigRow& r : rows) sum += r.Weight > 0 ? r.Weight : 0;
    // The sum is 64-bit but Range takes int bounds, so a larger total is held at the int maximum.
    const int cap = sum > 0x7fffffff ? 0x7fffffff : static_cast<int>(sum);
    long long a = RewardRandom::Instance().Range(0, cap);
    for (const OnlineBoxConfigRow& r : rows) {
        if (r.Weight >= a) return &r;
        a -= r.Weight;
    }
    return &rows.front();
}

bool OnlineBoxService::AddBox() {
    if (pendingType_ <= 0) return false;
    if (static_cast<int>(boxes_.size()) >= kMostBoxesHeld) return false;
    const OnlineBoxConfigRow* row = PickConfigRow();
    if (row == nullptr) {
        engine::Log::Warn("online box: no box row of type {}; nothing kept", pendingType_);
        return false;
    }
    // A negative wait becomes 0, because ParseHeldBoxes refuses a negative time and would then
    // reject the whole saved list.
    boxes_.push_back({row->BoxId, pendingType_, row->WaitSeconds < 0 ? 0 : row->WaitSeconds,
                      row->TimedRewards, row->AdRewards});
    return true;
}

// Each call takes one second off, so it has to be called once per second. Boxes stop at 0.
void OnlineBoxService::Tick() {
    for (OnlineBoxData& box : boxes_)
        if (box.remainingSeconds > 0) --box.remainingSeconds;
}

std::optional<OnlineBoxReward> OnlineBoxService::TakeTimeReward(int index) {
    if (index < 0 || index >= static_cast<int>(boxes_.size())) {
        engine::Log::Warn("online box: no held box at {}; nothing to open", index);
        return std::nullopt;
    }
    // Copied out because the erase destroys the box; boxes behind it move down one index.
    const std::string text = boxes_[static_cast<std::size_t>(index)].timedReward;
    boxes_.erase(boxes_.begin() + index);
    return ParseReward(text);
}

std::optional<OnlineBoxReward> OnlineBoxService::OpenOfferByVideo() {
    const OnlineBoxConfigRow* row = PickConfigRow();
    if (row == nullptr) return std::nullopt;  // no offer pending (or already opened)
    const OnlineBoxReward reward = ParseReward(row->AdRewards);
    // Ends the offer, so the same one cannot be opened twice.
    pendingType_ = 0;
    return reward;
}

// Amounts are settled at opening: a held box stores only the text, so its range is drawn and its
// gold scaled by the level reward of that moment.
OnlineBoxReward OnlineBoxService::ParseReward(std::string_view text) const {
    const std::optional<RewardText> parsed = ParseRewardText(text);
    if (!parsed) {
        engine::Log::Warn("online box: reward \"{}\" is not \"t|n\" or \"t|a~b\"; nothing paid",
                          ExcerptForLog(text));
        return {};
    }
    const GoldAmount n =
        parsed->ranged ? RewardRandom::Instance().Range(parsed->min, parsed->max) : parsed->min;
    if (parsed->type != static_cast<int>(BoxRewardType::Gold)) return {parsed->type, n};
    // Gold is a multiple of the level reward: 3 with a level reward of 200 gives 600. Multiplying
    // as double and converting with saturation keeps a huge product from wrapping.
    return {parsed->type,
            GoldFromDouble(static_cast<double>(n) * LevelRewardService::Instance().GetNewLevelReward())};
}

// Returns true only when a notification was sent; an amount of 0 or less, or an unknown type,
// sends nothing.
bool OnlineBoxService::PayReward(const OnlineBoxReward& reward, const glm::vec3& worldPosition) {
    if (reward.amount <= 0) return false;
    Facade& facade = Facade::Instance();
    switch (static_cast<BoxRewardType>(reward.type)) {
        case BoxRewardType::Gold:
            facade.SendNotification(AppNotification::GoldGainAnim,
                                    BodyArray{static_cast<double>(reward.amount), worldPosition,
                                              std::string(RewardNotification::kBoxGoldSource)});
            return true;
        case BoxRewardType::Stamina:
            // The narrowing to int loses nothing for rewards from ParseReward, whose amounts other
            // than gold come from int bounds.
            facade.SendNotification(AppNotification::StaminaGainAnim,
                                    BodyArray{static_cast<int>(reward.amount), worldPosition,
                                              std::string(RewardNotification::kBoxStaminaSource)});
            return true;
        case BoxRewardType::Diamonds:
            facade.SendNotification(AppNotification::DiamondGainAnim,
                                    BodyArray{static_cast<int>(reward.amount), worldPosition, std::string()});
            return true;
    }
    return false;
}

}  // namespace game
