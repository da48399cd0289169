// battle/enemies/service/enemy_service.h: the hub of everything hostile in a battle. Loads a level's enemy
// templates and the shared battle templates, keeps the pools of units, projectiles and effects, places the
// first planned enemies and spawns the rest one by one, counts kills and combos, brings the boss in and
// passes the level. Main thread only; driven by notifications, timers and bundle completions.
//   EnemyService::Instance().Init();              // once, with the game data
//   EnemyService::Instance().LoadLevelEnemies();  // on LoadEnemy; ends with LoadEnemyFinish
//   EnemyService::Instance().DestroyAll();        // the battle reset
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "battle/enemies/enemy_hitbox.h"
#include "battle/enemies/enemy_markers.h"
#include "battle/enemies/service/enemy_spawn_data.h"
#include "battle/enemies/service/pooled_enemy.h"
#include "battle/enemies/unit/enemy_battle_services.h"
#include "battle/enemies/unit/enemy_unit_host.h"
#include "core/data/config_rows.h"
#include "core/framework/singleton.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/time/timer_queue.h"

namespace game {

class PlayerCoverPoint;

// Calls into parts that live elsewhere. Every empty hook has the default its comment gives.
struct EnemyServiceHooks {
    // The service's view of the unit on a new unit object; nullptr: not a unit (logged, no unit made).
    // Unset: the object's EnemyUnit, attached to this service.
    std::function<std::unique_ptr<IPooledEnemy>(engine::GameObject& object)> wrapUnit;
    // Loads the asset at path and hands over a copy of its main object, active or not (nullptr when it
    // could not be loaded). Unset: the asset-bundle manager.
    std::function<void(std::string_view path, bool active, std::function<void(engine::GameObject*)> done)>
        load;
    // The layer pooled objects live under (unset: the panel service's layer 85).
    std::function<engine::Transform*()> objectLayer;
    // Scaled seconds since start (unset: the current world's clock).
    std::function<double()> gameTime;
    // Restarts a pooled particle effect (unset: its HitEffect, else a 1 s timer deactivates it again).
    std::function<void(engine::GameObject& effect)> playHitEffect;
    // The bomb marker's ripple (unset: its ExplosionWarningRipple).
    std::function<void(engine::GameObject& marker)> playRipple;
    std::function<void(engine::GameObject& marker)> clearRipple;
    // A pooled projectile's own recycle (unset: EnemyBullet or ThrownBomb Recycle, else deactivated).
    std::function<void(engine::GameObject& projectile)> recycleProjectile;
    // Projectile pause and resume (unset: ThrownBomb and BossMissile Pause and Resume).
    std::function<void(engine::GameObject& projectile, bool paused)> pauseProjectile;
    // Every active boss missile explodes (unset: its BossMissile explodes at once).
    std::function<void(engine::GameObject& missile)> explodeMissile;
    // The player side (unset: nothing, and a player at the origin).
    std::function<void()> clearGrenadeThreat;
    std::function<void()> keepPlayerLifeBarShown;
    std::function<float()> playerHeight;
    // The tutorial (unset: first stage done, free revive used, no lesson, the finished step 20, and the
    // step, stage tip, battle lesson, overlay and enemy position calls do nothing).
    std::function<bool()> tutorialFirstStageDone;
    std::function<bool()> tutorialFirstContinueUsed;
    std::function<void()> triggerTutorialBattleWave;
    std::function<int()> tutorialStep;
    std::function<void(int step)> setTutorialStep;
    std::function<void()> closeTutorialStageTip;
    std::function<void()> triggerTutorialBattleLesson;
    std::function<void()> hideTutorialView;
    std::function<void(engine::Transform& unit)> tutorialEnemyAppeared;
    // Hands a shared overlay template over (unset: the template is kept parked).
    std::function<void(int tableRow, engine::GameObject* copy)> overlayTemplate;
};

class EnemyService : public Singleton<EnemyService>, public IEnemySide, public IEnemyUnitHost {
public:
    static constexpr const char* kEnemyTemplatePathFormat = "Assets.Pro_ca_ject.Prefabs.Evildoer.{}.prefab";
    static constexpr const char* kReviewTemplate = "Enemy_gl_1";
    static constexpr const char* kTutorialTemplate = "EvildoerPractice";
    static constexpr int kObjectLayer = 85;
    static constexpr int kSharedTemplateCount = 15;
    static constexpr float kSpawnDelay = 0.5f;
    static constexpr float kMaxComboWindow = 8.0f;
    static constexpr float kMinComboWindow = 0.5f;

