// battle/player/service/player_service.h: the player's side of a battle. It owns the saved player record and
// weapon loadout, builds the player when a battle scene has loaded (body, shadow, hands, both guns with
// their flashes, the shot-visual pools and the kill-cam guns, all through the asset bundles), swaps the gun
// models, answers the fire pad and the HUD buttons with state changes of the body, and tears the battle's
// objects down again.
//   PlayerService::Instance().LoadData();     // start-up, with the other saved state
//   LoadingCommand::Steps().buildPlayer = [] { PlayerService::Instance().BuildPlayer(); };
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "battle/enemies/enemy_hitbox.h"
#include "battle/player/data/player_data.h"
#include "battle/player/data/weapon_kinds.h"
#include "battle/player/data/weapon_loadout_data.h"
#include "battle/player/player_camera_hooks.h"
#include "battle/player/player_markers.h"
#include "battle/player/unit/player_unit.h"
#include "core/data/config_rows.h"
#include "core/framework/singleton.h"
#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/time/timer_queue.h"

namespace game {

class AssetBundleInfo;
class FsmManager;
class GunModel;
class ProjectorShadowRenderer;
class ShotVisualPools;
class BulletTracer;
class ShellCasing;
class CoverObstacle;

// The last aim probe: whether it rests on an enemy, and what it hit.
struct ShotRayHit {
    bool onEnemy = false;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    engine::Handle<engine::Collider> collider;
    float distance = 0.0f;
};

// Calls the service makes into parts of the battle that live elsewhere; safe defaults until connected.
struct PlayerServiceHooks {
    std::function<bool()> isGameRunning;                                 // unset: the global game state
    std::function<int()> tutorialStep = [] { return 0; };                // the tutorial's step
    std::function<bool()> shouldOfferStartSkill = [] { return false; };  // the battle skills' offer
    std::function<void()> onPlayerMoved = [] {};                         // the first run to cover ended
    std::function<void()> resetData;                                     // damage side: full health etc.
    std::function<void(std::string_view)> playSound;                     // unset: AudioService
    std::function<void(std::string_view)> playLoop;                      // unset: AudioService's named loop
    // The loads (unset: AssetBundleManager). Tests may answer them from memory.
    std::function<void(std::string_view path, std::function<void(AssetBundleInfo*)> done)> load;
    // The layer objects are parented under (unset: the panel service's layer 75).
    std::function<engine::Transform*()> objectLayer;
    // A bullet hole at a shield hit (unset: none).
    std::function<void(const glm::vec3& point, engine::Transform* parent)> placeHole;
    // The screen point's ray from the battle camera: origin and direction (unset: the camera hooks' view
    // centre and forward, which is the crosshair at the screen centre).
    std::function<std::pair<glm::vec3, glm::vec3>(const glm::vec3& screenPoint)> screenRay;
    // The machine manager the body's states run in (unset: the game's player manager).
    std::function<FsmManager*()> fsmManager;
};

class PlayerService : public Singleton<PlayerService> {
public:
    // Calls the damage side makes into the enemies and the game flow; each does nothing while unset.
    struct EnemyHooks {
        std::function<void()> resetCombo;         // the kill combo breaks on every landed hit
        std::function<void()> hideBombWarning;    // the enemies' bomb warning, at the death
        std::function<void()> parkAllHitBlood;    // the enemies' hit-blood particles, at the kill-cam
        std::function<bool()> isSkillInvincible;  // unset: the battle skills' invincibility
    };

    static constexpr int kObjectLayer = 75;

