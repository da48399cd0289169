// core/data/config_loader.h: loads the 23 configuration tables into typed row arrays at start-up.
// Every table ends in one of two ways, loaded or failed (missing, not JSON, wrong shape or a wrong-typed
// field), and the callback runs once all 23 have ended, so a bad table can never stall the loading screen.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/data/config_rows.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// One table asked of the text source.
struct ConfigTableRequest {
    std::string tableName;
    std::string assetPath;                     // "Assets.Pro_ca_ject.GameJson." + tableName + ".json"
    engine::Handle<engine::GameObject> owner;  // the asset is retained for this object
};
// Called once per request, now or on a later frame: the table's text, or nullopt when the asset is missing.
using ConfigTextDone = std::function<void(std::optional<std::string> text)>;
// Where table text comes from: the asset-bundle manager in the game, a folder of files in tests and tools.
using ConfigTextSource = std::function<void(const ConfigTableRequest& request, ConfigTextDone done)>;

// A source that reads <folder>/<table>.json at once (content/GameJson or test fixtures).
[[nodiscard]] ConfigTextSource MakeFolderConfigSource(std::filesystem::path folder);

class ConfigLoader {
public:
    // The game's loader has no source until SetTextSource; tests build their own.
    ConfigLoader() = default;
    explicit ConfigLoader(ConfigTextSource source) : source_(std::move(source)) {}
    ConfigLoader(const ConfigLoader&) = delete;
    ConfigLoader& operator=(const ConfigLoader&) = delete;

    static ConfigLoader& Instance();
    // Tests only: the game's loader as new (no source, no rows, not started), so rows never leak from one
    // test into the next. Completions still on their way for the old state are dropped.
    static void ResetForTests();

    void SetTextSource(ConfigTextSource source) { source_ = std::move(source); }

    // Requests every table in load order; `callback` runs once, after the last table has loaded or failed.
    // Called once; a second call is logged and ignored. With no source every table fails.
    void Init(std::function<void()> callback, engine::Handle<engine::GameObject> owner = {});
    // Parses `text` into the table named `tableName` (exact name). False, with one log line naming the table,
    // when the name is unknown or the text is not a JSON array of objects whose fields have their types; the
    // table's rows are then left as they were.
    bool ParseTable(std::string_view tableName, std::string_view text);

    [[nodiscard]] static std::string AssetPathOf(std::string_view tableName);
    [[nodiscard]] static const std::array<std::string_view, kConfigTableCount>& TableNames() {
        return kConfigTableNames;
    }
    // The JSON keys of a table's row fields in declaration order; empty for an unknown table.
    [[nodiscard]] static std::vector<std::string_view> KeysOf(std::string_view tableName);

    // Progress of Init: tables that ended so far (loaded + failed), which failed and which are still awaited.
    [[nodiscard]] int LoadedCount() const { return loadedCount_; }
    [[nodiscard]] bool IsComplete() const { return loadedCount_ == static_cast<int>(kConfigTableCount); }
    [[nodiscard]] bool HasFailures() const { return !failedTables_.empty(); }
    [[nodiscard]] const std::vector<std::string>& FailedTables() const { return failedTables_; }
    [[nodiscard]] std::vector<std::string> PendingTables() const;
    [[nodiscard]] bool IsTableLoaded(std::string_view tableName) const;