    // The shared templates, in table order (row numbers 1..15 are these indices + 1).
    enum class Shared : int {
        ObstacleHit = 0,
        HeadBlood,
        HitBlood,
        Heal,
        Bullet,
        Bomb,
        BombWarning,
        DamageNumber,
        EnemyBar,
        PlayerBar,
        OffscreenArrow,
        FireWarning,
        Missile,
        MissileTip,
        BigBlood,
    };
    [[nodiscard]] static const char* SharedTemplatePath(Shared which);

    // Set-up and loading.
    void Init();  // the enemy table of the configuration loader
    void Init(const std::vector<EnemyConfigRow>& rows);
    void LoadLevelEnemies();
    void LoadEnemyTemplate(const std::string& modelName, std::function<void()> onLoaded);
    void LoadSharedTemplates();
    void OnTemplatesLoaded();
    void LoadBossTemplates();
    // The row of an id; an unknown id is a table error: logged, and an empty row.
    [[nodiscard]] EnemyConfigRow GetEnemyConfig(int enemyId) const;
    [[nodiscard]] EnemyConfigRow GetEnemyConfig(int enemyId) override {
        return static_cast<const EnemyService&>(*this).GetEnemyConfig(enemyId);
    }
    [[nodiscard]] bool HasEnemyConfig(int enemyId) const { return configs_.count(enemyId) != 0; }
    [[nodiscard]] EnemySpawnData& GetSpawnData() { return spawnData_; }
    [[nodiscard]] bool HasTemplate(std::string_view modelName) const;
    [[nodiscard]] int LoadedTemplateCount() const { return loadedTemplateCount_; }
    [[nodiscard]] int SharedTemplatesLoaded() const { return sharedLoaded_; }

    // Pools: each getter returns an active object, the caller positions it; an effect is played as well.
    enum class PoolKind { Bullet, Bomb, Missile, BossBullet, ObstacleHit, HitBlood, HeadBlood, Heal, Count };
    // An idle object of the kind's pool, or a new copy of its template; nullptr before the template loaded.
    engine::GameObject* GetPooled(PoolKind kind);
    engine::GameObject* GetBulletObject() { return GetPooled(PoolKind::Bullet); }
    [[nodiscard]] EnemyBullet* GetBullet() override;
    engine::GameObject* GetGrenade() override { return GetPooled(PoolKind::Bomb); }
    engine::GameObject* GetMissile() override { return GetPooled(PoolKind::Missile); }
    engine::GameObject* GetBossBullet() override { return GetPooled(PoolKind::BossBullet); }
    engine::GameObject* GetObstacleHitEffect() override { return GetPooled(PoolKind::ObstacleHit); }
    engine::GameObject* GetHitBloodEffect() override { return GetPooled(PoolKind::HitBlood); }
    engine::GameObject* GetHeadBloodEffect() override { return GetPooled(PoolKind::HeadBlood); }
    engine::GameObject* GetHealEffect() override { return GetPooled(PoolKind::Heal); }
    engine::GameObject* GetBigBloodEffect() override;
    void RecycleBullet(engine::GameObject& object) { Deactivate(object); }
    void RecycleGrenade(engine::GameObject& object) { Deactivate(object); }
    void RecycleBullet(EnemyBullet& bullet) override { Deactivate(bullet.GetGameObject()); }
    void RecycleGrenade(ThrownBomb& bomb) override { Deactivate(bomb.GetGameObject()); }
    void RecycleHitEffect(engine::GameObject& object) override { Deactivate(object); }
    void RecycleMissile(engine::GameObject& object) override;
    void RecycleBossBullet(engine::GameObject& object) override;
    [[nodiscard]] int CountActiveMissiles() const;
    // The missile pool's objects, active (flying) or not.
    [[nodiscard]] const std::vector<engine::Handle<engine::GameObject>>& MissileObjects() const {
        return PoolOf(PoolKind::Missile).objects;
    }
    void AddBossWreckage(engine::GameObject& piece) override;
    void ParkAllHitBlood();
    [[nodiscard]] bool CanThrowBomb() const { return spawnData_.CanThrowBomb; }
    [[nodiscard]] bool CanThrowBomb() override { return spawnData_.CanThrowBomb; }
    void SetCanThrowBomb(bool value) override { spawnData_.CanThrowBomb = value; }
    void ShowBombWarning(const PlayerCoverPoint& target) override;
    void HideBombWarning() override;
    [[nodiscard]] engine::GameObject* BombWarning() const { return bombWarning_.Get(); }