    // --- fields -------------------------------------------------------------------------------------------
    GunSlot CurrentSlot = GunSlot::Main;
    engine::Timer ReloadTimer;
    int ThreatThreshold = 3;
    std::string PlayerPath = "Assets.Pro_ca_ject.Prefabs.Player.{0}.prefab";
    engine::Handle<PlayerUnit> Player;
    glm::vec3 CrosshairPoint{0.0f};  // screen point; the centre of the screen until the HUD writes it
    glm::vec3 RunRotation{0.0f, -70.0f, 0.0f};
    glm::vec3 IdleRotation{0.0f, -90.0f, 0.0f};
    float ProbeRadius = 0.1f;
    float SniperProbeRadius = 0.05f;
    ShotRayHit Aim;
    float InvincibleSeconds = 8.0f;
    engine::Timer InvincibleTimer;
    bool IsInvincible = false;
    engine::Timer FailTimer;  // the delay before the fail notification; the tear-down cancels it
    bool KeepLifeBar = false;
    std::string ShadowName = "PlayerZiDan_Shadow";
    std::string KillCamPath = "Assets.Pro_ca_ject.Prefabs.Gun.KillTimeGun.{0}.prefab";
    std::string AutoKillCamName = "ModeOne_TMGun_OnKillTime";
    std::string SniperKillCamName = "ModeTwo_SniGun_OnKillTime";
    engine::Handle<ProjectorShadowRenderer> Shadow;
    engine::Handle<PlayerArmsModel> Hands;
    std::array<bool, 2> KillCamLoaded{false, false};
    bool PlayerChainDone = false;
    // TODO: typed as the kill-cam component once it exists; the objects are kept for now.
    engine::Handle<engine::GameObject> AutoKillCam;
    engine::Handle<engine::GameObject> SniperKillCam;
    std::string GunPath = "Assets.Pro_ca_ject.Prefabs.Gun.{0}.prefab";
    engine::Handle<GunModel> MainGun;
    engine::Handle<GunModel> ViewModelGun;
    engine::Handle<GunModel> SecondGun;
    engine::Handle<GunModel> CurrentGun;
    std::string MuzzleFlashPath = "Assets.Pro_ca_ject.Prefabs.MuzzleFlash.{0}.prefab";
    std::string TracerPath = "Assets.Pro_ca_ject.Prefabs.ZiDan.{0}.prefab";
    std::string ShellPath = "Assets.Pro_ca_ject.Prefabs.ZiDan.PlayerZidanKe.prefab";
    int PoolFill = 5;
    std::unique_ptr<ShotVisualPools> Pools;  // tracer queues per bullet template and the shell queue

    // --- saved state ---------------------------------------------------------------------------------------
    void LoadData();
    void StoreData();
    [[nodiscard]] PlayerData& Data() { return *data_; }
    [[nodiscard]] WeaponLoadoutData& Loadout() { return *loadout_; }
    [[nodiscard]] bool HasData() const { return data_ != nullptr && loadout_ != nullptr; }
    // Tests: records built elsewhere (not owned by anyone else afterwards).
    void AdoptData(std::unique_ptr<PlayerData> data, std::unique_ptr<WeaponLoadoutData> loadout);

    // --- build ---------------------------------------------------------------------------------------------
    void BuildPlayer();
    void AllLoadFinish();
    void SwapGunModels();
    void SetGunTransform(const GunConfigRow& row, GunModel& gun);
    void SetViewModelTransform(const GunConfigRow& row, GunModel& gun, const SkinConfigRow& skin);
    static void SetFirstPersonLayer(engine::Transform& root);
    void SetHandsVisible(bool show);
    void SetTrialWeapon(int gunId);
    void ResetTrialWeapon();
    void TearDown();
    [[nodiscard]] int AllLoadFinishCount() const { return allLoadFinishCount_; }

    // --- requests from the fire pad, the HUD buttons and the states
    // ------------------------------------------
    void OnPointerDown();
    void OnPointerUp();
    void OnDrag();
    void OpenAimCamera();
    void OpenSniperCamera();
    void TryFire();
    void CeaseFire();
    [[nodiscard]] bool CanShootTarget() const;
    bool OpenFire();  // true when the Fire state was entered
    bool SniperFire();
    void ReturnToCover();
    bool RequestReload();
    void StopReload();
    bool RequestWeaponSwitch(GunSlot slot);
    bool RequestCoverMove();
    [[nodiscard]] bool HasEnemyInSights() const { return Aim.onEnemy; }
    [[nodiscard]] bool IsSniperGun() const;
    [[nodiscard]] GunSlot GetCurrentGunKind() const { return CurrentSlot; }
    [[nodiscard]] PlayerUnit* GetPlayerUnit() const { return Player.Get(); }
    [[nodiscard]] int GetAttackLevel() const { return data_ ? data_->AttackLevel : 0; }
    [[nodiscard]] int GetHpLevel() const { return data_ ? data_->HpLevel : 0; }
    [[nodiscard]] int GetMaxAttributeLevel() const { return data_ ? data_->MaxLevel : 0; }

    // The state the service tests: the body animator's "GameUserFsmState" (None without a body).
    [[nodiscard]] PlayerStateKind AnimState() const;
    // Hooks the unit's states call (connected when the body is built; tests connect their own units).
    void ConnectUnit(PlayerUnit& unit);

