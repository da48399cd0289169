// meta/stamina/stamina_service.h: the player's stamina, which every battle start costs, with its daily
// refill. The game uses Instance(); tests reset it between cases.
#pragma once

#include "core/data/save_data_store.h"
#include "core/framework/singleton.h"
#include "meta/common/panel_opener.h"

namespace game {

class StaminaService : public Singleton<StaminaService> {
public:
    static constexpr int kDefaultStamina = 40;  // the start value and the daily refill
    static constexpr int kGameCost = 2;         // one battle start

    // Current and accumulator = the saved stamina ("GameValueOfSteng", 40 when absent).
    void Init(const SaveDataStore& store = SaveDataStore::Instance());
    // Writes the current stamina.
    void Save(SaveDataStore& store = SaveDataStore::Instance()) const;

    [[nodiscard]] int GetDefaultStamina() const { return kDefaultStamina; }
    [[nodiscard]] int GetStamina() const { return current_; }
    [[nodiscard]] int GetGameCost() const { return kGameCost; }

    // Spends one start's cost and returns true; with too little stamina opens the stamina exchange (once per
    // refusal) and returns false.
    bool TryStartGame();
    // Adds a share (the fly animation sends one per arriving icon, so shares may be fractions): current =
    // the floor of the running total in single precision, so 25 shares of 26/25 make exactly 26. A share
    // that is not finite is refused with a warning. Sends MainMenuRefresh.
    void AddStamina(double amount);
    // The daily refill: at most 40 becomes 40 (and MainMenuRefresh is sent); bought stamina above 40 stays.
    void DailyReset();
    // Current = accumulator = 40.
    void SetStamina();

    // Where the stamina exchange opens; the game's panel service unless replaced.
    void SetPanelOpener(PanelOpener opener) { panels_ = std::move(opener); }

private:
    friend class Singleton<StaminaService>;
    StaminaService() = default;

    void SetBoth(int value);

    int current_ = kDefaultStamina;
    double accumulator_ = kDefaultStamina;  // carries the fractions of shares between calls
    PanelOpener panels_ = PanelOpener::Game();
};

}  // namespace game
