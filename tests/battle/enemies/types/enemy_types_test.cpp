// The shield carrier and the practice enemy on the stepped clock: their slower bursts (three shots 0.3 s
// apart, the third hurting at 0.6 s, 0.2 s flashes), the shield's walk blend and its dropped shield, its
// death pose, and the practice enemies' turns and first lesson.
#include <cmath>

#include <gtest/gtest.h>

#include "battle/enemies/boss/boss_missile.h"
#include "battle/enemies/projectiles/thrown_bomb.h"
#include "battle/enemies/types/grenade_enemy_unit.h"
#include "battle/enemies/types/marksman_enemy_unit.h"
#include "battle/enemies/types/medic_enemy_unit.h"
#include "battle/enemies/types/rocket_enemy_unit.h"
#include "battle/enemies/types/shield_enemy_unit.h"
#include "battle/enemies/types/tutorial_enemy_unit.h"
#include "battle/enemies/unit/enemy_states.h"
#include "battle/player/visuals/muzzle_flash.h"
#include "engine/physics/rigidbody.h"
#include "tests/battle/enemies/unit/enemy_unit_fixture.h"

namespace enemy_test {
namespace {

using game::EnemyStateKind;

// The fixture's player, plus the bomb threats and the flags of each hit.
class TypesPlayer final : public game::IEnemyPlayerSide {
public:
    explicit TypesPlayer(TestPlayer& inner) : inner_(inner) {}
    engine::Transform* GetHitPoint() override { return inner_.GetHitPoint(); }
    // Notes the two flags before forwarding, so a test can ask how the latest hit was dealt; the
    // result is still the inner player's.
    bool TakeDamage(int attack, std::string_view id, bool crack, bool ignoreCover) override {
        lastCrack = crack;
        lastIgnoreCover = ignoreCover;
        return inner_.TakeDamage(attack, id, crack, ignoreCover);
    }
    void AddCoverThreat(game::PlayerCoverPoint& p, game::EnemyUnit& u) override {
        inner_.AddCoverThreat(p, u);
    }
    void RemoveCoverThreat(game::PlayerCoverPoint& p, game::EnemyUnit& u) override {
        inner_.RemoveCoverThreat(p, u);
    }
    bool IsExposed() override { return inner_.IsExposed(); }
    glm::vec3 Position() override { return inner_.Position(); }
    game::PlayerCoverPoint* CurrentCoverPoint() override { return inner_.CurrentCoverPoint(); }
    // Only counted and not passed on to the inner player, unlike the cover threats above.
    void OnGrenadeThreat(game::PlayerCoverPoint&) override { ++grenadeThreats; }

    int grenadeThreats = 0;
    // Starts as the opposite of what the grenade and medic tests expect, so their checks for false
    // pass only after a hit has been recorded. The flag below starts false for the same reason,
    // against the tests expecting true.
    bool lastCrack = true;
    bool lastIgnoreCover = false;

private:
    TestPlayer& inner_;
};

// The fixture's host, plus the practice battle's turns and lesson and the one-bomb gate.
class TypesHost final : public game::IEnemyUnitHost {
public:
    // Both this host and its player wrapper keep references into the fixture's host, which
    // therefore has to outlive them.
    explicit TypesHost(TestHost& inner) : inner_(inner), player_(inner.player) {}
    game::IEnemyPlayerSide& Player() override { return player_; }
    TypesPlayer& TypedPlayer() { return player_; }
    game::IEnemyBattleServices& Services() override { return inner_.Services(); }
    game::FsmManager* EnemyFsmManager() override { return inner_.EnemyFsmManager(); }
    // The fixture's row with only its skill value replaced. The change is made on a local copy, so
    // the row behind it stays as it was.
    game::EnemyConfigRow GetEnemyConfig(int id) override {
        game::EnemyConfigRow row = inner_.GetEnemyConfig(id);
        row.SkillValue = skillValue;
        return row;
    }
    // Hands out the same patient whoever asks and whatever its health. A test sets it to null to
    // make the next search find nobody.
    game::EnemyUnit* FindWoundedToHeal(game::EnemyUnit&) override { return wounded; }
    game::EnemyBullet* GetBullet() override { return inner_.GetBullet(); }
    void OnEnemyDeath(game::EnemyUnit& unit) override { inner_.OnEnemyDeath(unit); }
    void PlayKillCombo(bool head) override { inner_.PlayKillCombo(head); }
    void AddHeadKill() override { inner_.AddHeadKill(); }
    void MoveToNextCover(game::EnemyUnit& unit) override { inner_.MoveToNextCover(unit); }
    game::EnemyCoverPoint* GetCoverOfUnit(std::string_view id) override { return inner_.GetCoverOfUnit(id); }
    game::EnemyUnit* FindNearestEnemy(game::EnemyUnit&, float) override { return nullptr; }

    // Counted here and not forwarded, so a practice death leaves no trace in the fixture's own
    // record of deaths.
    void OnTutorialEnemyDeath(game::EnemyUnit&) override { ++tutorialDeaths; }
    // Each practice enemy in turn, once nobody holds the turn (as the enemy service hands it on).
    void PickTutorialShooter() override {
        // Counts requests, not handovers: it rises even when there is nobody to choose or the turn
        // is still held.
        ++picks;
        if (practice.empty()) return;
        // The turn has no record of its own. It is free exactly when no listed unit has MayShoot
        // set, so a unit must drop that flag before asking for the next one.
        for (const game::TutorialEnemyUnit* u : practice)
            if (u->MayShoot) return;
        // The counter moves on only when a turn is really handed out. With two units the values 0,
        // 1, 2 give the first, the second and the first again.
        practice[static_cast<std::size_t>(turn++ % static_cast<int>(practice.size()))]->MayShoot = true;
    }
    int TutorialStep() override { return step; }
    void TriggerTutorialBattleLesson() override { ++lessons; }

