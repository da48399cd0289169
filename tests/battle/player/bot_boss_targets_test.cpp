// The bot's boss-fight choices: which missile must be shot down first, and which targets never take the
// scope. A missile counts only while it flies at the player's own cover point.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "battle/player/bot/bot_boss_targets.h"

namespace {

using game::BotTarget;
using game::BotTargetKind;

// Builds small target lists by hand and checks the two decisions the bot takes from them: which
// missile is urgent and whether to use the scope. The helpers give head and chest the same point,
// so the results do not depend on which of them a distance is measured to.
BotTarget Missile(int id, glm::vec3 at, glm::vec3 aimedAt) {
    return {.id = id, .kind = BotTargetKind::Missile, .aimedAt = aimedAt, .head = at, .chest = at};
}

// Leaves aimedAt at its default, because only missiles carry an aim point in these cases.
BotTarget Of(int id, BotTargetKind kind, glm::vec3 at) {
    return {.id = id, .kind = kind, .head = at, .chest = at};
}

TEST(BotBossTargets, TheUrgentTargetIsTheNearestMissileAimedAtThePlayersCover) {
    const glm::vec3 cover(0.0f, 0.0f, 0.0f);
    const glm::vec3 otherCover(4.0f, 0.0f, 0.0f);
    struct Case {
        const char* name;
        std::vector<BotTarget> targets;
        // No value means the player is between cover points, where even a missile aimed at the
        // last cover is ignored.
        std::optional<glm::vec3> cover;
        int expected;  // -1: none
    };
    // The nearest missile stands in the middle of its list, so taking the first or the last match
    // would fail. From the cover at the origin, missile 6 at (0, 5, 12) is 13 units away, while 5
    // and 7 are about 26 and 27.
    const Case cases[] = {
        {"no missile: the helicopter is played as usual",
         {Of(1, BotTargetKind::BossPart, {0, 9, 30}), Of(2, BotTargetKind::Soldier, {0, 0, 5})},
         cover,
         -1},
        {"a missile at the player's point",
         {Of(1, BotTargetKind::BossPart, {0, 9, 30}), Missile(5, {0, 8, 25}, cover)},
         cover,
         5},
        {"the nearer of two comes first",
         {Missile(5, {0, 8, 25}, cover), Missile(6, {0, 5, 12}, cover), Missile(7, {0, 8, 26}, cover)},
         cover,
         6},
        {"a missile at the cover the player left flies past",
         {Missile(5, {0, 5, 10}, otherCover), Missile(6, {0, 8, 25}, cover)},
         cover,
         6},
        {"only missiles at other points", {Missile(5, {0, 5, 10}, otherCover)}, cover, -1},
        {"float noise in the aim point still means the player",
         {Missile(5, {0, 5, 10}, cover + glm::vec3(0.0f, 0.0f, 0.3f))},
         cover,
         5},
        {"between cover points nothing can hurt the player",
         {Missile(5, {0, 5, 10}, cover)},
         std::nullopt,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BotTarget* urgent = game::UrgentBossTarget(c.targets, c.cover);
        // A null result is turned into -1, so "none" and a wrong id are both caught by one
        // comparison.
        EXPECT_EQ(urgent != nullptr ? urgent->id : -1, c.expected);
    }
}

TEST(BotBossTargets, OnlyFarSoldiersTakeTheScope) {
    struct Case {
        BotTargetKind kind;
        float distance;
        bool scope;
    };
    // The limit passed below is 25, so the soldiers at 10 and 30 lie on either side of it. Boss
    // parts stay without the scope even at 60, which shows that the kind decides before the
    // distance.
    const Case cases[] = {
        {BotTargetKind::Soldier, 10.0f, false},  {BotTargetKind::Soldier, 30.0f, true},
        {BotTargetKind::BossPart, 30.0f, false}, {BotTargetKind::BossPart, 60.0f, false},
        {BotTargetKind::Missile, 30.0f, false},
    };
    for (const Case& c : cases) {
        // Packs both inputs into one number: a kind with value 2 at distance 30 would be traced as
        // 2030.
        SCOPED_TRACE(static_cast<int>(c.kind) * 1000 + static_cast<int>(c.distance));
        // The target's position can stay empty because the distance is handed over separately.
        EXPECT_EQ(game::WantsScope(Of(1, c.kind, {}), c.distance, 25.0f), c.scope);
    }
}

}  // namespace
