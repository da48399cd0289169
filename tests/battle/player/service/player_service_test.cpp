// The player service on a shipped level with the real bundles, stepped at 1/60 s: the asynchronous build
// (one end of the build whichever chain is last, the gun models on their mounts, "_MAX" models, a start with
// the secondary gun, a tear-down twice), then the HUD requests: reloads, switches and the fire gate.

#include "tests/battle/player/service/player_service_fixture.h"

namespace {

using game::GunSlot;
using game::PlayerService;
using game::PlayerStateKind;
using player_service_testing::PlayerServiceTest;

// Drives the player service through its public requests on a real level and checks what comes out:
// mounted models, body states, ammunition and notifications. The early tests cover the build and
// tear-down, the next ones reloads, switches and the fire gate from cover. The shot tests replace
// the crosshair's ray with a fixed one and put colliders on it, so that aiming and resolving a
// shot can be checked against dummy enemies. The last two cover a point without a path and the
// rhythm of automatic fire. Nearly all of them need UseData first, then a build, then steps until
// the wanted state.
TEST_F(PlayerServiceTest, BuildPutsEveryPieceInPlaceAndEndsOnce) {
    ASSERT_TRUE(opened_);
    UseData();
    ASSERT_TRUE(Build());
    EXPECT_EQ(service().AllLoadFinishCount(), 1);
    game::PlayerUnit* unit = service().GetPlayerUnit();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetGameObject().Name(), "Player_Recruit");
    EXPECT_EQ(unit->State, PlayerStateKind::RunToCover);
    EXPECT_TRUE(manager_.Has("PlayerActor_01"));
    ASSERT_TRUE(service().MainGun && service().SecondGun && service().ViewModelGun && service().Hands);
    EXPECT_EQ(service().MainGun->GetTransform().Parent(), unit->HandMount.Get());
    EXPECT_EQ(service().SecondGun->GetTransform().Parent(), unit->BackMount.Get());
    EXPECT_EQ(service().ViewModelGun->GetTransform().Parent(), service().Hands->weaponMount.Get());
    EXPECT_EQ(service().ViewModelGun->GetGameObject().Layer(), engine::LayerFromName("PlayerArm").value());
    EXPECT_EQ(unit->Weapon.Get(), service().MainGun.Get());
    EXPECT_EQ(service().CurrentSlot, GunSlot::Main);
    // Shots leave the first-person copy's muzzle.
    EXPECT_EQ(service().MainGun->muzzlePoint.Get(), service().ViewModelGun->muzzlePoint.Get());
    EXPECT_NE(service().MainGun->muzzleFlash.Get(), nullptr);
    EXPECT_TRUE(service().AutoKillCam && service().SniperKillCam);
    EXPECT_FALSE(service().AutoKillCam->ActiveSelf());
    EXPECT_FALSE(service().Hands->GetGameObject().ActiveSelf());

    // The first run ends at the area's second point (the first Left one is where he starts).
    ASSERT_TRUE(StepUntil(PlayerStateKind::InCover));
    EXPECT_EQ(unit->CoverIndex, 1);
    Step(30);
    EXPECT_EQ(service().AllLoadFinishCount(), 1);
}

TEST_F(PlayerServiceTest, KillCamGunsArrivingLastStillEndTheBuildOnce) {
    ASSERT_TRUE(opened_);
    UseData();
    std::vector<std::function<void()>> held;
    // Passes each load on to the real bundle manager but keeps the finished callbacks of the
    // kill-cam guns back. That forces the order in which these two arrive after everything else.
    service().Hooks().load = [&held](std::string_view path,
                                     std::function<void(game::AssetBundleInfo*)> done) {
        const bool killCam = path.find("KillTimeGun") != std::string_view::npos;
        game::AssetBundleManager::Instance().Load(path, [&held, killCam, done](game::AssetBundleInfo* info) {
            if (killCam) {
                held.push_back([done, info] { done(info); });
            } else {
                done(info);
            }
        });
    };
    service().BuildPlayer();
    // Two seconds are as long as Build would wait. The player's own chain is done by then, yet the
    // build must stay open for the two guns still held.
    Step(120);
    EXPECT_TRUE(service().PlayerChainDone);
    EXPECT_EQ(service().AllLoadFinishCount(), 0);
    ASSERT_EQ(held.size(), 2u);
    // The first gun alone must not end the build; only the second completes it.
    held[0]();
    EXPECT_EQ(service().AllLoadFinishCount(), 0);
    held[1]();
    EXPECT_EQ(service().AllLoadFinishCount(), 1);
    EXPECT_EQ(log_->Count(game::AppNotification::LoadPlayerFinish), 1);
}