    bool CanThrowBomb() override { return gateFree; }
    void SetCanThrowBomb(bool can) override { gateFree = can; }
    // Shows and hides are added up instead of kept as a flag: 0 means each marker shown was hidden
    // again, and one hide too many would leave -1.
    void ShowBombWarning(const game::PlayerCoverPoint&) override { ++groundMarkers; }
    void HideBombWarning() override { --groundMarkers; }
    engine::GameObject* GetGrenade() override {
        // A test that never called GiveBombs gets null, and the count stays put, so bombs tells
        // how many were really handed out.
        if (!makeBomb) return nullptr;
        ++bombs;
        return &makeBomb()->GetGameObject();
    }
    void RecycleGrenade(game::ThrownBomb& bomb) override {
        gateFree = true;  // as the bomb's explosion does in the battle
        // Switched off but not destroyed, so handles to the bomb stay valid for the fixture's
        // destructor.
        bomb.GetGameObject().SetActive(false);
    }

    // A share of the patient's maximum: 0.3 of 100 lets the medic heal at most 30.
    double skillValue = 0.3;
    game::EnemyUnit* wounded = nullptr;
    // Makes a new object for each launch and attaches this host to it, so the rocket's hit and its
    // recycling come back here.
    engine::GameObject* GetMissile() override {
        ++missiles;
        engine::GameObject& go = engine::GameObject::Create("Rocket");
        go.AddComponent<game::BossMissile>().AttachHost(*this);
        return &go;
    }
    // Leaves the gate alone, unlike RecycleGrenade. A gate found free after a rocket was therefore
    // freed through SetCanThrowBomb.
    void RecycleMissile(engine::GameObject& object) override { object.SetActive(false); }

    // One gate shared by grenades and rockets: false while either kind of attack holds it.
    bool gateFree = true;
    int missiles = 0;
    int groundMarkers = 0;
    int bombs = 0;
    // Empty until GiveBombs fills it.
    std::function<game::ThrownBomb*()> makeBomb;