    // Sounds.
    void PlayShootSound() override;
    void PlayBulletSoundLater() override;
    [[nodiscard]] std::string PickBulletSound();
    [[nodiscard]] static std::string PickDeathSound() { return {}; }
    void PlayDeathSound() {}

    // The battle pause and the battle reset.
    void Pause();
    void Resume();
    void PauseSpawnTimers();
    void ResumeSpawnTimers();
    void PauseBossMissiles();
    void ResumeBossMissiles();
    void DestroyAll();
    void ResetBoss();

    // Placement and spawning.
    void PlaceFirstEnemies();
    IPooledEnemy* GetEnemyUnit(const std::string& modelName, int enemyId, int positionKind, int hp,
                               float initialDissolve);
    IPooledEnemy* GetBossUnit(const std::string& modelName, int enemyId, int unitKind, int hp);
    void ScheduleNextSpawn();
    void SpawnAtSpawnPoint(int enemyId, IPooledEnemy& unit);
    void OnPlayerFirstShot() override;
    // The tutorial battle: the first enemy straight into Attack, the later ones walking to their points.
    void PlaceTutorialEnemy();
    void SpawnTutorialEnemy(int index);
    void SpawnTutorialWaveTwo();
    void PickTutorialShooter() override;
    [[nodiscard]] const std::vector<IPooledEnemy*>& TutorialShooters() const { return tutorialShooters_; }
    [[nodiscard]] int TutorialKillCount() const { return tutorialKillCount_; }
    [[nodiscard]] bool HasPlayerShot() const { return playerHasShot_; }
    void MoveToNextCover(IPooledEnemy& unit);
    void MoveToNextCover(EnemyUnit& unit) override;
    [[nodiscard]] EnemyCoverPoint* GetCoverOfUnit(std::string_view unitId) const;
    [[nodiscard]] EnemyCoverPoint* GetCoverOfUnit(std::string_view unitId) override {
        return static_cast<const EnemyService&>(*this).GetCoverOfUnit(unitId);
    }
    [[nodiscard]] IPooledEnemy* FindNearestEnemy(const IPooledEnemy& unit, float perceptionDistance) const;
    [[nodiscard]] EnemyUnit* FindNearestEnemy(EnemyUnit& unit, float perceptionDistance) override;
    [[nodiscard]] bool PlayerHasShot() override { return playerHasShot_; }
    [[nodiscard]] IPooledEnemy* FindWoundedToHeal(const IPooledEnemy& medic) const;
    [[nodiscard]] EnemyUnit* FindWoundedToHeal(EnemyUnit& medic) override;
    void NotifyMedics() override;
    [[nodiscard]] engine::Transform* GetUnitTransform(std::string_view unitId) const;
    // The unit of an object this service made, or nullptr.
    [[nodiscard]] IPooledEnemy* FindUnit(std::string_view unitId) const;
    [[nodiscard]] const std::vector<IPooledEnemy*>& LivingEnemies() const { return living_; }
    [[nodiscard]] const std::vector<IPooledEnemy*>& BossUnits() const { return bossUnits_; }
    [[nodiscard]] int GetWaveIndex() const { return waveIndex_; }
    [[nodiscard]] bool HasSpawnTimer(int index) const { return spawnTimers_.count(index) != 0; }
    [[nodiscard]] std::size_t SpawnTimerCount() const { return spawnTimers_.size(); }
    [[nodiscard]] int NextSerialNumber() const { return nextSerialNumber_; }
    [[nodiscard]] std::size_t UnitCoverCount() const { return unitCovers_.size(); }
    // Every object the service holds (units, pools, templates, marker), for leak checks.
    [[nodiscard]] std::size_t HeldObjectCount() const;

