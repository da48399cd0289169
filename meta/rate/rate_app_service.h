// meta/rate/rate_app_service.h: whether the player rated the game ("IsDoneAppraise") and whether the rate
// prompt is due: not yet rated and the reached level exactly 6, 16 or 36.
#pragma once

#include "core/data/save_data_store.h"
#include "core/framework/singleton.h"

namespace game {

namespace save_keys {
inline constexpr SavedValue<int> kRated{"IsDoneAppraise", 0};  // 1 once the player submitted a rating
}

class RateAppService : public Singleton<RateAppService> {
public:
    void Load(const SaveDataStore& store = SaveDataStore::Instance());
    void Save(SaveDataStore& store = SaveDataStore::Instance()) const;
    void SetRated() { rated_ = 1; }
    [[nodiscard]] bool HasRated() const { return rated_ == 1; }
    [[nodiscard]] bool ShouldPrompt() const;

private:
    friend class Singleton<RateAppService>;
    RateAppService() = default;
    int rated_ = 0;
};

}  // namespace game