    std::vector<game::TutorialEnemyUnit*> practice;
    // At 2 the practice enemies take turns; at 1 an attack only raises the lesson.
    int step = 2;
    int turn = 0;
    int picks = 0;
    int lessons = 0;
    int tutorialDeaths = 0;

private:
    TestHost& inner_;
    TypesPlayer player_;
};

class EnemyTypesTest : public EnemyFixture {
protected:
    // A unit of type T built like the fixture's rifleman, with a flash on its muzzle and a shadow object.
    template <class T>
    T& Make(glm::vec3 position, game::EnemyCoverPoint* cover = nullptr) {
        engine::GameObject& root = engine::GameObject::Create("Unit");
        root.GetTransform().SetPosition(position);
        // Facing -z in a left-handed frame puts the unit's right at -x, which is why the medic
        // tests start at x = -1 beside a patient at x = 0.
        root.GetTransform().SetRotation(
            glm::quatLookAtLH(glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        engine::GameObject& muzzle = engine::GameObject::Create("Muzzle", &root.GetTransform());
        muzzle.GetTransform().SetLocalPosition({0.0f, 1.4f, 0.6f});
        auto& flash = muzzle.AddComponent<game::MuzzleFlash>();
        engine::GameObject& anchor = engine::GameObject::Create("OverlayAnchor", &root.GetTransform());
        anchor.GetTransform().SetLocalPosition({0.0f, 2.2f, 0.0f});
        engine::GameObject& shadow = engine::GameObject::Create("Shadow", &root.GetTransform());
        auto& unit = root.AddComponent<T>();
        unit.Muzzle = &muzzle.GetTransform();
        unit.MuzzleFlash = &flash;
        unit.OverlayAnchor = &anchor.GetTransform();
        unit.ShadowObjects.emplace_back(&shadow);
        // The extra parts are members of one unit type each, so these branches must be resolved at
        // compile time; an ordinary if would not compile for the other types.
        if constexpr (std::is_same_v<T, game::MarksmanEnemyUnit>) {
            engine::GameObject& laser = engine::GameObject::Create("Laser", &root.GetTransform());
            unit.LaserOrigin = &laser.GetTransform();
            unit.LaserLine = &laser.AddComponent<engine::LineRenderer>();
        }
        if constexpr (std::is_same_v<T, game::MedicEnemyUnit>) {
            unit.Weapon = &engine::GameObject::Create("Weapon", &root.GetTransform());
        }
        if constexpr (std::is_same_v<T, game::GrenadeEnemyUnit>) {
            unit.CarriedBomb = &engine::GameObject::Create("CarriedBomb", &root.GetTransform());
        }
        if constexpr (std::is_same_v<T, game::ShieldEnemyUnit>) {
            engine::GameObject& held = engine::GameObject::Create("HeldShield", &root.GetTransform());
            engine::GameObject& at = engine::GameObject::Create("ShieldAnchor", &root.GetTransform());
            // Set off from the root by about 1.16 in all, so a loose shield left at the unit's
            // feet would fail the drop test's tolerance of 1e-4.
            at.GetTransform().SetLocalPosition({0.3f, 1.0f, 0.5f});
            // Created without a parent, unlike the held shield and the anchor, so it does not move
            // with the unit.
            engine::GameObject& loose = engine::GameObject::Create("LooseShield");
            unit.HeldShield = &held;
            unit.ShieldAnchor = &at.GetTransform();
            unit.LooseShield = &loose;
        }
        // The parts have to be in place before Init, which uses them: it is Init that shows the
        // held shield and hides the loose one, on the first start as on reuse.
        unit.AttachHost(types_);
        unit.Init(1, game::EnemyPositionKind::LowerLevel, 1, 70);
        unit.SetDissolve(0.0f);
        if (cover != nullptr) {
            // An occupied cover needs both halves, the flag on the point and the entry under the
            // unit's id, because GetCoverOfUnit is forwarded to the fixture's host.
            cover->isOccupied = true;
            host_.covers[unit.UnitId] = cover;
        }
        host_.living.push_back(&unit);
        return unit;
    }

    // Bombs as the enemy service's pool hands them out.
    void GiveBombs() {
        types_.makeBomb = [this]() -> game::ThrownBomb* {
            engine::GameObject& go = engine::GameObject::Create("Bomb");
            auto& body = go.AddComponent<engine::Rigidbody>();
            auto& bomb = go.AddComponent<game::ThrownBomb>();
            bomb.Body = &body;
            // Attached to the wrapping host, not the fixture's, so that the explosion's flags are
            // recorded and recycling frees the gate.
            bomb.AttachHost(types_);
            bombs_.emplace_back(&bomb);
            return &bomb;
        };
    }
    // The bombs outlive this fixture's host (they go with the runtime): hand them the base fixture's host.
    ~EnemyTypesTest() override {
        // The destructor body runs before the members go, so types_ still exists here, and host_
        // belongs to the base class and lasts longer. A handle whose bomb is already gone yields
        // null and is skipped.
        for (const engine::Handle<game::ThrownBomb>& bomb : bombs_)
            if (game::ThrownBomb* b = bomb.Get()) b->AttachHost(host_);
    }
    std::vector<engine::Handle<game::ThrownBomb>> bombs_;
    // The grenadier's attack, with the cover point under the player.
    game::GrenadeEnemyAttackState* Attack(game::GrenadeEnemyUnit& unit) {
        // The player's cover is set before the state is entered, so the attack has a point to aim
        // its threat and marker at from the start.
        host_.player.cover = playerCovers_[0];
        unit.ChangeState(EnemyStateKind::Attack);
        return unit.Machine()->GetState<game::GrenadeEnemyAttackState>(unit.FsmKey);
    }

    // Bound to the base fixture's host_, which is already constructed when the members of this
    // class are initialized.
    TypesHost types_{host_};
};

// Runs the same burst for both types, calling Shoot directly instead of entering Attack, so the
// times count from the call with no warning or turn in between.
TEST_F(EnemyTypesTest, SlowBurstsShootEveryThirdOfASecondAndHurtOnceAtSixTenths) {
    host_.player.exposed = true;  // out of cover: the bullets pass the obstacles
    host_.services.hitRate = 1.0f;
    for (const bool shield : {true, false}) {
        SCOPED_TRACE(shield ? "shield" : "practice");
        // The second pass counts from zero again; without the clearing it would start with the
        // three bullets and the damage of the first.
        log_.clear();
        host_.bullets.clear();
        game::EnemyUnit& unit = shield
                                    ? static_cast<game::EnemyUnit&>(Make<game::ShieldEnemyUnit>({0, 0, 15}))
                                    : Make<game::TutorialEnemyUnit>({0, 0, 15});
        ASSERT_FLOAT_EQ(unit.MuzzleFlash.Get()->duration, 0.2f);
        unit.Shoot(playerCovers_[0]->GetTransform().Position(), host_.player.hitPoint->Position());
        Tick();
        EXPECT_EQ(host_.bullets.size(), 1u);
        // Each due time is bracketed. 0.3 s is 18 frames, so after 17 there must still be one
        // bullet and after 19 there must be two. Frame 18 itself is left unchecked, as rounding
        // could fall either way.
        Tick(16);  // 0.283 s
        EXPECT_EQ(host_.bullets.size(), 1u);
        Tick(2);  // 0.317 s
        EXPECT_EQ(host_.bullets.size(), 2u);
        Tick(16);  // 0.583 s
        EXPECT_EQ(host_.bullets.size(), 2u);
        Tick(2);  // 0.617 s
        EXPECT_EQ(host_.bullets.size(), 3u);
        // One more second lets the bullets arrive and would also show a second hurting one.
        Tick(60);
        EXPECT_EQ(Count("player-damage"), 1);
        ASSERT_NE(First("player-damage"), nullptr);
        // Only a lower bound, since the bullet's flight adds to the time of the shot.
        EXPECT_GE(First("player-damage")->time, 0.6);
        int shots = 0;
        for (const Call& c : log_) shots += c.what == "sound" && c.text == "enemy_sound_Rp_shootgun" ? 1 : 0;
        EXPECT_EQ(shots, 3);
        // The first unit is removed so that it cannot add calls to the second pass's log.
        engine::Destroy(&unit.GetGameObject());
        Tick();
    }
}

TEST_F(EnemyTypesTest, ShieldWalkBlendFollowsTheAngleToItsCover) {
    const glm::vec3 forward(0.0f, 0.0f, 1.0f);
    struct Case {
        glm::vec3 to;
        float blend;
    };
    // The cases fit a signed angle divided by 90 degrees, with right positive. (3,0,3) lies 45
    // degrees to the right and gives 0.5, and straight behind gives 2, not -2. The length of the
    // vector plays no part.
    for (const Case c : {Case{{0, 0, 5}, 0.0f}, Case{{5, 0, 0}, 1.0f}, Case{{-5, 0, 0}, -1.0f},
                         Case{{0, 0, -5}, 2.0f}, Case{{3, 0, 3}, 0.5f}}) {
        EXPECT_NEAR(game::ShieldEnemyMoveState::WalkBlendToward(forward, c.to), c.blend, 1e-3f)
            << c.to.x << "," << c.to.z;
    }
    // A zero vector has no angle, as when the unit already stands on its cover; the result must be
    // exactly 0 and not NaN.
    EXPECT_EQ(game::ShieldEnemyMoveState::WalkBlendToward(forward, glm::vec3(0.0f)), 0.0f);
}

TEST_F(EnemyTypesTest, ShieldFacesThePlayerWhileItWalks) {
    auto& unit = Make<game::ShieldEnemyUnit>({6.0f, 0.0f, 20.0f});
    unit.ChangeState(EnemyStateKind::MoveToCover);
    for (int i = 0; i < 20; ++i) {
        Tick();
        const glm::vec3 toPlayer = host_.player.Position() - unit.Position();
        const glm::vec3 forward = unit.GetTransform().Forward();
        // 0.999 allows about 2.6 degrees. The first check comes one tick after the state change,
        // so the unit must face the player at once and not turn to it gradually.
        EXPECT_GT(glm::dot(glm::normalize(toPlayer), forward), 0.999f);
    }
}

TEST_F(EnemyTypesTest, ShieldDropsItsShieldWhereTheAnchorWasAndCarriesItAgainWhenReused) {
    auto& unit = Make<game::ShieldEnemyUnit>({0.0f, 0.0f, 15.0f});
    EXPECT_TRUE(unit.HeldShield.Get()->ActiveSelf());
    EXPECT_FALSE(unit.LooseShield.Get()->ActiveSelf());
    // Read before the hit, because the loose shield is compared with where the anchor stood at the
    // moment of death.
    const glm::vec3 anchor = unit.ShieldAnchor.Get()->Position();
    unit.HurtNormal(200.0, false, false, glm::vec3(0.0f, 1.0f, 15.0f), game::BodyPartKind::Main);
    ASSERT_TRUE(unit.IsDead());
    EXPECT_TRUE(unit.LooseShield.Get()->ActiveSelf());
    EXPECT_FALSE(unit.HeldShield.Get()->ActiveSelf());
    EXPECT_LT(glm::distance(unit.LooseShield.Get()->GetTransform().Position(), anchor), 1e-4f);
    // A second Init on the same object stands for reuse from the pool; it has to undo the swap
    // that the death made.
    unit.Init(1, game::EnemyPositionKind::LowerLevel, 2, 70);
    EXPECT_TRUE(unit.HeldShield.Get()->ActiveSelf());
    EXPECT_FALSE(unit.LooseShield.Get()->ActiveSelf());
}

// The tick counts add up: the shadow must go between frames 98 and 102, the body is looked at on
// frame 132 (2.2 s) and the object must be off by frame 192 (3.2 s). Both kinds of kill share
// these times.
TEST_F(EnemyTypesTest, ShieldDeathHidesTheShadowAtItsPoseEndAndTheKillCamKillStaysSolid) {
    for (const bool killCam : {false, true}) {
        SCOPED_TRACE(killCam ? "kill-cam kill" : "plain kill");
        auto& unit = Make<game::ShieldEnemyUnit>({0.0f, 0.0f, 15.0f});
        unit.killShot = killCam;
        unit.HurtNormal(200.0, false, false, glm::vec3(0.0f, 1.0f, 15.0f), game::BodyPartKind::Main);
        ASSERT_EQ(unit.StateValue, EnemyStateKind::Death);
        Tick(98);  // 1.633 s
        EXPECT_TRUE(unit.IsShadowShown);
        Tick(4);  // 1.7 s
        EXPECT_FALSE(unit.IsShadowShown);
        Tick(30);  // 2.2 s
        // The only difference between the two kills: the plain one is well into its dissolve here,
        // while the kill-cam one is still exactly 0.
        if (killCam)
            EXPECT_EQ(unit.Dissolve, 0.0f);
        else
            EXPECT_GT(unit.Dissolve, 0.4f);
        Tick(60);
        EXPECT_FALSE(unit.GetGameObject().ActiveSelf());  // the death ends at 3 s
    }
}

TEST_F(EnemyTypesTest, OnlyThePracticeEnemyHoldingTheTurnWarnsAndFires) {
    host_.player.exposed = true;
    host_.services.hitRate = 1.0f;
    auto& a = Make<game::TutorialEnemyUnit>({-3.0f, 0.0f, 15.0f}, enemyCovers_[0]);
    auto& b = Make<game::TutorialEnemyUnit>({3.0f, 0.0f, 15.0f}, enemyCovers_[1]);
    // Filled before the first attack, since entering Attack asks for the turn and an empty list
    // would give it to nobody. The order matters too: the first in the list shoots first.
    types_.practice = {&a, &b};
    a.ChangeState(EnemyStateKind::Attack);  // a takes the turn
    b.ChangeState(EnemyStateKind::Attack);  // a still holds it
    ASSERT_TRUE(a.MayShoot);
    ASSERT_FALSE(b.MayShoot);
    const auto* attackB = b.Machine()->GetState<game::TutorialEnemyAttackState>(b.FsmKey);
    ASSERT_NE(attackB, nullptr);
    // a's attack runs to its end (r + 3.8 s after its start pose) while b's clock stands still.
    const int frames = TickUntil([&] { return a.AttackCycles == 1; }, 60 * 8);
    EXPECT_LT(frames, 60 * 6);
    // Exactly 0 after a's whole attack: a unit without the turn does not run its attack clock at
    // all, so it cannot warn the moment its turn comes.
    EXPECT_EQ(attackB->Elapsed(), 0.0f);
    EXPECT_FALSE(attackB->Warned());
    EXPECT_EQ(Count("warning"), 1);                   // a's only
    EXPECT_EQ(a.StateValue, EnemyStateKind::Attack);  // it attacks again, waiting for its turn
    EXPECT_FALSE(a.MayShoot);
    EXPECT_TRUE(b.MayShoot);
    // When b's burst ends the turn counter stands at 2, and 2 modulo 2 picks a again.
    TickUntil([&] { return b.AttackCycles == 1; }, 60 * 8);
    EXPECT_EQ(Count("warning"), 2);
    EXPECT_TRUE(a.MayShoot);
    Tick(60);
    EXPECT_EQ(Count("player-damage"), 2);  // one hurting bullet per burst
}

// The step decides what entering Attack does. At 1 the lesson is raised and no turn is asked for,
// so the unit stays without MayShoot and its attack never gets going.
TEST_F(EnemyTypesTest, AtTheFirstStepAnAttackOnlyRaisesTheBattleLesson) {
    types_.step = 1;
    auto& unit = Make<game::TutorialEnemyUnit>({0.0f, 0.0f, 15.0f}, enemyCovers_[0]);
    types_.practice = {&unit};
    unit.ChangeState(EnemyStateKind::Attack);
    EXPECT_EQ(types_.lessons, 1);
    EXPECT_EQ(types_.picks, 0);
    // Longer than a whole attack with the turn takes (under 6 s in the test above), so the missing
    // warning is not just a late one.
    Tick(60 * 6);
    EXPECT_EQ(Count("warning"), 0);
    types_.step = 2;
    // Attack is entered afresh after the step has changed. The pick is counted within this call,
    // before any tick.
    unit.ChangeState(EnemyStateKind::Attack);
    EXPECT_EQ(types_.picks, 1);
    Tick(60 * 4);
    EXPECT_EQ(Count("warning"), 1);
}

TEST_F(EnemyTypesTest, PracticeDeathsCountForTheTutorialAndComboAtOnce) {
    auto& unit = Make<game::TutorialEnemyUnit>({0.0f, 0.0f, 15.0f});
    unit.killShot = true;
    // The second argument marks the head hit. It alone makes this a head kill, since the body part
    // passed is Main.
    unit.HurtNormal(200.0, true, false, glm::vec3(0.0f, 1.8f, 15.0f), game::BodyPartKind::Main);
    // Nothing is ticked after the hit, so the death, the combo and the head kill must all be
    // reported within the hurt call, even with killShot set.
    EXPECT_EQ(types_.tutorialDeaths, 1);
    EXPECT_EQ(Count("death"), 0);  // not the wave count's death
    EXPECT_EQ(Count("combo"), 1);
    EXPECT_EQ(Count("head-kill"), 1);
}

TEST_F(EnemyTypesTest, GrenadiersFindingTheGateTakenAbandonTheirAttackWithoutAWarning) {
    auto& a = Make<game::GrenadeEnemyUnit>({-3.0f, 0.0f, 15.0f}, enemyCovers_[1]);
    auto& b = Make<game::GrenadeEnemyUnit>({3.0f, 0.0f, 15.0f}, enemyCovers_[2]);
    types_.gateFree = false;  // a bomb is in the air
    Attack(a);
    Attack(b);
    // 125 frames are 2.08 s, just beyond the latest possible warn time of 2 s.
    Tick(60 * 2 + 5);  // past both warn times (1..2 s)
    EXPECT_EQ(Count("warning"), 0);
    EXPECT_EQ(types_.groundMarkers, 0);
    EXPECT_EQ(a.AttackCycles + b.AttackCycles, 2);  // each attack ran its decision at its warn time
    EXPECT_FALSE(a.IsThrowPending || b.IsThrowPending);
    EXPECT_TRUE(a.CarriedBomb->ActiveSelf());  // an abandoned throw keeps its bomb in hand
    // An abandoned attack must not free a gate that it never took, or a second bomb could fly
    // beside the first.
    EXPECT_FALSE(types_.gateFree);
}

TEST_F(EnemyTypesTest, GrenadierThrowsTwoSecondsAfterItsWarningAndTheBombIgnoresCover) {
    GiveBombs();
    auto& unit = Make<game::GrenadeEnemyUnit>({0.0f, 0.0f, 15.0f}, enemyCovers_[1]);
    auto* attack = Attack(unit);
    ASSERT_NE(attack, nullptr);
    // The warn time differs from attack to attack, so it is read from the state and the later
    // times are measured against it.
    const float warnTime = attack->WarnTime();
    // The frames of the three waits are added up, so the total can be compared with a time counted
    // from the attack's start.
    int frames = TickUntil([&] { return attack->Warned(); }, 60 * 3);
    // The gate, the pending throw, the marker and the threat all belong to the warning, not to the
    // release 2.7 s later. This keeps a second thrower out while the first is still winding up.
    EXPECT_FALSE(types_.gateFree);
    EXPECT_TRUE(unit.IsThrowPending);
    EXPECT_EQ(types_.groundMarkers, 1);
    EXPECT_EQ(types_.TypedPlayer().grenadeThreats, 1);
    const float warnedAt = attack->Elapsed();
    frames += TickUntil([&] { return attack->Released(); }, 60 * 4);
    EXPECT_NEAR(attack->Elapsed() - warnedAt, 2.7f, 0.05f);
    EXPECT_EQ(types_.bombs, 1);
    // The flying bomb is a separate object from the pool, so the one in the hand is hidden at the
    // moment of release.
    EXPECT_FALSE(unit.IsThrowPending);
    EXPECT_FALSE(unit.CarriedBomb->ActiveSelf());
    // The carried bomb shows again at the attack's end (r + 6.5 s).
    frames += TickUntil([&] { return unit.CarriedBomb->ActiveSelf(); }, 60 * 6);
    EXPECT_NEAR(static_cast<float>(frames) * kDt, warnTime + 6.5f, 0.05f);
    // The bomb lands and explodes 3 s later over the player's point: the hit ignores cover and never cracks.
    TickUntil([&] { return Count("player-damage") > 0; }, 60 * 6);
    EXPECT_EQ(Count("player-damage"), 1);
    EXPECT_TRUE(types_.TypedPlayer().lastIgnoreCover);
    EXPECT_FALSE(types_.TypedPlayer().lastCrack);
    EXPECT_TRUE(types_.gateFree);
}

TEST_F(EnemyTypesTest, GrenadierKilledBeforeItsReleaseFreesTheGateAndHidesTheMarker) {
    GiveBombs();
    auto& unit = Make<game::GrenadeEnemyUnit>({0.0f, 0.0f, 15.0f}, enemyCovers_[1]);
    auto* attack = Attack(unit);
    TickUntil([&] { return attack->Warned(); }, 60 * 3);
    // Inside the 2.7 s between warning and release, so the gate is held but no bomb has left the
    // hand.
    Tick(60);  // 1 s after the warning
    unit.HurtNormal(500.0, false, false, glm::vec3(0.0f, 1.0f, 15.0f), game::BodyPartKind::Main);
    ASSERT_TRUE(unit.IsDead());
    EXPECT_TRUE(types_.gateFree);
    EXPECT_EQ(types_.groundMarkers, 0);
    // Together with the second before the hit this makes 4 s after the warning, past the moment
    // when the throw was due.
    Tick(60 * 3);
    EXPECT_EQ(types_.bombs, 0);
}

TEST_F(EnemyTypesTest, UnmappedValuesLeaveTheGrenadiersStateAlone) {
    auto& unit = Make<game::GrenadeEnemyUnit>({0.0f, 0.0f, 15.0f}, enemyCovers_[1]);
    unit.ChangeState(EnemyStateKind::Attack);
    const std::string attack = unit.Machine()->CurrentStateName();
    // Gives the state a time above 0; entering it again would reset that time and show in the
    // comparison below.
    Tick(10);
    const float time = unit.Machine()->CurrentStateTime();
    // Neither 8 nor 9 has a state in the grenadier's machine. The machine stays where it is, while
    // StateValue still takes the number last asked for.
    unit.ChangeState(static_cast<EnemyStateKind>(8));
    unit.ChangeState(static_cast<EnemyStateKind>(9));
    EXPECT_EQ(unit.Machine()->CurrentStateName(), attack);
    EXPECT_EQ(unit.Machine()->CurrentStateTime(), time);  // not re-entered
    EXPECT_EQ(static_cast<int>(unit.StateValue), 9);
}

TEST_F(EnemyTypesTest, MedicWalksToTheWoundedAndHealsAShareOfItsMaximumOverThreeAndAHalfSeconds) {
    // The fixture's units do not walk: the medic starts at the patient's right side (it faces -z).
    auto& medic = Make<game::MedicEnemyUnit>({-1.0f, 0.0f, 15.0f});
    game::EnemyUnit& patient = MakeUnit({0.0f, 0.0f, 15.0f}, 100);
    // 60 points are missing but only 30 may be healed, so the heal ends at its limit and not
    // because the patient is full.
    patient.Data.CurrentHp = 40.0f;
    types_.wounded = &patient;
    types_.skillValue = 0.3;  // heals at most 30 of its 100
    medic.ReactToHit();       // a hit sends the medic looking for a patient, never fleeing
    ASSERT_EQ(medic.StateValue, EnemyStateKind::MoveToCover);
    EXPECT_EQ(medic.HealTarget.Get(), &patient);
    EXPECT_TRUE(patient.IsBeingHealed);
    EXPECT_EQ(patient.Healer, &medic);
    TickUntil([&] { return medic.StateValue == EnemyStateKind::Attack; }, 60 * 10);
    ASSERT_EQ(medic.StateValue, EnemyStateKind::Attack);
    const auto* action = medic.Machine()->GetState<game::MedicEnemyActionState>(medic.FsmKey);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->HealMode());
    EXPECT_FALSE(medic.Weapon->ActiveSelf());
    // The medic lets go of its target when the heal is finished, so an empty target marks the end.
    TickUntil([&] { return medic.HealTarget.Get() == nullptr; }, 60 * 8);
    EXPECT_NEAR(action->HealedSoFar(), 30.0f, 1.01f);
    // 40 plus the limit of 30 gives 70, which the heal must not exceed; the small extra is for
    // float rounding.
    EXPECT_LE(patient.Data.CurrentHp, 70.0f + 1e-3f);
    EXPECT_GT(patient.Data.CurrentHp, 60.0f);
    EXPECT_FALSE(patient.IsBeingHealed);
    int healWarnings = 0;
    for (const Call& c : log_) healWarnings += c.what == "warning" && c.value == 3 ? 1 : 0;
    EXPECT_EQ(healWarnings, 1);  // the heal marker counts down the heal
    // The heal's end: off to look for the next patient, weapon in hand again.
    types_.wounded = nullptr;
    TickUntil([&] { return medic.StateValue == EnemyStateKind::MoveToCover; }, 60 * 2);
    EXPECT_TRUE(medic.Weapon->ActiveSelf());
}

TEST_F(EnemyTypesTest, APatientDyingUnderTheMedicSendsItLookingForAnother) {
    // The fixture's units do not walk: the medic starts at the patient's right side (it faces -z).
    auto& medic = Make<game::MedicEnemyUnit>({-1.0f, 0.0f, 15.0f});
    game::EnemyUnit& patient = MakeUnit({0.0f, 0.0f, 15.0f}, 100);
    patient.Data.CurrentHp = 40.0f;
    types_.wounded = &patient;
    medic.ReactToHit();
    TickUntil([&] { return medic.StateValue == EnemyStateKind::Attack; }, 60 * 10);
    // Cleared before the kill, because the death at once starts a new search, which would
    // otherwise hand back the dead patient.
    types_.wounded = nullptr;
    patient.HurtNormal(500.0, false, false, glm::vec3(0.0f, 1.0f, 15.0f), game::BodyPartKind::Main);
    ASSERT_TRUE(patient.IsDead());
    // Checked without a tick: the patient's death itself reaches the medic, which does not have to
    // notice it later.
    EXPECT_EQ(medic.HealTarget.Get(), nullptr);
    EXPECT_EQ(medic.StateValue, EnemyStateKind::MoveToCover);
}

TEST_F(EnemyTypesTest, APatientWalkingAwayEndsTheHealAndTheMedicFollowsToItsNewSide) {
    // The fixture's units do not walk: the medic starts at the patient's right side (it faces -z).
    auto& medic = Make<game::MedicEnemyUnit>({-1.0f, 0.0f, 15.0f});
    game::EnemyUnit& patient = MakeUnit({0.0f, 0.0f, 15.0f}, 100);
    patient.Data.CurrentHp = 40.0f;
    types_.wounded = &patient;
    medic.ReactToHit();
    TickUntil([&] { return medic.StateValue == EnemyStateKind::Attack; }, 60 * 10);
    patient.GetTransform().SetPosition({-4.0f, 0.0f, 15.0f});
    // Once the crouch blend is in, the first tick of the heal sees the patient gone from its spot.
    EXPECT_LT(TickUntil([&] { return medic.StateValue == EnemyStateKind::MoveToCover; }, 60 * 2), 60);
    EXPECT_EQ(medic.HealTarget.Get(), &patient);  // still its patient
    const auto* move = medic.Machine()->GetState<game::MedicEnemyMoveState>(medic.FsmKey);
    ASSERT_NE(move, nullptr);
    EXPECT_TRUE(move->MovingToHeal());
    // The goal is one unit to the patient's right. Facing -z its right is -x, so from x = -4 the
    // medic heads for x = -5.
    EXPECT_NEAR(move->Destination().x, -4.0f + patient.GetTransform().Right().x, 1e-3f);
}

TEST_F(EnemyTypesTest, MedicWithoutAPatientShootsLikeARiflemanAndItsHitsNeverCrack) {
    host_.player.exposed = true;
    host_.services.hitRate = 1.0f;
    host_.player.cover = playerCovers_[0];
    auto& medic = Make<game::MedicEnemyUnit>({3.0f, 0.0f, 15.0f}, enemyCovers_[1]);
    // No patient is set in this test, so the action state takes its shooting side and HealMode
    // stays false.
    medic.ChangeState(EnemyStateKind::Attack);
    const auto* action = medic.Machine()->GetState<game::MedicEnemyActionState>(medic.FsmKey);
    EXPECT_FALSE(action->HealMode());
    TickUntil([&] { return Count("player-damage") > 0; }, 60 * 6);
    EXPECT_EQ(Count("player-damage"), 1);
    EXPECT_FALSE(types_.TypedPlayer().lastCrack);
    EXPECT_EQ(First("warning")->value, 2);  // the gunfire marker
    // A hit while attacking without a patient breaks the attack off to look for one.
    medic.ReactToHit();
    EXPECT_EQ(medic.StateValue, EnemyStateKind::MoveToCover);
}

TEST_F(EnemyTypesTest, MarksmanAimFollowsItsAngleToThePlayer) {
    const glm::vec3 forward(0.0f, 0.0f, 1.0f);
    // The values fit 1 minus the angle divided by 45 degrees: 0 degrees gives 1, 45 gives 0 and
    // 180 gives -3.
    EXPECT_NEAR(game::MarksmanEnemyAttackState::AimFor(forward, {0, 0, 10}), 1.0f, 1e-4f);
    EXPECT_NEAR(game::MarksmanEnemyAttackState::AimFor(forward, {10, 0, 10}), 0.0f, 1e-4f);
    EXPECT_NEAR(game::MarksmanEnemyAttackState::AimFor(forward, {0, 0, -10}), -3.0f, 1e-4f);
}

TEST_F(EnemyTypesTest, MarksmanSweepsItsLaserBeforeTheWarningAndFiresOneAimedShot) {
    host_.player.exposed = true;
    host_.player.cover = playerCovers_[0];
    auto& unit = Make<game::MarksmanEnemyUnit>({0.0f, 0.0f, 15.0f}, enemyCovers_[1]);
    EXPECT_FALSE(unit.IsLaserShown());
    unit.ChangeState(EnemyStateKind::Attack);
    const auto* attack = unit.Machine()->GetState<game::MarksmanEnemyAttackState>(unit.FsmKey);
    ASSERT_NE(attack, nullptr);
    EXPECT_TRUE(unit.IsLaserShown());
    // The laser's height follows the aim: an aim of 1 puts its origin at 0.04.
    EXPECT_NEAR(unit.LaserOrigin->LocalPosition().y, attack->Aim() - 0.96f, 1e-4f);
    // 5 degrees out, 10 back, 5 home at 6 degrees a second: about 3.3 s before the clock starts.
    const int sweep = TickUntil([&] { return attack->SweepStage() == 3; }, 60 * 5);
    EXPECT_NEAR(static_cast<float>(sweep) * kDt, 20.0f / 6.0f, 0.1f);
    // At 6 degrees a second one frame turns the laser by 0.1 degrees, so the sweep may miss its
    // middle by one frame's step.
    EXPECT_NEAR(attack->SweepYaw(), 0.0f, 0.11f);
    EXPECT_EQ(Count("warning"), 0);
    const int warn = TickUntil([&] { return Count("warning") > 0; }, 60 * 3);
    // Counted from the end of the sweep: the warn time starts only then, so the sweep's length is
    // not part of it.
    EXPECT_NEAR(static_cast<float>(warn) * kDt, attack->WarnTime(), 0.05f);
    EXPECT_EQ(host_.player.threats, 1);
    const int shot = TickUntil([&] { return attack->Shot(); }, 60 * 3);
    // The shot comes 2.5 s after the warning. Adding both waits keeps the sweep out of the sum, as
    // the attack's own clock does.
    EXPECT_NEAR(static_cast<float>(warn + shot) * kDt, attack->WarnTime() + 2.5f, 0.05f);
    EXPECT_FALSE(unit.IsLaserShown());
    EXPECT_EQ(host_.bulletsTaken, 1);  // one bullet an attack
    TickUntil([&] { return unit.AttackCycles == 1; }, 60 * 2);
    EXPECT_EQ(host_.player.threats, 0);  // withdrawn at the attack's end
    Tick(60);
    EXPECT_EQ(Count("player-damage"), 1);  // out of cover at the shot: it hurts, and cracks the screen
    EXPECT_TRUE(types_.TypedPlayer().lastCrack);
    EXPECT_FALSE(types_.TypedPlayer().lastIgnoreCover);
}

TEST_F(EnemyTypesTest, MarksmanHidesItsLaserWhenItDies) {
    auto& unit = Make<game::MarksmanEnemyUnit>({0.0f, 0.0f, 15.0f}, enemyCovers_[1]);
    unit.ChangeState(EnemyStateKind::Attack);
    // Half a second falls within the first 5 degrees of the sweep, which take about 0.83 s, so the
    // unit dies with its laser on.
    Tick(30);
    ASSERT_TRUE(unit.IsLaserShown());
    unit.HurtNormal(500.0, false, false, glm::vec3(0.0f, 1.0f, 15.0f), game::BodyPartKind::Main);
    EXPECT_FALSE(unit.IsLaserShown());
}

TEST_F(EnemyTypesTest, RocketSoldierReloadsWhenUnloadedAndFiresItsRocketAfterTheShootPose) {
    host_.player.cover = playerCovers_[0];
    auto& unit = Make<game::RocketEnemyUnit>({0.0f, 0.0f, 15.0f}, enemyCovers_[1]);
    EXPECT_EQ(unit.StateValue, EnemyStateKind::PatrolWalk);  // shown to the animator before the start
    EXPECT_FALSE(unit.IsLoaded);
    unit.ChangeState(EnemyStateKind::Attack);
    const auto* attack = unit.Machine()->GetState<game::RocketEnemyAttackState>(unit.FsmKey);
    ASSERT_NE(attack, nullptr);
    EXPECT_TRUE(unit.IsLoaded);  // entered unloaded: this attack reloads
    EXPECT_FALSE(attack->ReloadStarted());
    Tick(66);  // 1.1 s
    EXPECT_TRUE(attack->ReloadEnded());
    const float shootPose = attack->ShootAnimTime();
    int frames = TickUntil([&] { return unit.IsLaunchPending(); }, 60 * 8);
    EXPECT_FALSE(types_.gateFree);  // taken at the warning, held until the rocket explodes
    EXPECT_EQ(types_.groundMarkers, 1);
    EXPECT_EQ(types_.TypedPlayer().grenadeThreats, 1);
    EXPECT_FALSE(unit.IsLoaded);  // the shot unloads
    // The 0.02 allows for little more than one frame of 0.0167 s.
    EXPECT_GE(attack->Elapsed(), shootPose + 1.82f - 0.02f);
    frames = TickUntil([&] { return types_.missiles > 0; }, 60);
    EXPECT_NEAR(static_cast<float>(frames) * kDt, 0.2f, 0.03f);  // the rocket leaves 0.2 s after the shot
    // It flies 2.5 s and explodes at the player's point: cover ignored, the screen cracked, the gate free.
    TickUntil([&] { return types_.gateFree; }, 60 * 4);
    EXPECT_TRUE(types_.gateFree);
    EXPECT_EQ(Count("player-damage"), 1);
    EXPECT_TRUE(types_.TypedPlayer().lastIgnoreCover);
    EXPECT_TRUE(types_.TypedPlayer().lastCrack);
}

TEST_F(EnemyTypesTest, RocketSoldierFindingTheGateTakenAbandonsAndKeepsItsRocketLoaded) {
    host_.player.cover = playerCovers_[0];
    auto& unit = Make<game::RocketEnemyUnit>({0.0f, 0.0f, 15.0f}, enemyCovers_[1]);
    types_.gateFree = false;  // a grenade is in the air
    unit.ChangeState(EnemyStateKind::Attack);
    // An abandoned attack counts as a cycle too, so the wait ends without a shot.
    TickUntil([&] { return unit.AttackCycles == 1; }, 60 * 4);
    EXPECT_EQ(unit.AttackCycles, 1);
    EXPECT_EQ(Count("warning"), 0);
    // Entering Attack loaded the rocket and only a shot unloads it, so the next attack can do
    // without a reload.
    EXPECT_TRUE(unit.IsLoaded);
    EXPECT_EQ(types_.missiles, 0);
}

TEST_F(EnemyTypesTest, ARocketSoldierDyingBeforeItsLaunchGivesTheGateBackAndDropsNoOtherLaunch) {
    host_.player.cover = playerCovers_[0];
    auto& a = Make<game::RocketEnemyUnit>({-3.0f, 0.0f, 15.0f}, enemyCovers_[1]);
    auto& b = Make<game::RocketEnemyUnit>({3.0f, 0.0f, 15.0f}, enemyCovers_[2]);
    // The launch runs on a named timer. With one name for both units, the death of b would cancel
    // the launch of a.
    EXPECT_NE(a.LaunchTimerName(), b.LaunchTimerName());
    a.ChangeState(EnemyStateKind::Attack);
    TickUntil([&] { return a.IsLaunchPending(); }, 60 * 8);
    ASSERT_TRUE(a.IsLaunchPending());
    // b never attacked, yet its death clears up its own launch; the rocket of a must not be
    // touched by that.
    b.HurtNormal(500.0, false, false, glm::vec3(3.0f, 1.0f, 15.0f), game::BodyPartKind::Main);
    // 0.25 s, just past the 0.2 s between shot and launch.
    Tick(15);
    EXPECT_EQ(types_.missiles, 1);  // a's rocket still leaves
    // Now a dies between its shot and its launch: the gate comes back at once.
    TickUntil([&] { return types_.gateFree; }, 60 * 4);  // the first rocket has exploded
    a.ChangeState(EnemyStateKind::Attack);
    TickUntil([&] { return a.IsLaunchPending(); }, 60 * 8);
    // Confirms that a holds the gate again; without this, finding it free after the death would
    // prove nothing.
    ASSERT_FALSE(types_.gateFree);
    a.HurtNormal(500.0, false, false, glm::vec3(-3.0f, 1.0f, 15.0f), game::BodyPartKind::Main);
    EXPECT_TRUE(types_.gateFree);
    // Half a second is well past the launch delay, so a count still at 1 shows that the second
    // launch was dropped and not merely late.
    Tick(30);
    EXPECT_EQ(types_.missiles, 1);
}

}  // namespace
}  // namespace enemy_test