TEST_F(PlayerServiceTest, TrialsPickMaxModelsAndTheStartingGun) {
    struct Case {
        const char* name;
        bool mainTrial, secondaryTrial, startWithSecondary;
        bool mainMax, secondMax;
        GunSlot slot;
    };
    // Columns are the two trials, whether the secondary was used last, which model is the _MAX
    // one, and the starting slot. A trial decides the slot against the memory: the third case
    // remembers the secondary but starts with the main gun, the fourth does the reverse.
    const Case cases[] = {
        {"plain", false, false, false, false, false, GunSlot::Main},
        {"last used the secondary", false, false, true, false, false, GunSlot::Secondary},
        {"main trial overrides it", true, false, true, true, false, GunSlot::Main},
        {"secondary trial", false, true, false, false, true, GunSlot::Secondary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round builds a new player, so the previous one is torn down and given a frame to
        // disappear. In the first round there is nothing to remove yet.
        service().TearDown();
        harness_.Step();
        // Build counts ends over the whole log. An end left from the previous round would satisfy
        // it before this build is finished.
        log_->heard.clear();
        UseData([&c](game::WeaponLoadoutData& loadout) {
            if (c.startWithSecondary) {  // a switch to the secondary is remembered as the last used gun
                loadout.SwitchCurrentWeapon();
                loadout.SwapAmmoOnSwitch();
            }
            // The trial uses the gun he already owns, so the id stays the same and only the trial
            // itself can explain a _MAX model.
            if (c.mainTrial) loadout.SetTrialMainGun(loadout.GetMainId());
            if (c.secondaryTrial) loadout.SetTrialSecondaryGun(loadout.GetSecondaryId());
        });
        // All rounds share one preference file. The fourth case follows two that remembered the
        // secondary, so this also checks that the memory does not leak into the new records.
        ASSERT_EQ(service().Loadout().StartsWithSecondary(), c.startWithSecondary);
        ASSERT_TRUE(Build());
        EXPECT_EQ(service().MainGun->GetGameObject().Name().ends_with("_MAX"), c.mainMax);
        EXPECT_EQ(service().SecondGun->GetGameObject().Name().ends_with("_MAX"), c.secondMax);
        EXPECT_EQ(service().CurrentSlot, c.slot);
        game::PlayerUnit* unit = service().GetPlayerUnit();
        const game::GunModel* inHand =
            c.slot == GunSlot::Main ? service().MainGun.Get() : service().SecondGun.Get();
        EXPECT_EQ(inHand->GetTransform().Parent(), unit->HandMount.Get());
        EXPECT_EQ(unit->Weapon.Get(), inHand);
    }
}

TEST_F(PlayerServiceTest, SecondTearDownFindsNothing) {
    ASSERT_TRUE(opened_);
    UseData();
    ASSERT_TRUE(Build());
    // A fail timer that is still pending gives the tear-down a running timer to deal with, as
    // after a recent death.
    service().FailTimer = engine::Timers().Once(10.0f, [] {});
    service().TearDown();
    // The handles, the state machine and the named object are checked after one frame, which gives
    // the engine time to remove what was destroyed. The second tear-down then starts from empty
    // handles.
    harness_.Step();
    EXPECT_EQ(service().GetPlayerUnit(), nullptr);
    EXPECT_FALSE(service().MainGun || service().SecondGun || service().ViewModelGun || service().Hands ||
                 service().Shadow || service().AutoKillCam || service().SniperKillCam);
    EXPECT_FALSE(manager_.Has("PlayerActor_01"));
    EXPECT_EQ(engine::GameObject::Find("Player_Recruit"), nullptr);
    service().TearDown();
    harness_.Step();
    EXPECT_EQ(service().GetPlayerUnit(), nullptr);
}

TEST_F(PlayerServiceTest, ReloadSendsItsBodyRefillsAndIsRefusedWhenFull) {
    ASSERT_TRUE(opened_);
    UseData();
    ASSERT_TRUE(BuildIntoCover());
    game::WeaponLoadoutData& loadout = service().Loadout();
    EXPECT_FALSE(service().RequestReload());  // full magazine
    loadout.ConsumeAmmo();
    loadout.ConsumeAmmo();
    // Drops the ammunition notes sent so far, so that the next one can only come from the reload.
    ammoBodies_.clear();
    const int magazine = loadout.GetMainMagazine();
    const double seconds = loadout.GetCurrentGunConfig().ReloadSeconds;
    ASSERT_TRUE(service().RequestReload());
    EXPECT_TRUE(service().GetPlayerUnit()->IsReloading);
    ASSERT_EQ(ammoBodies_.size(), 1u);
    const game::BodyArray& body = ammoBodies_[0];
    ASSERT_EQ(body.size(), 5u);
    // The reload's note carries the full magazine and not the rounds left, which are two fewer at
    // this moment. The reload time is at index 2 and the other gun's ammunition at index 3.
    EXPECT_EQ(body[0].AsInt(), magazine);
    EXPECT_FALSE(body[1].AsBool());
    EXPECT_FLOAT_EQ(body[2].AsFloat(), static_cast<float>(seconds));
    EXPECT_EQ(body[3].AsInt(), loadout.GetOtherAmmo());
    EXPECT_TRUE(body[4].AsBool());
    EXPECT_FALSE(service().RequestReload());  // already reloading
    // The product is cut to whole frames, and the two extra frames cover the lost fraction and the
    // frame in which the reload ends. A reload of 2.03 s would give 121.8, cut to 121, and so 123
    // steps.
    Step(static_cast<int>(seconds * 60.0) + 2);
    EXPECT_FALSE(service().GetPlayerUnit()->IsReloading);
    EXPECT_EQ(loadout.GetAmmo(), magazine);
}

TEST_F(PlayerServiceTest, SwitchesAreRefusedForTheSameSlotAndWhileBusyAndStopAReload) {
    ASSERT_TRUE(opened_);
    UseData();
    ASSERT_TRUE(BuildIntoCover());
    game::WeaponLoadoutData& loadout = service().Loadout();
    // The main gun is already in hand after the build, so asking for it is refused.
    EXPECT_FALSE(service().RequestWeaponSwitch(GunSlot::Main));
    loadout.ConsumeAmmo();
    ASSERT_TRUE(service().RequestReload());
    // While running between covers a switch is refused and the reload goes on.
    ASSERT_TRUE(service().RequestCoverMove());
    EXPECT_EQ(service().GetPlayerUnit()->State, PlayerStateKind::Relocate);
    EXPECT_FALSE(service().RequestWeaponSwitch(GunSlot::Secondary));
    EXPECT_TRUE(service().GetPlayerUnit()->IsReloading);
    EXPECT_EQ(log_->Count(game::PlayerNotification::BattleHudStopReload), 0);
    ASSERT_TRUE(StepUntil(PlayerStateKind::InCover));
    // Back in cover a new reload is running; the switch stops it.
    loadout.ConsumeAmmo();
    // Whether the first reload ended during the run depends on the distance and the gun's reload
    // time. The round spent just before keeps the magazine from being full, so a new reload can be
    // requested if none is running.
    if (!service().GetPlayerUnit()->IsReloading) {
        ASSERT_TRUE(service().RequestReload());
    }
    ASSERT_TRUE(service().RequestWeaponSwitch(GunSlot::Secondary));
    // The count runs from the start of the test. Being exactly one, it also shows that the refused
    // switch during the run sent no stop.
    EXPECT_EQ(log_->Count(game::PlayerNotification::BattleHudStopReload), 1);
    EXPECT_FALSE(service().GetPlayerUnit()->IsReloading);
    EXPECT_EQ(service().GetPlayerUnit()->State, PlayerStateKind::SwapWeapon);
    // The swap takes time. The slot and the weapon in hand are checked only once the body is back
    // in cover.
    ASSERT_TRUE(StepUntil(PlayerStateKind::InCover));
    EXPECT_EQ(service().CurrentSlot, GunSlot::Secondary);
    EXPECT_EQ(service().GetPlayerUnit()->Weapon.Get(), service().SecondGun.Get());
}

TEST_F(PlayerServiceTest, FireIsRefusedOnAnEmptyMagazineAndAsksForAReload) {
    ASSERT_TRUE(opened_);
    UseData();
    ASSERT_TRUE(BuildIntoCover());
    game::WeaponLoadoutData& loadout = service().Loadout();
    // Fire is opened from AimWait, so he is stood up first. That way the refusal below comes from
    // the empty magazine and not from his being in cover.
    service().OpenAimCamera();
    ASSERT_TRUE(StepUntil(PlayerStateKind::AimWait));
    while (!loadout.IsAmmoEmpty()) loadout.ConsumeAmmo();
    loadout.ConsumeAmmo();
    EXPECT_EQ(loadout.GetAmmo(), 0);  // never below 0
    // The refused shot starts the reload by itself, without a separate request.
    EXPECT_FALSE(service().OpenFire());
    EXPECT_TRUE(service().GetPlayerUnit()->IsReloading);
    EXPECT_NE(service().GetPlayerUnit()->State, PlayerStateKind::Fire);
}

TEST_F(PlayerServiceTest, OpenFireReportsWhetherFireWasEntered) {
    ASSERT_TRUE(opened_);
    UseData();
    ASSERT_TRUE(BuildIntoCover());
    service().OpenAimCamera();
    ASSERT_TRUE(StepUntil(PlayerStateKind::AimWait));
    EXPECT_TRUE(service().OpenFire());
    EXPECT_EQ(service().GetPlayerUnit()->State, PlayerStateKind::Fire);
    // A sniper release on an automatic gun is refused, and the release then returns to cover.
    service().GetPlayerUnit()->ChangeState(PlayerStateKind::AimWait);
    EXPECT_FALSE(service().SniperFire());
    service().OnPointerUp();
    // The return to cover is looked for in the queued state, since no frame has passed in which it
    // could be entered.
    EXPECT_EQ(service().GetPlayerUnit()->QueuedState, PlayerStateKind::InCover);
}

}  // namespace