    // Kills, combos, the boss and the level pass.
    void OnEnemyDeath(IPooledEnemy& unit);
    void OnEnemyDeath(EnemyUnit& unit) override;
    void OnBossDeath(IPooledEnemy& boss);
    void OnBossDeath(EnemyUnit& boss) override;
    void OnTutorialEnemyDeath(IPooledEnemy& unit);
    void OnTutorialEnemyDeath(EnemyUnit& unit) override;
    [[nodiscard]] int TutorialStep() override;
    [[nodiscard]] int TutorialStep() const;
    void TriggerTutorialBattleLesson() override;
    void AddHeadKill() override { ++headKillCount_; }
    void PlayKillCombo(bool isHeadKill) override;
    void ResetCombo() { combo_ = 0; }
    [[nodiscard]] int GetCombo() const { return combo_; }
    [[nodiscard]] float GetComboWindow() const { return comboWindow_; }
    // The battle's kills for its result: the tutorial's own count in the tutorial battle.
    [[nodiscard]] int GetKills() const { return IsTutorialRoad() ? tutorialKillCount_ : killCount_; }
    [[nodiscard]] int GetHeadKillCount() const { return headKillCount_; }
    [[nodiscard]] int GetKillCount() const override;
    [[nodiscard]] float GetKillPercent() const override;
    [[nodiscard]] int GetWaveCount() const override;
    [[nodiscard]] bool CanOfferContinue() const;
    void StartBossWarning();
    void PlayBossWarningSound();
    [[nodiscard]] int WarningSoundCount() const { return warningSoundCount_; }
    void CreateBoss();
    void ShowBossHp() override;
    void OnBossHpShown();
    void DetonateBossMissiles() override;
    void PassLevel();
    void ClearProjectilesOnPass();
    [[nodiscard]] bool IsLevelPassed() const { return passed_; }

    [[nodiscard]] EnemyServiceHooks& Hooks() { return hooks_; }

    // What the units ask of the battle.
    [[nodiscard]] IEnemyPlayerSide& Player() override { return playerSide_; }
    [[nodiscard]] IEnemyBattleServices& Services() override { return battleServices_; }
    [[nodiscard]] PlayerServiceEnemySide& PlayerSide() { return playerSide_; }
    [[nodiscard]] FsmManager* EnemyFsmManager() override;
    [[nodiscard]] float GetRunAwayRate(CoverKind kind) override;

private:
    friend class Singleton<EnemyService>;
    EnemyService() = default;

    struct UnitEntry {
        engine::Handle<engine::GameObject> object;
        std::unique_ptr<IPooledEnemy> unit;
    };
    struct Pool {
        std::vector<engine::Handle<engine::GameObject>> objects;
        engine::Handle<engine::GameObject> templ;
    };