    // The row arrays by row type; empty until their table has loaded (and for a failed table).
    template <class Row>
    [[nodiscard]] const std::vector<Row>& RowsOf() const {
        return std::get<std::vector<Row>>(tables_);
    }
    [[nodiscard]] const std::vector<LocalizedTextConfigRow>& LocalizedTextRows() const {
        return RowsOf<LocalizedTextConfigRow>();
    }
    [[nodiscard]] const std::vector<SceneConfigRow>& SceneRows() const { return RowsOf<SceneConfigRow>(); }
    [[nodiscard]] const std::vector<LevelConfigRow>& LevelRows() const { return RowsOf<LevelConfigRow>(); }
    [[nodiscard]] const std::vector<LevelRewardConfigRow>& LevelRewardRows() const {
        return RowsOf<LevelRewardConfigRow>();
    }
    [[nodiscard]] const std::vector<GunConfigRow>& GunRows() const { return RowsOf<GunConfigRow>(); }
    [[nodiscard]] const std::vector<EnemyConfigRow>& EnemyRows() const { return RowsOf<EnemyConfigRow>(); }
    [[nodiscard]] const std::vector<PlayerLevelConfigRow>& PlayerLevelRows() const {
        return RowsOf<PlayerLevelConfigRow>();
    }
    [[nodiscard]] const std::vector<SkinConfigRow>& SkinRows() const { return RowsOf<SkinConfigRow>(); }
    [[nodiscard]] const std::vector<ChapterConfigRow>& ChapterRows() const {
        return RowsOf<ChapterConfigRow>();
    }
    [[nodiscard]] const std::vector<TrialGunWeightConfigRow>& TrialGunWeightRows() const {
        return RowsOf<TrialGunWeightConfigRow>();
    }
    [[nodiscard]] const std::vector<MissionConfigRow>& MissionRows() const {
        return RowsOf<MissionConfigRow>();
    }
    [[nodiscard]] const std::vector<LevelEnemyConfigRow>& LevelEnemyRows() const {
        return RowsOf<LevelEnemyConfigRow>();
    }
    [[nodiscard]] const std::vector<OnlineBoxConfigRow>& OnlineBoxRows() const {
        return RowsOf<OnlineBoxConfigRow>();
    }
    [[nodiscard]] const std::vector<SignInConfigRow>& SignInRows() const { return RowsOf<SignInConfigRow>(); }
    [[nodiscard]] const std::vector<DiamondShopConfigRow>& DiamondShopRows() const {
        return RowsOf<DiamondShopConfigRow>();
    }
    [[nodiscard]] const std::vector<GoldRewardConfigRow>& GoldRewardRows() const {
        return RowsOf<GoldRewardConfigRow>();
    }
    [[nodiscard]] const std::vector<ObstacleConfigRow>& ObstacleRows() const {
        return RowsOf<ObstacleConfigRow>();
    }
    [[nodiscard]] const std::vector<AttributeLevelConfigRow>& AttributeLevelRows() const {
        return RowsOf<AttributeLevelConfigRow>();
    }
    [[nodiscard]] const std::vector<AttributeUpgradeConfigRow>& AttributeUpgradeRows() const {
        return RowsOf<AttributeUpgradeConfigRow>();
    }
    [[nodiscard]] const std::vector<AttributeMaxLevelConfigRow>& AttributeMaxLevelRows() const {
        return RowsOf<AttributeMaxLevelConfigRow>();
    }
    [[nodiscard]] const std::vector<GunAbilityConfigRow>& GunAbilityRows() const {
        return RowsOf<GunAbilityConfigRow>();
    }
    [[nodiscard]] const std::vector<GunUpgradeCostConfigRow>& GunUpgradeCostRows() const {
        return RowsOf<GunUpgradeCostConfigRow>();
    }
    [[nodiscard]] const std::vector<CrossPromoteRewardConfigRow>& CrossPromoteRewardRows() const {
        return RowsOf<CrossPromoteRewardConfigRow>();
    }

    // The rows of the table at load position I (0-based), for generic readers and checks.
    template <std::size_t I>
    [[nodiscard]] const std::vector<std::tuple_element_t<I, ConfigRowTypes>>& Rows() const {
        return std::get<I>(tables_);
    }

private:
    template <class Tuple>
    struct VectorsOf;
    template <class... Row>
    struct VectorsOf<std::tuple<Row...>> {
        using type = std::tuple<std::vector<Row>...>;
    };

    void RequestTable(std::size_t index);
    void OnTableText(std::size_t index, std::optional<std::string> text);
    void EndTable(std::size_t index, bool loaded);

    ConfigTextSource source_;
    std::function<void()> callback_;
    engine::Handle<engine::GameObject> owner_;
    bool started_ = false;
    int loadedCount_ = 0;
    std::array<bool, kConfigTableCount> ended_{};
    std::array<bool, kConfigTableCount> loaded_{};
    std::vector<std::string> failedTables_;
    typename VectorsOf<ConfigRowTypes>::type tables_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // late completions check it
};

}  // namespace game
