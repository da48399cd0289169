// Destructible cover: HP from the tables, damage, fade, flash, the HP label and the crush effect.
#include <gtest/gtest.h>

#include "battle/scene/cover_obstacle.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/battle/scene/scene_fixture.h"

namespace scene_test {
namespace {

using game::CoverObstacle;
using game::ObstacleKind;
using game::SceneService;

// Records how often a crush was asked for and the position and scale of the last one, so a test
// can check the pose without any real effect. The rotation is ignored.
class CountingEffect final : public game::ICrushEffect {
public:
    void Spawn(const glm::vec3& position, const glm::vec3& scale, const glm::quat&) override {
        ++spawns;
        lastPosition = position;
        lastScale = scale;
    }
    int spawns = 0;
    glm::vec3 lastPosition{0.0f};
    glm::vec3 lastScale{0.0f};
};

using CoverObstacleTest = SceneFixture;

// One hit on a fresh crate and the state expected straight after it. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct DamageCase {
    const char* name;
    float damage;  // to a crate of 200 HP
    float hp;
    float alpha;
    const char* label;
    bool destroyed;
    bool barFlashesRed;
};

class CoverObstacleDamage : public SceneFixture, public ::testing::WithParamInterface<DamageCase> {};

// Checks each case at three moments: right after the hit, during the bar's flash, and once label
// and bar have settled. The alpha is tied to the HP left: 60 of 200 stays opaque, 20 of 200 is
// half faded and zero is fully clear.
TEST_P(CoverObstacleDamage, FadesLabelsAndDestroysByRemainingHp) {
    const DamageCase& c = GetParam();
    CoverObstacle& crate = MakeObstacle("Crate", ObstacleKind::Crate, nullptr, true);
    // Full HP is read from the level and kind at start, so a step has to pass before the damage is
    // dealt.
    Step();  // starts: 1 x 200 HP
    ASSERT_FLOAT_EQ(crate.FullHp(), 200.0f);
    ASSERT_FALSE(crate.hpLabel.Get()->ActiveSelf()) << "the label hides at start";

    crate.TakeDamage(c.damage);
    EXPECT_NEAR(crate.CurrentHp(), c.hp, 1e-3f);
    EXPECT_FLOAT_EQ(crate.CurrentColor().a, c.alpha);
    EXPECT_FLOAT_EQ(crate.FlashColor().a, c.alpha);
    // The percentage is a whole number: 123.4 of 200 is 61.7 percent and reads 62%, which plain
    // truncation would show as 61%.
    EXPECT_EQ(crate.hpText.Get()->GetText(), c.label);
    EXPECT_EQ(crate.IsDestroyed(), c.destroyed);
    EXPECT_EQ(crate.GetGameObject().ActiveSelf(), !c.destroyed);
    // The hit shows the label that was hidden at start, unless it destroyed the crate.
    EXPECT_EQ(crate.hpLabel.Get()->ActiveSelf(), !c.destroyed);

    Step(2);  // the bar's flash is under way
    const glm::vec4 bar = crate.hpBar.Get()->Color();
    // Red is full in both white and the flash colour, so only the green channel tells them apart.
    // The two destroying cases expect the flash as well, although crate and label are already
    // inactive.
    if (c.barFlashesRed) {
        EXPECT_LT(bar.g, 1.0f);
        EXPECT_FLOAT_EQ(bar.r, 1.0f);
    } else {
        EXPECT_EQ(bar, glm::vec4(1.0f));
    }
    Step(70);  // over a second later the label is hidden again and the bar white
    EXPECT_FALSE(crate.hpLabel.Get()->ActiveSelf());
    EXPECT_EQ(crate.hpBar.Get()->Color(), glm::vec4(1.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoverObstacleDamage,
    ::testing::Values(DamageCase{"ThirtyPercentIsOpaque", 140.0f, 60.0f, 1.0f, "30%", false, true},
                      DamageCase{"TenPercentIsHalfFaded", 180.0f, 20.0f, 0.5f, "10%", false, true},
                      DamageCase{"RoundsThePercentUp", 76.6f, 123.4f, 1.0f, "62%", false, false},
                      DamageCase{"DamageEqualToHpDestroys", 200.0f, 0.0f, 0.0f, "0%", true, true},
                      DamageCase{"OverkillStopsAtZero", 260.0f, 0.0f, 0.0f, "0%", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoverObstacleTest, HpComesFromTheLevelRateTheKindRowAndTheShieldBonus) {
    UseLevel(1, 1.5);
    // The hook has to be in place before the first step, because HP is worked out there. It
    // returns a fraction that is added to one, so 0.25 multiplies the HP by 1.25.
    SceneService::Instance().Hooks().shieldBonus = [] { return 0.25; };
    CoverObstacle& fence = MakeObstacle("Fence", ObstacleKind::Fence, nullptr);
    Step();
    EXPECT_FLOAT_EQ(fence.FullHp(), 562.5f);  // 1.5 x 300 x 1.25
    EXPECT_FLOAT_EQ(fence.CurrentHp(), 562.5f);
    EXPECT_FLOAT_EQ(fence.LabelBaseHp(), 562.5f);
}

TEST_F(CoverObstacleTest, AKindWithoutATableRowKeepsItsDefaultHpWithAWarning) {
    // An empty table leaves every kind without a row, so the 50 HP checked below can only be the
    // obstacle's own default. The log capture is opened before the step that gives the warning.
    SceneService::Instance().InitObstacleTable({});
    engine::LogCapture log;
    CoverObstacle& sign = MakeObstacle("Sign", ObstacleKind::RoadSign, nullptr);
    Step();
    EXPECT_FLOAT_EQ(sign.FullHp(), 50.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "no obstacle row of kind 5"));
}

TEST_F(CoverObstacleTest, ASecondHitSpawnsNoSecondCrushEffectAndLowersHpFurther) {
    auto effect = std::make_shared<CountingEffect>();
    int askedFor = 0;
    SceneService::Instance().Hooks().effectAction = [&](int id) {
        askedFor = id;
        return effect;
    };
    CoverObstacle& crate = MakeObstacle("Crate", ObstacleKind::Crate, nullptr);
    crate.GetTransform().SetPosition({2.0f, 0.0f, 3.0f});
    Step();
    // The obstacle asks for its effect while starting, not when it breaks; a crate asks for id 6.
    EXPECT_EQ(askedFor, 6);
    ASSERT_TRUE(crate.HasCrushEffect());

    // Exactly the full HP, so the crate breaks at zero. With an effect present it spawns at the
    // crate's position, and the object holding the mesh is hidden.
    crate.TakeDamage(200.0f);
    EXPECT_EQ(effect->spawns, 1);
    EXPECT_EQ(effect->lastPosition, glm::vec3(2.0f, 0.0f, 3.0f));
    EXPECT_EQ(effect->lastScale, glm::vec3(1.0f));
    EXPECT_FALSE(crate.meshRenderer.Get()->GetGameObject().ActiveSelf());

    // The stop at zero applies to the hit that destroys. A later hit still subtracts, so 0 - 10
    // gives -10, while the alpha stays at zero and no second effect is spawned.
    crate.TakeDamage(10.0f);
    EXPECT_EQ(effect->spawns, 1);
    EXPECT_FLOAT_EQ(crate.CurrentHp(), -10.0f);
    EXPECT_FLOAT_EQ(crate.CurrentColor().a, 0.0f);
}

TEST_F(CoverObstacleTest, AHitFlashesTheOwnMaterialRedAndBack) {
    CoverObstacle& crate = MakeObstacle("Crate", ObstacleKind::Crate, nullptr);
    CoverObstacle& other = MakeObstacle("Other", ObstacleKind::Crate, nullptr);
    Step();
    ASSERT_NE(crate.GetMaterial(), nullptr);
    EXPECT_NE(crate.GetMaterial(), other.GetMaterial()) << "each obstacle fades its own material";
    EXPECT_EQ(crate.FlashColor(), glm::vec4(0.6f, 0.0f, 0.0f, 1.0f));

    crate.TakeDamage(10.0f);
    Step(2);  // 1/30 s into the 0.05 s leg toward the flash colour
    // The crate's green starts at 0.4 and the flash colour has none, so any progress along the leg
    // lowers it.
    EXPECT_LT(crate.GetMaterial()->MainColor().g, 0.4f);
    Step(10);  // out and back: the colour is the current one again
    EXPECT_EQ(crate.GetMaterial()->MainColor(), crate.CurrentColor());
    // The second crate was never hit, and its unchanged colour shows that the flash did not reach
    // a shared material.
    EXPECT_EQ(other.GetMaterial()->MainColor(), glm::vec4(0.6f, 0.4f, 0.2f, 1.0f));
}

TEST_F(CoverObstacleTest, RestoreBringsADestroyedObstacleBackAtFullHp) {
    CoverObstacle& crate = MakeObstacle("Crate", ObstacleKind::Crate, nullptr);
    Step();
    crate.TakeDamage(500.0f);
    ASSERT_TRUE(crate.IsDestroyed());
    // Restore has to undo the overkill as well as the hiding: HP returns to 200, and both the
    // crate and its mesh object are active again.
    crate.Restore();
    EXPECT_FALSE(crate.IsDestroyed());
    EXPECT_FLOAT_EQ(crate.CurrentHp(), 200.0f);
    EXPECT_TRUE(crate.GetGameObject().ActiveSelf());
    EXPECT_TRUE(crate.meshRenderer.Get()->GetGameObject().ActiveSelf());
}

TEST_F(CoverObstacleTest, HitObstacleScalesTheAttackByTheRateNarrowedToFloatAndIgnoresOtherIds) {
    UseLevel(1, 1.0, 1.78);
    engine::GameObject& area = engine::GameObject::Create("Area");
    CoverObstacle& crate = MakeObstacle("Crate", ObstacleKind::Crate, &area.GetTransform());
    Step();
    // The area's obstacles are looked up by id once the scene has been loaded, so the test takes
    // the crate's id from the entries.
    SceneService::Instance().OnSceneLoaded();
    const auto& entries = SceneService::Instance().GetCurrentArea().obstacles.Entries();
    ASSERT_EQ(entries.size(), 1u);

    SceneService::Instance().HitObstacle("no such id", 50);
    EXPECT_FLOAT_EQ(crate.CurrentHp(), 200.0f);
    SceneService::Instance().HitObstacle(entries[0].id, 17);
    // The expected value narrows the rate before multiplying, just as the test's name demands: 17
    // x 1.78 is 30.26, which leaves about 169.74 HP.
    EXPECT_FLOAT_EQ(crate.CurrentHp(), 200.0f - 17.0f * static_cast<float>(1.78));
}

}  // namespace
}  // namespace scene_test