    [[nodiscard]] engine::Transform* ObjectLayer() const;
    [[nodiscard]] double Now() const;
    void Load(std::string_view path, bool active, std::function<void(engine::GameObject*)> done);
    void OnSharedTemplateLoaded(Shared which, engine::GameObject* copy);
    [[nodiscard]] Pool& PoolOf(PoolKind kind) { return pools_[static_cast<std::size_t>(kind)]; }
    [[nodiscard]] const Pool& PoolOf(PoolKind kind) const { return pools_[static_cast<std::size_t>(kind)]; }
    void PlayEffect(engine::GameObject& effect);
    void AttachPoolHost(engine::GameObject& object);
    void PauseBombs(bool paused);
    static void Deactivate(engine::GameObject& object);
    void DestroyPool(Pool& pool, bool withTemplate);
    IPooledEnemy* PrepareUnit(UnitEntry& entry, float scale, int enemyId, int kind, int hp, float dissolve,
                              bool agentOff);
    IPooledEnemy* MakeUnit(const std::string& modelName, engine::GameObject& templ);
    void OnSpawnTimer(int index, int enemyId, int hp, const std::string& modelName);
    void SendEnemyCount();
    void FreeCoverOf(const std::string& unitId);
    [[nodiscard]] bool HasCoverEntry(std::string_view unitId) const;
    void RemoveLiving(const IPooledEnemy& unit);
    [[nodiscard]] bool IsLive(const IPooledEnemy& unit) const;
    [[nodiscard]] LevelEnemyConfigRow LevelEnemyRow() const;
    [[nodiscard]] bool IsTutorialRoad() const;
    [[nodiscard]] bool HasBossToCome() const;
    void SendGameSuccess();
    void PassTutorialBattle();

    std::map<int, EnemyConfigRow> configs_;
    EnemySpawnData spawnData_;
    std::vector<std::pair<std::string, engine::Handle<engine::GameObject>>> templates_;  // load order
    int loadedTemplateCount_ = 0;
    int sharedLoaded_ = 0;
    std::vector<std::pair<std::string, std::vector<std::unique_ptr<UnitEntry>>>> unitPools_;
    int nextSerialNumber_ = 1;
    std::vector<IPooledEnemy*> living_;
    std::vector<std::pair<std::string, engine::Handle<EnemyCoverPoint>>> unitCovers_;  // insertion order
    int waveIndex_ = 0;
    std::map<int, engine::Timer> spawnTimers_;
    bool playerHasShot_ = false;
    int killCount_ = 0;
    int headKillCount_ = 0;
    int combo_ = 0;
    double lastComboKillTime_ = 0.0;
    float comboWindow_ = kMaxComboWindow;
    std::vector<IPooledEnemy*> bossUnits_;
    // The tutorial battle: its kills (kept for the process, as nothing resets them), the next shooter's
    // index and the units taking turns.
    int tutorialKillCount_ = 0;
    int tutorialShooterIndex_ = 0;
    std::vector<IPooledEnemy*> tutorialShooters_;
    int warningSoundCount_ = 0;
    std::vector<engine::Handle<engine::GameObject>> bossWreckage_;
    std::vector<std::pair<engine::Handle<engine::GameObject>, engine::Timer>> wreckageTimers_;
    std::array<Pool, static_cast<std::size_t>(PoolKind::Count)> pools_;
    engine::Handle<engine::GameObject> bigBloodTemplate_;
    engine::Handle<engine::GameObject> bigBloodCopyRoot_;  // the copy whose first child is the template
    engine::Handle<engine::GameObject> bombWarning_;
    std::vector<engine::Handle<engine::GameObject>> handedOver_;  // overlay templates kept parked
    std::vector<engine::Timer> effectTimers_;
    std::vector<engine::Timer> soundTimers_;
    bool passed_ = false;
    bool loggedNoWrapper_ = false;
    EnemyServiceHooks hooks_;
    PlayerServiceEnemySide playerSide_;
    EnemyBattleServices battleServices_;
};

}  // namespace game