    [[nodiscard]] PlayerCameraHooks& Camera() { return camera_; }
    [[nodiscard]] PlayerServiceHooks& Hooks() { return hooks_; }
    // --- aiming and shot resolution ------------------------------------------------------------------------
    // The aim probe: a sphere cast through the crosshair against enemies, scenery and cover.
    void UpdateAimRay();
    // One shot the Fire state let through: armour, a normal hurt, the final kill or a missile.
    void ResolveShot();
    [[nodiscard]] bool IsCrit();
    void KillShot(EnemyHitbox& hitbox, double attack, bool crit);
    void PlayGunSound();
    void PlayMetalHitSound();
    void PulseLight();
    void SpawnTracer(const glm::vec3& hit);
    void SpawnShell();
    // The enemies as the shots see them (not owned; the stand-in without enemies while unset).
    void SetEnemySide(IEnemySide* side) { enemySide_ = side; }
    [[nodiscard]] IEnemySide& EnemySide() const;

    // --- damage, death, revive and cover threats -----------------------------------------------------------
    // Pending attacks per cover point, by enemy id (an enemy may appear several times).
    std::map<const PlayerCoverPoint*, std::vector<std::string>> CoverThreats;
    engine::Handle<PlayerCoverPoint> GrenadeTarget;  // the point a bomb or rocket is aimed at
    static constexpr float kFailDelay = 0.4f;        // scaled seconds from 0 health to the fail notification

    // Where enemies and their projectiles aim; nullptr without a player.
    [[nodiscard]] engine::Transform* GetHitPoint() const;
    // Of the area's first two obstacles, the one whose hit point is nearer the player (ties: the second).
    [[nodiscard]] CoverObstacle* GetCoverObstacle() const;
    [[nodiscard]] bool IsCoverDestroyed() const;
    [[nodiscard]] bool IsExposed() const;
    [[nodiscard]] bool IsOutOfCover() const;
    [[nodiscard]] bool CanBeHitWhileMoving() const;
    // Applies one enemy hit; true when it landed (the caller then shows its own follow-up).
    bool TakeDamage(int attack, const std::string& enemyId, bool crackScreen, bool ignoreCover);
    void ApplyDamage(bool crackScreen);
    [[nodiscard]] bool IsHpBelowTipLevel() const;
    void Die();
    void Respawn();
    void ResetData();
    void StartInvincibility();
    void SetInvincibleEffect(bool on);
    void PlayRingParticles();
    void KeepLifeBarShown();
    // Enemy attack warnings aimed at a cover point (nullptr or an empty id: nothing).
    void AddCoverThreat(PlayerCoverPoint* point, const std::string& enemyId);
    void RemoveCoverThreat(PlayerCoverPoint* point, const std::string& enemyId);
    void OnGrenadeThreat(PlayerCoverPoint* point);
    void OnBossMissileThreat(PlayerCoverPoint* point);
    void ClearGrenadeThreat();
    [[nodiscard]] EnemyHooks& GetEnemyHooks() { return enemyHooks_; }
    void SetEnemyHooks(EnemyHooks hooks) { enemyHooks_ = std::move(hooks); }

private:
    friend class Singleton<PlayerService>;
    PlayerService();
    ~PlayerService();

    void Load(const std::string& path, std::function<void(AssetBundleInfo*)> done);
    [[nodiscard]] engine::Transform* ObjectLayer() const;
    [[nodiscard]] bool IsGameRunning() const;
    [[nodiscard]] bool IsDead() const;
    void OnBodyLoaded(AssetBundleInfo* info);
    void OnShadowLoaded(AssetBundleInfo* info);
    void OnHandsLoaded(AssetBundleInfo* info);
    void PlacePlayer();
    void LoadMainGun();
    void OnMainGunLoaded(AssetBundleInfo* info);
    void LoadSecondGun();
    void OnSecondGunLoaded(AssetBundleInfo* info);
    void LoadFlash(GunModel& gun, std::function<void()> next);
    void LoadTracer(GunModel& gun, std::function<void()> next);
    void OnKillCamLoaded(int index, AssetBundleInfo* info);
    void TryAllLoadFinish();
    [[nodiscard]] std::string Path(const std::string& format, std::string_view name) const;

    std::unique_ptr<PlayerData> data_;
    std::unique_ptr<WeaponLoadoutData> loadout_;
    PlayerCameraHooks camera_;
    PlayerServiceHooks hooks_;
    IEnemySide* enemySide_ = nullptr;
    EnemyHooks enemyHooks_;
    static constexpr const char* kLowHpLoop = "battle_sound_Rp_frequentDeath";
    static constexpr const char* kBattleHudPanel = "BattleHudView";
    void ShowLifeBar();
    void PlaySound(std::string_view name);
    int buildGeneration_ = 0;  // a tear-down makes the loads still on their way land in nothing
    int allLoadFinishCount_ = 0;
    bool finished_ = false;
};

}  // namespace game
