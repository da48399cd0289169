/*
 * Moves the rated flag between store and memory; SetRated changes memory only, so a rating lasts
 * only after Save.
 */
#include "meta/rate/rate_app_service.h"

#include "core/data/feature_unlock_service.h"

namespace game {

void RateAppService::Load(const SaveDataStore& store) {
    // Normalises the value: a saved 2 reads as not rated.
    rated_ = store.Get(save_keys::kRated) == 1 ? 1 : 0;
}

void RateAppService::Save(SaveDataStore& store) const {
    store.Set(save_keys::kRated, rated_);
}

bool RateAppService::ShouldPrompt() const {
    return !HasRated() && FeatureUnlockService::Instance().IsRatingDue();
}

}  // namespace game