namespace {

// A dummy enemy with hit points, recording what the shots did.
class Dummy final : public game::IShotTarget {
public:
    // The health picks the role: 1e9 outlives every shot of a test, while 1.0 makes the first shot
    // a deadly one.
    explicit Dummy(double hp) : hp_(hp) {}
    // A crit doubles the attack, so an attack of 30 takes 60. Head hits are counted but do no
    // extra damage here.
    void HurtNormal(double attack, bool head, bool crit, const glm::vec3&, game::BodyPartKind) override {
        ++normalHurts;
        heads += head ? 1 : 0;
        crits += crit ? 1 : 0;
        hp_ -= attack * (crit ? 2.0 : 1.0);
    }
    // Counted apart from normal hurts, so a test can tell which of the two ways the service chose.
    void HurtKillShot(double attack, bool, bool crit, const glm::vec3&, game::BodyPartKind,
                      engine::Transform*) override {
        ++killShots;
        hp_ -= attack * (crit ? 2.0 : 1.0);
    }
    // Must use the same formula as the hurt methods, or the service would be told of a death that
    // the damage then does not bring. Health of exactly 0 counts as dead.
    [[nodiscard]] bool WouldDie(double attack, bool crit) const override {
        return hp_ - attack * (crit ? 2.0 : 1.0) <= 0.0;
    }
    void AddDeathHit() override { ++deathHits; }
    [[nodiscard]] bool IsDeathShotsDone() const override { return false; }
    [[nodiscard]] bool IsDead() const override { return hp_ <= 0.0; }
    [[nodiscard]] engine::Transform* Chest() const override { return chest; }
    [[nodiscard]] game::EnemyHitbox* HeadHitbox() const override { return head; }
    int normalHurts = 0, killShots = 0, deathHits = 0, heads = 0, crits = 0;
    engine::Transform* chest = nullptr;  // where the kill-cam bullet may fly
    game::EnemyHitbox* head = nullptr;

private:
    double hp_;
};

class OneWave final : public game::IEnemySide {
public:
    // One wave without kills so far. Together with a dummy of 1.0 health, this is the setting in
    // which the tests expect a shot to be the final kill.
    [[nodiscard]] int GetWaveCount() const override { return 1; }
    [[nodiscard]] int GetKillCount() const override { return 0; }
    void OnPlayerFirstShot() override { ++firstShots; }
    [[nodiscard]] float GetKillPercent() const override { return 0.0f; }
    int firstShots = 0;
};

class PlayerShotTest : public PlayerServiceTest {
protected:
    // The hitbox component is registered before Place adds one, and the level table is loaded
    // because the kill-cam tests switch to level 2.
    PlayerShotTest() {
        game::RegisterEnemyHitboxComponent();
        game::LevelConfigService::Instance().Init();
        service().SetEnemySide(&side_);
        service().Hooks().playSound = [this](std::string_view name) { sounds_.emplace_back(name); };
        service().Hooks().placeHole = [this](const glm::vec3&, engine::Transform*) { ++holes_; };
        // The crosshair's ray: from high above the harbour floor straight along +Z.
        service().Hooks().screenRay = [](const glm::vec3&) {
            // The screen position is ignored, so the ray is the same wherever the crosshair and
            // the player are. Anything placed at height 30 with x at 0 is hit in its centre.
            return std::pair{glm::vec3(0.0f, 30.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
        };
    }
    // Side_ is destroyed before the base destructor tears the service down, so the pointer has to
    // be taken away here.
    ~PlayerShotTest() override { service().SetEnemySide(nullptr); }

    // A sphere collider on the ray at z with the layer; a hitbox when hitbox is set.
    game::EnemyHitbox* Place(float z, const char* layer, bool hitbox = true) {
        engine::GameObject& go = engine::GameObject::Create(std::string("Target_") + layer);
        go.GetTransform().SetPosition({0.0f, 30.0f, z});
        go.SetLayer(engine::LayerFromName(layer).value());
        go.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
        return hitbox ? &go.AddComponent<game::EnemyHitbox>() : nullptr;
    }
    void Shoot() {
        // The ray has to be updated first, because the check for an enemy in sights depends on
        // what it met. Without an enemy no shot is resolved, so the counters stay untouched.
        service().UpdateAimRay();
        if (service().HasEnemyInSights()) service().ResolveShot();
    }

    OneWave side_;
    std::vector<std::string> sounds_;
    int holes_ = 0;
};

TEST_F(PlayerShotTest, SceneryInFrontBlocksTheShot) {
    ASSERT_TRUE(opened_);
    UseData();
    ASSERT_TRUE(BuildIntoCover());
    Dummy dummy(1e9);
    game::EnemyHitbox* box = Place(20.0f, "FoeNpc");
    box->owner = &dummy;
    for (const char* blocker : {"Default", "OBSystem"}) {
        SCOPED_TRACE(blocker);
        // Stands at 10 on a ray whose target is at 20, so it is met first. Neither layer carries a
        // hitbox here.
        Place(10.0f, blocker, false);
        harness_.Step();
        Shoot();
        EXPECT_FALSE(service().HasEnemyInSights());
        EXPECT_EQ(dummy.normalHurts, 0);
        // Removed and stepped away before the next round, so each layer is tested on its own and
        // the final shot finds the way free.
        engine::Destroy(engine::GameObject::Find(std::string("Target_") + blocker));
        harness_.Step();
    }
    // The same target is hit once nothing stands in front, which shows that the scenery alone had
    // stopped the earlier shots.
    Shoot();
    EXPECT_TRUE(service().HasEnemyInSights());
    EXPECT_EQ(dummy.normalHurts, 1);
    EXPECT_EQ(sounds_.back(), service().Loadout().GetCurrentGunConfig().ShotSound);
}

TEST_F(PlayerShotTest, ShieldsRingMissilesExplodeAndTheFinalKillSkipsTheGunSound) {
    ASSERT_TRUE(opened_);
    UseData();
    ASSERT_TRUE(BuildIntoCover());
    Dummy dummy(1e9);
    game::EnemyHitbox* shield = Place(20.0f, "ShieldNpc");
    shield->owner = &dummy;
    shield->isShield = true;
    harness_.Step();
    Shoot();
    // A shield takes no health from its owner. The hit is reported as a death hit instead, leaves
    // one hole and plays a metal sound in place of the gun's.
    EXPECT_EQ(dummy.normalHurts, 0);
    EXPECT_EQ(dummy.deathHits, 1);
    EXPECT_EQ(holes_, 1);
    ASSERT_EQ(sounds_.size(), 1u);
    // Only the beginning of the name is compared, so the test does not depend on what follows it.
    EXPECT_TRUE(sounds_[0].starts_with("enemy_sound_Rp_hitMetal"));
    engine::Destroy(&shield->GetGameObject());
    harness_.Step();

    // Needs only to count its explosions, to show that a hit on a missile's body reaches the
    // missile.
    struct Missile final : game::IShootableMissile {
        void ExplodeNow() override { ++explosions; }
        int explosions = 0;
    } missile;
    game::EnemyHitbox* body = Place(20.0f, "FoeNpc");
    body->isMissile = true;
    body->missile = &missile;
    harness_.Step();
    Shoot();
    EXPECT_EQ(missile.explosions, 1);
    engine::Destroy(&body->GetGameObject());
    harness_.Step();

    // Level 2 shows the kill-cam: the killing shot of the last enemy is the bullet-time shot, silent.
    game::LevelProgressService::Instance().SelectLevel(2);
    Dummy last(1.0);
    game::EnemyHitbox* head = Place(20.0f, "FoeNpc");
    head->owner = &last;
    head->isHead = true;
    harness_.Step();
    sounds_.clear();
    Shoot();
    // No kill-cam hook is set in this test and the dummy has no chest to fly to, so the kill has
    // to land within the shot itself.
    EXPECT_EQ(last.killShots, 1);
    EXPECT_EQ(last.normalHurts, 0);
    EXPECT_TRUE(last.killShot);
    EXPECT_TRUE(sounds_.empty());
    // The selected level lives in a singleton, so it is set back for the tests that follow.
    game::LevelProgressService::Instance().SelectLevel(1);
}

TEST_F(PlayerShotTest, TheFinalKillLandsWhenTheKillCamBulletArrives) {
    ASSERT_TRUE(opened_);
    UseData();
    ASSERT_TRUE(BuildIntoCover());
    game::LevelProgressService::Instance().SelectLevel(2);
    std::vector<std::function<void()>> flights;
    engine::GameObject* flown = nullptr;
    engine::Transform* aimed = nullptr;
    // Stands in for the camera: it accepts the flight by returning true and keeps the arrival
    // callback, so the test decides when the bullet lands.
    service().Camera().playKillCam = [&](engine::GameObject& gun, engine::Transform& target,
                                         std::function<void()> onArrive) {
        flown = &gun;
        aimed = &target;
        flights.push_back(std::move(onArrive));
        return true;
    };
    // The enemy may be gone by the time the bullet arrives: the kill is then dropped.
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "enemy gone" : "enemy there");
        Dummy last(1.0);
        game::EnemyHitbox* box = Place(20.0f, "FoeNpc");
        box->owner = &last;
        box->isHead = true;
        last.chest = &box->GetTransform();
        last.head = box;
        harness_.Step();
        flights.clear();
        Shoot();
        ASSERT_EQ(flights.size(), 1u);
        EXPECT_EQ(aimed, &box->GetTransform());
        // The gun that flies depends on the kind of gun in hand, and it is switched on for the
        // flight although the build left it hidden.
        EXPECT_EQ(flown, (service().IsSniperGun() ? service().SniperKillCam : service().AutoKillCam).Get());
        EXPECT_TRUE(flown->ActiveSelf());
        EXPECT_EQ(last.killShots, 0) << "nothing lands before the bullet arrives";
        if (gone) {
            // Only the hitbox's object goes. The dummy itself lives until the end of the round, so
            // its counters can still be read after the callback.
            engine::Destroy(&box->GetGameObject());
            harness_.Step();
        }
        flights[0]();
        EXPECT_EQ(last.killShots, gone ? 0 : 1);
        // The target has to go before the next round, which places its own at the same spot and
        // whose dummy is a new object. Otherwise the old hitbox would keep pointing at a destroyed
        // owner.
        if (!gone) {
            engine::Destroy(&box->GetGameObject());
            harness_.Step();
        }
    }
    game::LevelProgressService::Instance().SelectLevel(1);
}

TEST_F(PlayerShotTest, TheFinalKillLandsAtOnceWithoutAKillCamGun) {
    ASSERT_TRUE(opened_);
    UseData();
    ASSERT_TRUE(BuildIntoCover());
    game::LevelProgressService::Instance().SelectLevel(2);
    int flights = 0;
    service().Camera().playKillCam = [&](engine::GameObject&, engine::Transform&, std::function<void()>) {
        ++flights;
        return true;
    };
    // Both guns are removed, so the result does not depend on which kind is in hand. The hook
    // above would still accept a flight, which makes the missing gun the only reason for none.
    for (engine::Handle<engine::GameObject>* gun : {&service().AutoKillCam, &service().SniperKillCam}) {
        ASSERT_NE(gun->Get(), nullptr);
        engine::Destroy(gun->Get());
    }
    harness_.Step();
    ASSERT_EQ(service().AutoKillCam.Get(), nullptr);
    Dummy last(1.0);
    game::EnemyHitbox* box = Place(20.0f, "FoeNpc");
    box->owner = &last;
    last.chest = &box->GetTransform();
    harness_.Step();
    sounds_.clear();
    game::PlayerArmsModel* hands = service().Hands.Get();
    // Remembered rather than assumed, since the check is that the shot leaves the hands as they
    // were, shown or hidden.
    const bool handsShown = hands != nullptr && hands->GetGameObject().ActiveSelf();
    Shoot();
    // The shot still kills; there is just no flight to watch, and the hands stay as they were.
    EXPECT_EQ(flights, 0);
    EXPECT_EQ(last.killShots, 1);
    EXPECT_TRUE(last.IsDead());
    EXPECT_TRUE(last.killShot);
    EXPECT_TRUE(sounds_.empty());
    if (hands != nullptr) {
        EXPECT_EQ(hands->GetGameObject().ActiveSelf(), handsShown);
    }
    game::LevelProgressService::Instance().SelectLevel(1);
}

TEST_F(PlayerShotTest, CritsFollowTheSeededPlayerStream) {
    ASSERT_TRUE(opened_);
    UseData();
    ASSERT_TRUE(BuildIntoCover());
    service().Data().CritLevel = 10;  // a talent level with a real crit chance
    const double critPercent = service().Data().GetCritPercent();
    ASSERT_GT(critPercent, 0.0);
    Dummy dummy(1e9);
    Place(20.0f, "FoeNpc")->owner = &dummy;
    harness_.Step();
    // Seeded right before the shots, so that nothing drawn during the build shifts the sequence.
    game::BattleRandom::Instance().Reseed(7, 1);
    // The shots are resolved directly with no frames in between, so the fire interval plays no
    // part, and the dummy's 1e9 health outlasts all 200.
    for (int i = 0; i < 200; ++i) Shoot();
    // The same draws, replayed: one per shot.
    game::BattleRandom::Instance().Reseed(7, 1);
    int expected = 0;
    for (int i = 0; i < 200; ++i) {
        // Repeats the draw the service is expected to make. One draw more or less per shot would
        // shift the sequence and most likely change the count.
        const int draw = game::BattleRandom::Instance().Stream(game::RandomStream::Player).Range(0, 100);
        expected += game::IsCritDraw(critPercent, draw) ? 1 : 0;
    }
    EXPECT_EQ(dummy.normalHurts, 200);
    EXPECT_EQ(dummy.crits, expected);
    // Guards against an empty success, where both counts would agree at zero.
    EXPECT_GT(expected, 0);
}

}  // namespace

