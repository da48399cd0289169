// The shipped level rows planned for three seeds at the default rifle's damage per second: checked for the
// planner's invariants and pinned, entry by entry and bit by bit, by a committed table. Regenerate the table
// after a deliberate change with BULWARK_UPDATE_GOLDEN=1.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "battle/enemies/waves/enemy_wave_plan_service.h"
#include "battle/random/battle_random.h"
#include "tests/battle/enemies/waves/shipped_tables.h"

namespace {

using game::EnemyWavePlanService;
using game::LevelEnemyConfigRow;
using game::PlannedEnemyData;

// The levels fall on each side of the limits CheckInvariants uses: 1, 4 and 7 are at most 8, 10
// and 13 lie below 16, and 19, 29 and 50 lie above it. Adding a level or a seed changes the pinned
// text, so the table has to be regenerated with it.
constexpr int kLevels[] = {1, 4, 7, 10, 13, 19, 29, 50};
constexpr std::uint64_t kSeeds[] = {1, 2, 3};
// 20 / 0.12 is 166.67, cut to a whole number.
constexpr int kRifleDps = 166;  // attack 20 every 0.12 s

std::filesystem::path GoldenPath() {
    return testing_support::SourceDir() / "tests" / "battle" / "enemies" / "waves" / "wave_plan_golden.txt";
}

struct RangePair {
    float lo = 0.0f;
    float hi = 0.0f;
};

// The kind's hits range of a round as the planner reads it: the last row of the kind wins.
RangePair RangeOf(int kind, int round, int level) {
    if (level == 2) return {0.9f, 0.9f};
    RangePair range;
    for (const game::EnemyConfigRow& row : waves_test::ShippedTables().EnemyRows()) {
        if (row.UnitKind != kind) continue;
        const auto& pair = round == 2   ? row.SecondRoundHitsToKill
                           : round == 3 ? row.ThirdRoundHitsToKill
                                        : row.FirstRoundHitsToKill;
        range = {static_cast<float>(pair.at(0)), static_cast<float>(pair.at(1))};
    }
    return range;
}

// Recomputes what the planner promised from the row and the finished plan. The checks are EXPECTs,
// so one bad entry doesn't hide the others, and the caller still formats the plan afterwards.
void CheckInvariants(const LevelEnemyConfigRow& row, const EnemyWavePlanService& planner) {
    const std::vector<PlannedEnemyData>& plan = planner.GetPlannedEnemies();
    const int count = static_cast<int>(plan.size());
    // A row whose minimum exceeds its maximum is held to the maximum, hence the smaller of the
    // two.
    EXPECT_GE(count, std::min(row.MinEnemyCount, row.MaxEnemyCount));
    EXPECT_LE(count, row.MaxEnemyCount);

    std::map<int, int> caps;
    for (const std::string& entry : row.EnemyKindCaps) {
        // An entry of "-1" ends the list. The others read "kind|cap", so "4|10" allows ten enemies
        // of kind 4.
        if (entry == "-1") break;
        const auto bar = entry.find('|');
        caps[std::stoi(entry.substr(0, bar))] = std::stoi(entry.substr(bar + 1));
    }
    std::map<int, int> kinds;
    for (const PlannedEnemyData& e : plan) ++kinds[e.UnitKind];
    for (const auto& [kind, cap] : caps) {
        if (kind != 1) {
            EXPECT_LE(kinds[kind], cap) << "kind " << kind;  // kind 1 is the capped-out fallback
        }
    }

    const bool easy = row.LevelId <= 8;
    const int dps = planner.GetDps();
    for (int i = 0; i < count; ++i) {
        const PlannedEnemyData& e = plan[static_cast<std::size_t>(i)];
        SCOPED_TRACE(testing::Message() << "entry " << i + 1);
        EXPECT_EQ(e.SerialId, i + 1);
        // Three ids per kind, one for each size: kind 1 has 1 to 3, kind 2 has 4 to 6, and kind 4
        // at size 2 is 11.
        EXPECT_EQ(e.EnemyId, e.UnitKind * 3 - 3 + e.Size);
        EXPECT_GE(e.Size, 1);
        EXPECT_LE(e.Size, 3);
        // The first three entries of a plan, and whole plans up to level 8, carry no added hits.
        if (i < 3 || easy) {
            EXPECT_EQ(e.AddedHits, 0.0f);
        }
        if (e.AddedHits != 0.0f) {
            // A share of the cut HP: the extra seconds and HP were added on top of the planned ones.
            EXPECT_GE(e.AddedHits, 0.5f);
            EXPECT_LE(e.AddedHits, row.LevelId < 16 ? 0.9f : 1.2f);
            EXPECT_GT(e.Hp - static_cast<int>(e.AddedHits * static_cast<float>(dps)), 0);
            // The checks below tie Hp to a plain draw and hold the draw to its range, which an
            // entry with added hits need not satisfy.
            continue;
        }
        const float drawn = e.Hits;
        // The product is truncated, not rounded: 0.5 hits at 166 damage per second give 83 HP.
        EXPECT_EQ(e.Hp, static_cast<int>(drawn * static_cast<float>(dps)));
        if (e.Round == 4) {
            EXPECT_EQ(drawn, 0.5f);
            EXPECT_EQ(e.Size, 1);
            continue;
        }
        EXPECT_TRUE(!easy || e.Round != 3);
        // Only a round's last enemy can have been clipped to its budget; every other keeps its draw.
        const bool lastOfRun = i + 1 == count || plan[static_cast<std::size_t>(i) + 1].Round != e.Round;
        if (!lastOfRun) {
            const RangePair range = RangeOf(e.UnitKind, e.Round, row.LevelId);
            EXPECT_GE(drawn, range.lo);
            EXPECT_LE(drawn, range.hi);
            EXPECT_EQ(e.Size, EnemyWavePlanService::GetSize(drawn));
        }
    }

    // Each run of one round spends its budget: every enemy but the run's last left more than 10 HP of it,
    // and no run holds more than 20.
    const int total = planner.GetTotalHp();
    // A run is a stretch of neighbouring entries with the same round, and a round that comes back
    // later starts a new run with a budget of its own. The inner loop passes at least the entry at
    // start, so the outer loop moves on.
    for (int start = 0; start < count;) {
        const int round = plan[static_cast<std::size_t>(start)].Round;
        int end = start;
        while (end < count && plan[static_cast<std::size_t>(end)].Round == round) ++end;
        if (round != 4) {
            // Whole-number shares: a total of 1000 gives round 2 a budget of 400 and rounds 1 and
            // 3 a budget of 300 each. Round 4 isn't measured against a budget.
            const int budget = total * (round == 2 ? 40 : 30) / 100;
            int spent = 0;
            for (int i = start; i + 1 < end; ++i) {
                const PlannedEnemyData& e = plan[static_cast<std::size_t>(i)];
                // Added HP comes on top of the budget, so it is taken off again before summing.
                spent += e.Hp - static_cast<int>(e.AddedHits * static_cast<float>(dps));
            }
            // With a budget of 300, the enemies before the last must total less than 290. A run of
            // one enemy spends 0 here, so its budget must exceed 10.
            EXPECT_LT(spent, budget - 10) << "round " << round << " from entry " << start + 1;
            EXPECT_LE(end - start, 20);
        }
        start = end;
    }
}

// The floats are written as their bit patterns in hex, 0.5 as 3f000000, so a change in the last
// bit shows up where decimal output could hide it. std::hex stays in force on the stream, so
// std::dec must follow before the next plain number.
std::string FormatPlan(int level, std::uint64_t seed, const EnemyWavePlanService& planner) {
    std::ostringstream out;
    out << "level " << level << " seed " << seed << " dps " << planner.GetDps() << " total "
        << planner.GetTotalHp() << " boss " << planner.GetBossHp() << " count "
        << planner.GetPlannedEnemies().size() << "\n";
    for (const PlannedEnemyData& e : planner.GetPlannedEnemies()) {
        out << "  " << e.SerialId << " id " << e.EnemyId << " kind " << e.UnitKind << " size " << e.Size
            << " hp " << e.Hp << " hits " << std::hex << std::bit_cast<std::uint32_t>(e.Hits) << std::dec
            << " round " << e.Round << " added " << std::hex << std::bit_cast<std::uint32_t>(e.AddedHits)
            << std::dec << "\n";
    }
    return out.str();
}

TEST(EnemyWavePlanGolden, ShippedRowsKeepTheirInvariantsAndTheirPinnedPlans) {
    std::string all;
    for (const int level : kLevels) {
        const LevelEnemyConfigRow& row = waves_test::ShippedLevelEnemyRow(level);
        // The row was fetched by position, level - 1, so this catches a table that is out of order
        // or has a gap.
        ASSERT_EQ(row.LevelId, level);
        for (const std::uint64_t seed : kSeeds) {
            SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
            EnemyWavePlanService planner;
            // A new generator for each level and seed keeps one plan's number of draws from
            // shifting the next plan.
            engine::Random random(game::BattleRandom::SeedOf(seed, level, "plan"));
            planner.Plan(row,
                         {.dps = kRifleDps,
                          .hpFactor = waves_test::ShippedHpFactor(level),
                          .reachedLevel = level,
                          .enemyRows = waves_test::ShippedTables().EnemyRows()},
                         random);
            CheckInvariants(row, planner);
            all += FormatPlan(level, seed, planner);
        }
    }
    // The temporary stream closes at the end of its statement, so the table is complete before the
    // skip returns. Invariant failures above are still reported in this mode, but they don't stop
    // the write.
    if (const char* update = std::getenv("BULWARK_UPDATE_GOLDEN"); update != nullptr && *update == '1') {
        std::ofstream(GoldenPath(), std::ios::binary) << all;
        GTEST_SKIP() << "wrote " << GoldenPath();
    }
    // Binary mode on both write and read keeps newlines untranslated, so the bytes match on every
    // platform.
    std::ifstream in(GoldenPath(), std::ios::binary);
    ASSERT_TRUE(in) << "missing " << GoldenPath();
    const std::string golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream want(golden);
    std::istringstream got(all);
    std::string wantLine;
    std::string gotLine;
    int line = 0;
    while (true) {
        // Both sides are read before either result is tested. When one text runs out first, its
        // line comes back empty and differs from the other's, so a missing or extra entry fails
        // too.
        const bool moreWant = static_cast<bool>(std::getline(want, wantLine));
        const bool moreGot = static_cast<bool>(std::getline(got, gotLine));
        ++line;
        if (!moreWant && !moreGot) break;
        ASSERT_EQ(gotLine, wantLine) << "first difference at line " << line << " of " << GoldenPath();
    }
}

}  // namespace
