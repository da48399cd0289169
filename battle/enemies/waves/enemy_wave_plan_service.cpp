/*
 * Builds the battle's enemy list by spending an HP budget round by round. The one-argument Plan
 * gathers inputs from services and hooks, then calls the other, which resets the members, bounds
 * the DPS, reads caps and limits, and takes either the fixed tutorial or the three rounds. Each
 * round draws a kind, then its hits, and turns hits into HP through the DPS. Once the rounds are
 * done, the list is padded to the minimum and then cut to the maximum, with part of the cut HP
 * handed back. The steps share member state and one random stream, so changing the order or number
 * of draws changes the plan for a given seed.
 */
#include "battle/enemies/waves/enemy_wave_plan_service.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "battle/random/battle_random.h"
#include "core/data/config_loader.h"
#include "core/data/level_config_service.h"
#include "core/data/level_progress_service.h"
#include "engine/core/log.h"

namespace game {

namespace {

// Largest DPS a plan accepts: DPS x 15 (the boss cap) must stay inside an int.
constexpr int kMaxDps = 100'000'000;
// Longest plan padding may build; a remote minimum past it is a typo, not a level.
constexpr int kMaxPlanLength = 1000;

// Truncation toward zero of a single-precision value; NaN gives 0 and values past the int range saturate,
// so no cast is ever undefined.
int TruncateToInt(float value) {
    // NaN fails both comparisons below, so without this test it would reach the cast.
    if (std::isnan(value)) return 0;
    // The int maximum has no exact float form; 2147483648 is the nearest float above it, hence
    // ">=" here.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int ClampToInt(long long value) {
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check rejects trailing characters, so "3x" fails although from_chars reads a 3 from
    // it.
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int EnemyWavePlanService::ComputeDps(float fireInterval, float attack) {
    if (!std::isfinite(fireInterval) || fireInterval <= 0.0f || !std::isfinite(attack)) {
        engine::Log::Warn("waves: best main gun has fire interval {} and attack {}; no damage per second",
                          fireInterval, attack);
        return 0;
    }
    // An interval of 0.25 and an attack of 10 give 4 * 10 = 40. The reciprocal is rounded before
    // the product, so attack / fireInterval could truncate to a different number.
    const float dps = (1.0f / fireInterval) * attack;
    // Written as a negated "<" so that NaN, from an infinite reciprocal times a zero attack, is
    // refused too. A negative attack passes here and is raised to 1 by Plan.
    if (!(dps < static_cast<float>(kMaxDps))) {
        engine::Log::Warn("waves: best main gun's damage per second {} is out of range; using 0", dps);
        return 0;
    }
    return TruncateToInt(dps);
}

int EnemyWavePlanService::GetSize(float hits) {
    const double wide = hits;
    if (wide <= 1.1) return 1;
    if (wide <= 1.8) return 2;
    if (wide >= 1.9) return 3;
    return 1;
}

void EnemyWavePlanService::Plan(const LevelEnemyConfigRow& row) {
    WavePlanInputs inputs;
    if (bestMainGun_) {
        const BestMainGun gun = bestMainGun_();
        inputs.dps = ComputeDps(gun.fireInterval, gun.attack);
    } else {
        // This flag is not reset by Plan, unlike the other logged flags, so the warning appears
        // once per service object rather than once per plan.
        if (!loggedGunSource_)
            engine::Log::Warn("waves: no best-main-gun source installed; planning with DPS 1");
        loggedGunSource_ = true;
        inputs.dps = 1;
    }
    LevelConfigService& levels = LevelConfigService::Instance();
    inputs.hpFactor = levels.GetHpFactor();
    inputs.minCountOverride = levels.GetEnemyMinOverride(row.LevelId);
    inputs.maxCountOverride = levels.GetEnemyMaxOverride(row.LevelId);
    inputs.reachedLevel = LevelProgressService::Instance().GetLevel();
    inputs.tutorialFinished = IsTutorialFinished();
    inputs.enemyRows = ConfigLoader::Instance().EnemyRows();
    Plan(row, inputs, BattleRandom::Instance().Stream(RandomStream::Plan));
}

void EnemyWavePlanService::Plan(const LevelEnemyConfigRow& row, const WavePlanInputs& inputs,
                                engine::Random& random) {
    NextSerialId = 1;
    PlannedEnemies.clear();
    kindCounts_.clear();
    LevelEnemyRow = row;
    isTutorialPlan_ = false;
    loggedLongWeights_ = false;
    loggedNoKinds_ = false;
    loggedShortRange_ = false;
    // Borrowed from the caller, like the enemy rows, and dropped again at the end of this call.
    random_ = &random;
    enemyRows_ = inputs.enemyRows;

    TotalHp = TruncateToInt(static_cast<float>(row.TotalHpBudget) * inputs.hpFactor);
    Level = row.LevelId;
    ReadKindCaps();
    Dps = inputs.dps;
    if (Dps < 1) {
        engine::Log::Warn("waves: damage per second {} is below 1; level {} is planned with 1", Dps, Level);
        Dps = 1;
    } else if (Dps > kMaxDps) {
        engine::Log::Warn("waves: damage per second {} is out of range; level {} is planned with {}", Dps,
                          Level, kMaxDps);
        Dps = kMaxDps;
    }
    // Needs the bounded DPS from just above: at most 100,000,000 * 15 = 1,500,000,000, which fits
    // an int.
    ClampBossHp();
    ReadEnemyCountLimits(inputs);
    // Replaying level 1 after reaching a later one gets the normal rounds. The tutorial plan
    // ignores the HP budget, the kind caps and the count limits.
    if (Level == 1 && inputs.reachedLevel == 1 && !inputs.tutorialFinished) {
        PlanTutorial();
    } else {
        PlanRounds();
    }
    random_ = nullptr;
    enemyRows_ = {};
}

// Reads entries of the form "kind|cap": "3|2" lets weighted draws plan kind 3 twice at most. "-1"
// ends the list, and an entry without exactly one bar is skipped silently. A cap of 0 or less bars
// the kind from the draws.
void EnemyWavePlanService::ReadKindCaps() {
    KindCaps.clear();
    for (const std::string& entry : LevelEnemyRow.EnemyKindCaps) {
        if (entry == "-1") break;
        const std::size_t bar = entry.find('|');
        if (bar == std::string::npos || entry.find('|', bar + 1) != std::string::npos) continue;
        const std::string_view text(entry);
        int kind = 0;
        int cap = 0;
        if (!ParseInt(text.substr(0, bar), kind) || !ParseInt(text.substr(bar + 1), cap)) {
            engine::Log::Warn("waves: level {} kind cap '{}' is not two whole numbers; skipped",
                              LevelEnemyRow.LevelId, entry);
            continue;
        }
        if (KindCaps.contains(kind)) {
            engine::Log::Warn("waves: level {} caps kind {} twice; the later cap {} holds",
                              LevelEnemyRow.LevelId, kind, cap);
        }
        KindCaps[kind] = cap;
    }
}

void EnemyWavePlanService::ClampBossHp() {
    BossHp = 0;
    const int budget = LevelEnemyRow.BossHpBudget;
    if (budget <= 0) return;
    BossHp = budget;
    // The ratio is a whole-number division, so the cap starts at 16 full seconds: with DPS 100 a
    // budget of 1599 stays, while 1600 becomes 1500.
    if (Dps > 0 && budget / Dps > BossMaxRatio) BossHp = Dps * BossMaxRatio;
}

void EnemyWavePlanService::ReadEnemyCountLimits(const WavePlanInputs& inputs) {
    MinEnemyCount = inputs.minCountOverride != 0 ? inputs.minCountOverride : LevelEnemyRow.MinEnemyCount;
    MaxEnemyCount = inputs.maxCountOverride != 0 ? inputs.maxCountOverride : LevelEnemyRow.MaxEnemyCount;
    if (MinEnemyCount > kMaxPlanLength) {
        engine::Log::Warn("waves: level {} asks for at least {} enemies; padding stops at {}", Level,
                          MinEnemyCount, kMaxPlanLength);
        MinEnemyCount = kMaxPlanLength;
    }
    // A negative maximum would turn into a huge size when PlanRounds converts it to std::size_t. A
    // maximum of 0 is valid and empties the plan.
    if (MaxEnemyCount < 0) {
        engine::Log::Warn("waves: level {} has a negative enemy maximum {}; read as 0", Level, MaxEnemyCount);
        MaxEnemyCount = 0;
    }
}

// Truncation can give 0 HP: 0.5 hits at DPS 1 is 0.5, so 0. Callers must cope with an entry that
// uses up no budget.
int EnemyWavePlanService::HpOf(float hits) const {
    return TruncateToInt(hits * static_cast<float>(Dps));
}

// Two enemies of 0.5 and 0.6 hits in round 1, then one of 0.7 in round 2. Size is fixed at 1,
// which is what makes the id 10 * 3 - 3 + 1 = 28.
void EnemyWavePlanService::PlanTutorial() {
    isTutorialPlan_ = true;
    static_assert(kTutorialUnitKind * 3 - 3 + 1 == kTutorialEnemyId);
    const auto add = [this](float hits, int round) { Append(kTutorialUnitKind, 1, HpOf(hits), hits, round); };
    for (int i = 0; i < TutorialFirstCount; ++i) add(0.5f + 0.1f * static_cast<float>(i), 1);
    for (int i = 0; i < TutorialSecondCount; ++i) add(0.7f + 0.1f * static_cast<float>(i), 2);
}

void EnemyWavePlanService::PlanRounds() {
    for (int round = 1; round <= 3; ++round) {
        // Multiplied in 64 bits, since TotalHp * 40 can pass the int range. Each share truncates
        // by itself: 1001 HP gives 300, 400 and 300, and the odd point is lost.
        const long long share = static_cast<long long>(TotalHp) * HpShares[round - 1] / 100;
        PlanRound(ClampToInt(share), round);
    }
    const int planned = static_cast<int>(PlannedEnemies.size());
    // Padding comes before the cut, so the maximum wins when the two limits conflict.
    if (planned < MinEnemyCount) PadToMinimum(MinEnemyCount - planned);
    if (static_cast<int>(PlannedEnemies.size()) > MaxEnemyCount) {
        long long cutHp = 0;
        for (std::size_t i = static_cast<std::size_t>(MaxEnemyCount); i < PlannedEnemies.size(); ++i)
            cutHp += PlannedEnemies[i].Hp;
        PlannedEnemies.resize(static_cast<std::size_t>(MaxEnemyCount));
        SpreadCutHp(cutHp);
    }
}

void EnemyWavePlanService::PlanRound(int budget, int round) {
    // Easy levels have no third round of their own: it is planned as a first round.
    if (IsEasyLevel() && round == 3) round = 1;
    if (budget <= 0) return;
    // The limit also ends rounds whose entries have 0 HP and leave the budget as it was.
    for (int i = 0; i < kRoundEntryLimit; ++i) {
        const int kind = PickKind();
        const HitsRange range = GetHitsRange(kind, round);
        float hits = random_->RangeInclusive(range.lo, range.hi);
        const int size = GetSize(hits);  // from the drawn value, even when the HP is clipped below
        int hp = HpOf(hits);
        if (budget < hp) {
            // The last entry shrinks to the budget left, but not below MinHits. With DPS 100 and
            // 30 HP left, 0.3 hits becomes 0.5, the enemy gets 50 HP and the round overspends by
            // 20.
            hits = std::max(static_cast<float>(budget) / static_cast<float>(Dps), MinHits);
            hp = HpOf(hits);
        }
        Append(kind, size, hp, hits, round);
        budget -= hp;
        // Checked after the append, so a round with a positive budget always adds at least one enemy.
        if (budget <= 10) break;
        // Counts the whole plan, not this round. If round 1 already planned five, each later round
        // with a budget still adds one and stops.
        if (IsEasyLevel() && static_cast<int>(PlannedEnemies.size()) >= EasyLevelMaxEnemies) break;
    }
}

// Padding HP comes on top of the rounds' budget. Kinds are still drawn by weight and cap, and
// round 4 marks these entries.
void EnemyWavePlanService::PadToMinimum(int count) {
    for (int i = 0; i < count; ++i) {
        const int kind = PickKind();
        Append(kind, GetSize(MinHits), HpOf(MinHits), MinHits, 4);
    }
}

// Gives each enemy from the fourth on one random share until the cut HP is used up; the last share
// may exceed what is left. With DPS 100 and 100 HP cut, rolls of 0.7 and 0.6 give 70 and 60. Size
// and enemy id stay as planned.
void EnemyWavePlanService::SpreadCutHp(long long cutHp) {
    if (cutHp <= 0 || IsEasyLevel()) return;
    // The first three enemies never change; HP left after the last enemy is dropped.
    for (std::size_t i = 3; i < PlannedEnemies.size(); ++i) {
        const float extra = RollExtraHits();
        const int add = HpOf(extra);
        if (add != 0) {
            PlannedEnemies[i].AddHp(add, extra);
            cutHp -= add;
        }
        if (cutHp <= 0) break;
    }
}

float EnemyWavePlanService::RollExtraHits() {
    if (IsEasyLevel()) return 0.0f;
    return Level < 16 ? random_->RangeInclusive(0.5f, 0.9f) : random_->RangeInclusive(0.5f, 1.2f);
}

// Draws by weight and redraws while the kind is at its cap, so a capped kind's chances pass to the
// others in proportion to their own.
int EnemyWavePlanService::PickKind() {
    const std::vector<int>& kinds = LevelEnemyRow.EnemyKinds;
    if (kinds.empty()) {
        if (!loggedNoKinds_) {
            engine::Log::Warn("waves: level {} lists no enemy kinds; planning kind 1", Level);
            loggedNoKinds_ = true;
        }
        return 1;
    }
    std::span<const int> weights(LevelEnemyRow.EnemyKindWeights);
    // Extra weights could yield an index past the end of the kinds. With fewer weights than kinds,
    // the kinds beyond them are not drawn.
    if (weights.size() > kinds.size()) {
        if (!loggedLongWeights_) {
            engine::Log::Warn(
                "waves: level {} has {} kind weights for {} kinds; the extra weights are ignored", Level,
                weights.size(), kinds.size());
            loggedLongWeights_ = true;
        }
        weights = weights.first(kinds.size());
    }
    for (int draw = 0; draw < kKindDraws; ++draw) {
        const int kind = kinds[static_cast<std::size_t>(PickWeightedIndex(weights))];
        if (IsBelowCap(kind)) return kind;
    }
    return 1;  // every draw was capped: kind 1, whatever its cap
}

// With weights 3 and 2, r runs from 0 to 4: 0 to 3 pick index 0, and 4 becomes 1 after the
// subtraction and picks index 1. A first weight of 0 is still picked when r is 0.
int EnemyWavePlanService::PickWeightedIndex(std::span<const int> weights) {
    long long sum = 0;
    for (const int w : weights) sum += w;
    long long r = random_->Range(0, ClampToInt(sum));  // 0, without a draw, when the sum is not positive
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // ">=" on purpose: index 0 takes one value more than its weight, the last index one fewer.
        if (weights[i] >= r) return static_cast<int>(i);
        r -= weights[i];
    }
    // Reached when there are no weights, which selects the first kind.
    return 0;
}

bool EnemyWavePlanService::IsBelowCap(int kind) const {
    const auto cap = KindCaps.find(kind);
    if (cap == KindCaps.end()) return true;
    // A cap of 2 passes at counts 0 and 1 and fails at 2.
    return CountOfKind(kind) < cap->second;
}

int EnemyWavePlanService::CountOfKind(int kind) const {
    for (const auto& [counted, count] : kindCounts_) {
        if (counted == kind) return count;
    }
    return 0;
}

// The single place where entries are added, which keeps serial numbers and kind counts in step
// with the list. Kind 4 with size 2 becomes enemy id 4 * 3 - 3 + 2 = 11. Cutting the plan does not
// lower the counts, so no kind may be drawn after it.
void EnemyWavePlanService::Append(int kind, int size, int hp, float hits, int round) {
    PlannedEnemies.emplace_back(NextSerialId++, kind * 3 - 3 + size, kind, size, hp, hits, round);
    // Counted as they are added: the cap check runs for every draw, and a capped kind can take 101 draws.
    for (auto& [counted, count] : kindCounts_) {
        if (counted == kind) {
            ++count;
            return;
        }
    }
    kindCounts_.emplace_back(kind, 1);
}

EnemyWavePlanService::HitsRange EnemyWavePlanService::GetHitsRange(int kind, int round) {
    // Level 2 ignores the table: each round entry starts at 0.9 hits, which is size 1.
    if (Level == 2) return {0.9f, 0.9f};
    if (round == 2) return GetRoundRange(kind, 2);
    if (round == 3) return GetRoundRange(kind, 3);
    return GetRoundRange(kind, 1);
}

EnemyWavePlanService::HitsRange EnemyWavePlanService::GetRoundRange(int kind, int column) {
    // Stays 0 to 0 when the table has no row of this kind.
    HitsRange range;
    for (const EnemyConfigRow& row : enemyRows_) {
        if (row.UnitKind != kind) continue;  // the last matching row wins
        const std::vector<double>& pair = column == 1   ? row.FirstRoundHitsToKill
                                          : column == 2 ? row.SecondRoundHitsToKill
                                                        : row.ThirdRoundHitsToKill;
        if (pair.size() < 2 && !loggedShortRange_) {
            engine::Log::Warn(
                "waves: enemy {} has {} values in its round-{} hits range; missing ends read as 0",
                row.EnemyId, pair.size(), column);
            loggedShortRange_ = true;
        }
        range.lo = pair.size() > 0 ? static_cast<float>(pair[0]) : 0.0f;
        range.hi = pair.size() > 1 ? static_cast<float>(pair[1]) : 0.0f;
    }
    return range;
}

}  // namespace game