namespace {

TEST_F(PlayerServiceTest, ACoverPointWithNoPathIsReachedByPlacingThePlayerOnIt) {
    ASSERT_TRUE(opened_);
    UseData();
    ASSERT_TRUE(BuildIntoCover());
    // He stands at index 1 after the first run, so the next move leads to index 0, the point that
    // is moved away here.
    game::PlayerCoverPoint* far = game::SceneService::Instance().GetCurrentArea().playerCoverPoints[0].Get();
    ASSERT_NE(far, nullptr);
    far->GetTransform().SetPosition({500.0f, 0.0f, 500.0f});  // far off the harbour's nav mesh
    ASSERT_TRUE(service().RequestCoverMove());
    EXPECT_EQ(service().GetPlayerUnit()->CoverIndex, 0);
    // Thirty frames are half a second, far too short to run some 700 units. Arriving within that
    // time means he was placed there.
    ASSERT_TRUE(StepUntil(PlayerStateKind::InCover, 30));
    const glm::vec3 at = service().GetPlayerUnit()->GetTransform().Position();
    EXPECT_NEAR(at.x, 500.0f, 1.0f);
    EXPECT_NEAR(at.z, 500.0f, 1.0f);
}

}  // namespace

namespace {

// Holding the pad on a target: a drag stands the player up, AimWait opens fire at the gun's interval in
// real time, and the Fire state's own shot makes every second frame the fastest rate.
TEST_F(PlayerServiceTest, AutoFireKeepsTheIntervalButNeverFiresTwoFramesRunning) {
    ASSERT_TRUE(opened_);
    struct Case {
        float interval;
        int frames;
        int minGap, maxGap;
    };
    // A shot lands one frame after AimWait opens fire, and the real-time gate may round to the next frame.
    for (const Case c : {Case{0.005f, 40, 2, 2}, Case{0.12f, 90, 8, 10}, Case{1.0f, 200, 60, 62}}) {
        // The first interval is shorter than a frame, so the gap is held at 2 by the Fire state
        // alone. 0.12 s is 7.2 frames, so 8 is the earliest whole frame, and 1.0 s is 60 frames.
        SCOPED_TRACE(c.interval);
        service().TearDown();
        harness_.Step();
        log_->heard.clear();
        // The case is captured by value, as the source stays set in a singleton beyond this round.
        // It is emptied at the end of the test.
        game::WeaponFireParamService::Instance().SetTuningSource(
            [c] { return game::DebugFireTuning{.interval = c.interval, .bulletSpeed = 300}; });
        UseData();
        bool dragging = false;
        service().Camera().isDragging = [&dragging] { return dragging; };
        ASSERT_TRUE(BuildIntoCover());
        // Marks the crosshair as being on an enemy without placing one, since only the timing of
        // the shots is measured.
        service().Aim.onEnemy = true;
        // Dragging starts only in cover, so that standing up is the drag's doing and the wait for
        // AimWait begins from a known state.
        dragging = true;
        ASSERT_TRUE(StepUntil(PlayerStateKind::AimWait, 60));
        std::vector<int> shotFrames;
        int ammo = service().Loadout().GetAmmo();
        for (int f = 0; f < c.frames; ++f) {
            Step();
            // A shot is recognised by the ammunition falling between two frames. A refill raises
            // it and is not counted, but a reload within the window would stretch a gap beyond its
            // maximum.
            if (service().Loadout().GetAmmo() < ammo) shotFrames.push_back(f);
            ammo = service().Loadout().GetAmmo();
        }
        // Three shots give at least two gaps. For the slowest case 200 frames are enough, as two
        // gaps of 62 take 124.
        ASSERT_GE(shotFrames.size(), 3u);
        for (std::size_t i = 1; i < shotFrames.size(); ++i) {
            const int gap = shotFrames[i] - shotFrames[i - 1];
            EXPECT_GE(gap, c.minGap) << "shot " << i;
            EXPECT_LE(gap, c.maxGap) << "shot " << i;
        }
        dragging = false;
    }
    game::WeaponFireParamService::Instance().SetTuningSource({});
}

}  // namespace
