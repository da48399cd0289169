// The skill's invincibility against the player's real damage on a shipped level, stepped at 1/60 s: hits are
// ignored for the 15 s and land again once the timer has run out; the main screen's reset ends it early.
#include <gtest/gtest.h>

#include "battle/flow/skills/battle_skill_service.h"
#include "tests/battle/player/service/player_service_fixture.h"

namespace {

using game::BattleSkillService;

class SkillDamageTest : public player_service_testing::PlayerServiceTest {
protected:
    SkillDamageTest() { BattleSkillService::ResetForTests(); }
    ~SkillDamageTest() override { BattleSkillService::ResetForTests(); }

    bool Ready() {
        if (!opened_) return false;
        UseData();
        if (!BuildIntoCover()) return false;
        service().Hooks().isGameRunning = [] { return true; };
        Heal();
        return true;
    }
    void Heal() {
        service().Data().MaxHp = 1000;
        service().Data().CurrentHp = 1000;
    }
    // A shot that ignores cover, so only the invincibility can turn it away.
    bool Hit() { return service().TakeDamage(100, "7", false, true); }
};

TEST_F(SkillDamageTest, HitsAreIgnoredForFifteenSecondsThenLandAgain) {
    ASSERT_TRUE(Ready());
    BattleSkillService& skills = BattleSkillService::Instance();
    skills.StartInvincibility();
    EXPECT_FALSE(Hit());
    Step(14 * 60);  // 14 s
    EXPECT_TRUE(skills.IsInvincible());
    EXPECT_GT(skills.InvincibleSecondsLeft(), 0.0f);
    EXPECT_FALSE(Hit());
    EXPECT_EQ(service().Data().CurrentHp, 1000);
    Step(61);  // past 15 s
    EXPECT_FALSE(skills.IsInvincible());
    EXPECT_TRUE(Hit());
    EXPECT_EQ(service().Data().CurrentHp, 900);

    // A reset at the battle's end (main screen or restart) ends a running invincibility at once.
    Heal();
    skills.StartInvincibility();
    EXPECT_FALSE(Hit());
    skills.ResetSkills();
    EXPECT_TRUE(Hit());
    Step(16 * 60);  // the cancelled timer does not come back
    EXPECT_FALSE(skills.IsInvincible());
}

}  // namespace
