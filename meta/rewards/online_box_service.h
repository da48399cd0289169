// meta/rewards/online_box_service.h: the reward box offered after battles: rolls the offers, holds at most
// one box counting down while the menu's timer runs, and parses and pays the rewards.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "core/data/config_rows.h"
#include "core/data/save_data_store.h"
#include "core/framework/singleton.h"
#include "meta/rewards/gold_amount.h"

namespace game {

enum class BoxRewardType { Gold = 1, Stamina = 2, Diamonds = 3 };

// A parsed reward: type 1 gold, 2 stamina, 3 diamonds; the amount already multiplied for gold.
struct OnlineBoxReward {
    int type = 0;
    GoldAmount amount = 0;
    friend bool operator==(const OnlineBoxReward&, const OnlineBoxReward&) = default;
};

// One held box. Stored as id:type:remaining:timed:ad.
struct OnlineBoxData {
    int id = 0;
    int type = 0;
    int remainingSeconds = 0;
    std::string timedReward;
    std::string adReward;
    friend bool operator==(const OnlineBoxData&, const OnlineBoxData&) = default;
};

// A reward text "t|n" or "t|a~b" (t 1..3, 0 <= a <= b, b never drawn) split into its parts; nullopt when
// it is not of that form.
struct RewardText {
    int type = 0;
    int min = 0;
    int max = 0;  // == min for a fixed amount
    bool ranged = false;
};
[[nodiscard]] std::optional<RewardText> ParseRewardText(std::string_view text);

class OnlineBoxService : public Singleton<OnlineBoxService> {
public:
    static constexpr int kFirstType = 1;
    static constexpr int kSecondType = 2;
    static constexpr int kFirstTypeWeight = 70;
    static constexpr int kMostBoxesHeld = 1;
    static constexpr int kOfferChance = 70;
    static constexpr double kOfferGapSeconds = 80.0;

    // Clears the held list, loads "GameBoxOnlineActive" (a bad piece drops the stored list with one
    // warning) and groups the box rows by kind, skipping rows whose reward texts are bad (logged).
    void Init(const SaveDataStore& store = SaveDataStore::Instance());
    void Save(SaveDataStore& store = SaveDataStore::Instance()) const;

    // Whether an offer is due now; sets the pending type (0 when not).
    bool RollOffer();
    [[nodiscard]] bool HasPendingOffer() const { return pendingType_ > 0; }
    [[nodiscard]] int GetPendingType() const { return pendingType_; }
    // Holds a box of the pending type; false with no pending type, a box already held or no row.
    bool AddBox();
    // One second passes for every held box with time left.
    void Tick();
    [[nodiscard]] const std::vector<OnlineBoxData>& GetBoxes() const { return boxes_; }
    // The weighted row of the pending type; nullptr when that type has no row.
    [[nodiscard]] const OnlineBoxConfigRow* PickConfigRow() const;
    // Removes the held box at the index and parses its timed reward; nullopt (logged) when none is there.
    [[nodiscard]] std::optional<OnlineBoxReward> TakeTimeReward(int index);
    // Opens the pending offer by video: its ad reward once; the offer is used up, so a repeated video
    // completion pays nothing (nullopt).
    [[nodiscard]] std::optional<OnlineBoxReward> OpenOfferByVideo();
    // {type, amount}: a fixed amount, or uniform in [a, b); gold times the new-level reward. Bad text {0, 0}.
    [[nodiscard]] OnlineBoxReward ParseReward(std::string_view text) const;
    // Sends the reward's currency flight from the position; false (nothing sent) for an unknown type or 0.
    static bool PayReward(const OnlineBoxReward& reward, const glm::vec3& worldPosition);

    [[nodiscard]] const std::vector<OnlineBoxConfigRow>& RowsOfType(int type) const;
    // Tests: the stamp of the last offer (seconds since 1970).
    void SetLastOfferTimeForTests(double seconds) { lastOfferTime_ = seconds; }

private:
    friend class Singleton<OnlineBoxService>;
    OnlineBoxService() = default;

    int pendingType_ = 0;
    double lastOfferTime_ = 0.0;
    std::map<int, std::vector<OnlineBoxConfigRow>> rowsByType_;
    std::vector<OnlineBoxData> boxes_;
};

// The stored text of the held boxes, and its checked reading (nullopt when any piece is bad).
[[nodiscard]] std::string FormatHeldBoxes(const std::vector<OnlineBoxData>& boxes);
[[nodiscard]] std::optional<std::vector<OnlineBoxData>> ParseHeldBoxes(std::string_view text);

}  // namespace game
