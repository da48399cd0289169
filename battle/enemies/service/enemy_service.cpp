/*
 * Runs the enemy side of a battle: it loads the templates, keeps units, projectiles and effects in
 * pools, places the planned enemies and decides when the level is passed. LoadLevelEnemies loads
 * the enemy templates, then the shared ones, and the last of these leads to PlaceFirstEnemies.
 * From there a counted death frees a cover point and schedules the next spawn, until the kills
 * reach the plan and the boss or the pass follows. living_, bossUnits_ and tutorialShooters_ hold
 * plain pointers to units owned by unitPools_, and waveIndex_ is the plan's next entry.
 */
#include "battle/enemies/service/enemy_service.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "battle/enemies/boss/boss_bullet.h"
#include "battle/enemies/boss/boss_missile.h"
#include "battle/enemies/projectiles/explosion_warning_ripple.h"
#include "battle/enemies/projectiles/hit_effect.h"
#include "battle/enemies/service/enemy_notifications.h"
#include "battle/enemies/service/enemy_unit_adapter.h"
#include "battle/enemies/waves/enemy_wave_plan_service.h"
#include "battle/player/camera/camera_service.h"
#include "battle/player/data/player_notifications.h"
#include "battle/player/player_markers.h"
#include "battle/random/battle_random.h"
#include "battle/scene/overlays/battle_overlay_service.h"
#include "battle/scene/scene_service.h"
#include "core/app/game_bootstrap.h"
#include "core/assets/asset_bundle_data_reader.h"
#include "core/assets/asset_bundle_info.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/assets/digest_util.h"
#include "core/data/battle_timer_names.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/level_config_service.h"
#include "core/data/localized_texts.h"
#include "core/data/mission_counter.h"
#include "core/data/named_timer_service.h"
#include "core/data/play_stats_service.h"
#include "core/data/remote_config_service.h"
#include "core/framework/facade.h"
#include "core/framework/transform_util.h"
#include "core/notifications/app_notifications.h"
#include "core/services/audio_service.h"
#include "core/ui/panel_service.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"

namespace game {

namespace {

// PickBulletSound draws an index with Range(0, 5), so the number of entries here and that range
// have to change together.
constexpr const char* kBulletSounds[5] = {"enemy_sound_Rp_bullet1", "enemy_sound_Rp_bullet2",
                                          "enemy_sound_Rp_bullet3", "enemy_sound_Rp_bullet4",
                                          "enemy_sound_Rp_bullet5"};
constexpr const char* kMissileTemplatePath = "Assets.Pro_ca_ject.Prefabs.ZiDan.FoeMissileProjectile.prefab";
constexpr const char* kMissileTipTemplatePath =
    "Assets.Pro_ca_ject.Prefabs.ShowHp.Show_Tip_FoeMissile.prefab";
constexpr const char* kWeakPointTemplatePath = "Assets.Pro_ca_ject.Prefabs.ShowHp.DisPlayFoeWeakness.prefab";
constexpr const char* kBossBulletTemplatePath = "Assets.Pro_ca_ject.Prefabs.ZiDan.FoeZiDan_Boss_Two.prefab";
constexpr const char* kBossHiddenTipTemplatePath =
    "Assets.Pro_ca_ject.Prefabs.ShowHp.Foe_ShowNoBody_Tips.prefab";
constexpr const char* kBossMusic = "bgm_battle_sound_Rp_boss";
constexpr const char* kBossWarningSound = "battle_boss_sound_Rp_warning";
constexpr const char* kHelicopterSound = "enemy_boss_sound_Rp_helicopter";
constexpr const char* kHelicopterFireSound = "enemy_boss_sound_Rp_helicopter_fire_1";
constexpr float kHitEffectSeconds = 1.0f;
constexpr float kWreckageSeconds = 2.0f;
// SpawnAtSpawnPoint takes the elapsed seconds off a dissolve value that starts at 1, so 1 second
// brings it just to 0; a shorter time would end in a visible jump.
constexpr float kDissolveSeconds = 1.0f;
constexpr float kPassDelaySeconds = 1.0f;
constexpr int kPatrolPauseChance = 51;

bool IsActive(const engine::Handle<engine::GameObject>& handle) {
    const engine::GameObject* go = handle.Get();
    return go != nullptr && go->ActiveSelf();
}

void DestroyObject(engine::Handle<engine::GameObject>& handle) {
    if (engine::GameObject* go = handle.Get()) engine::Destroy(go);
    handle = nullptr;
}

float Distance(IPooledEnemy& a, IPooledEnemy& b) {
    return glm::distance(a.Object().GetTransform().Position(), b.Object().GetTransform().Position());
}

}  // namespace

const char* EnemyService::SharedTemplatePath(Shared which) {
    // Indexed by the Shared value, so the order of the paths must follow the enum; a path added in
    // the wrong place would load one template under another's name.
    static constexpr const char* kPaths[kSharedTemplateCount] = {
        "Assets.Pro_ca_ject.Prefabs.Effect.VFX_Blast.prefab",
        "Assets.Pro_ca_ject.Prefabs.Effect.Eff_FoeHead_Blood.prefab",
        "Assets.Pro_ca_ject.Prefabs.Effect.Eff_HitBlood.prefab",
        "Assets.Pro_ca_ject.Prefabs.Effect.Effect_AddBlood_VFX.prefab",
        "Assets.Pro_ca_ject.Prefabs.ZiDan.FoeZiDan_One.prefab",
        "Assets.Pro_ca_ject.Prefabs.ZiDan.FoeShouLeiDan.prefab",
        "Assets.Pro_ca_ject.Prefabs.Effect.PlayerFloorWarn.prefab",
        "Assets.Pro_ca_ject.Prefabs.ShowHp.DisPlayTxt_Hp.prefab",
        "Assets.Pro_ca_ject.Prefabs.ShowHp.DisPlaySlider_Hp.prefab",
        "Assets.Pro_ca_ject.Prefabs.ShowHp.DisPlaySlider_Player.prefab",
        "Assets.Pro_ca_ject.Prefabs.FollowPoint.ScreenFollow_Point.prefab",
        "Assets.Pro_ca_ject.Prefabs.ShowHp.FoeFireWarn.prefab",
        kMissileTemplatePath,
        kMissileTipTemplatePath,
        "Assets.Pro_ca_ject.Prefabs.Effect.HightLevelBlood.prefab",
    };
    return kPaths[static_cast<int>(which)];
}

// --- set-up and loading ---

void EnemyService::Init() {
    Init(ConfigLoader::Instance().EnemyRows());
}

void EnemyService::Init(const std::vector<EnemyConfigRow>& rows) {
    spawnData_.CanThrowBomb = true;
    for (const EnemyConfigRow& row : rows) {
        if (!configs_.emplace(row.EnemyId, row).second)
            engine::Log::Warn("enemies: Enemy_cs_Config repeats enemy id {}; its first row is kept",
                              row.EnemyId);
    }
}

// An unknown id gives a default row and an error in the log, so a caller that must tell the two
// apart has to search configs_ itself, as the placing methods do.
EnemyConfigRow EnemyService::GetEnemyConfig(int enemyId) const {
    const auto it = configs_.find(enemyId);
    if (it != configs_.end()) return it->second;
    engine::Log::Error("enemies: no enemy row {}", enemyId);
    return {};
}

bool EnemyService::IsTutorialRoad() const {
    // One predicate for the planner and the service: the tutorial road is taken exactly for its plan.
    return EnemyWavePlanService::Instance().IsTutorialPlan();
}

// Starts a battle's loading. The counters go back to zero first, then the template names of the
// plan and the boss are gathered without repeats, since several planned enemies can share one
// model. The shared templates are requested when the last enemy template is counted, and placing
// the enemies waits for those in turn.
void EnemyService::LoadLevelEnemies() {
    playerHasShot_ = false;
    killCount_ = 0;
    headKillCount_ = 0;
    passed_ = false;
    if (IsTutorialRoad()) {
        // A tutorial battle lost and played again counts its kills from 0, or its first kill would pass it.
        tutorialKillCount_ = 0;
        tutorialShooterIndex_ = 0;
        tutorialShooters_.clear();
        LoadEnemyTemplate(kTutorialTemplate, [this] { LoadSharedTemplates(); });
        return;
    }
    spawnData_.TemplateNames.clear();
    const auto addName = [this](const std::string& name) {
        std::vector<std::string>& names = spawnData_.TemplateNames;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    if (RemoteConfigService::Instance().IsReviewMode()) addName(kReviewTemplate);
    for (const PlannedEnemyData& planned : EnemyWavePlanService::Instance().GetPlannedEnemies()) {
        const auto it = configs_.find(planned.EnemyId);
        if (it != configs_.end()) addName(it->second.ModelName);
    }
    LevelConfigService& levels = LevelConfigService::Instance();
    const bool bossLevel = levels.IsBossLevel();
    if (bossLevel) {
        const auto it = configs_.find(levels.GetLevelConfig().BossEnemyId);
        if (it != configs_.end()) addName(it->second.ModelName);
    }
    // Reset before the first request, because a load may finish inside LoadEnemyTemplate and count
    // at once.
    loadedTemplateCount_ = 0;
    const std::vector<std::string> names = spawnData_.TemplateNames;
    engine::Log::Debug("enemies: loading {} enemy templates", names.size());
    if (names.empty()) {
        // Nothing to wait for: the shared templates still load, so the battle opens.
        engine::Log::Info("enemies: the level plans no enemy template; loading the shared templates only");
        LoadSharedTemplates();
    }
    for (const std::string& name : names) {
        LoadEnemyTemplate(name, [this, count = static_cast<int>(names.size())] {
            // Each finished load raises the count before this runs, so equality holds for the last
            // one only: with three names the calls see 1, 2 and 3.
            if (loadedTemplateCount_ == count) LoadSharedTemplates();
        });
    }
    if (bossLevel) {
        AudioService::Instance().PreloadBattleBgm(kBossMusic, true);
        AudioService::Instance().PreloadBattleSound(kBossWarningSound, true);
    }
}

engine::Transform* EnemyService::ObjectLayer() const {
    if (hooks_.objectLayer) return hooks_.objectLayer();
    return PanelService::Instance().GetLayer(kObjectLayer);
}

double EnemyService::Now() const {
    if (hooks_.gameTime) return hooks_.gameTime();
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime != nullptr ? runtime->GetWorld().Time().timeSeconds : 0.0;
}

// On the bundle road, done gets a null object when the bundle or its copy fails, so callers have
// to handle null. The path is copied into the callback because a string_view does not keep its
// text alive until a later finish.
void EnemyService::Load(std::string_view path, bool active, std::function<void(engine::GameObject*)> done) {
    if (hooks_.load) {
        hooks_.load(path, active, std::move(done));
        return;
    }
    AssetBundleManager::Instance().Load(
        path, [active, done = std::move(done), p = std::string(path)](AssetBundleInfo* info) {
            engine::GameObject* copy = info != nullptr ? info->InstantiateActive(active) : nullptr;
            if (copy == nullptr) engine::Log::Error("enemies: '{}' could not be loaded", p);
            done(copy);
        });
}

// The bundle lookup by file name and by lower-case short name runs only with an initialized
// manager and no load hook; otherwise the request is simply made. onLoaded runs after the count is
// raised on both paths, which the comparison in LoadLevelEnemies depends on.
void EnemyService::LoadEnemyTemplate(const std::string& modelName, std::function<void()> onLoaded) {
    const std::string path = fmt::format(kEnemyTemplatePathFormat, modelName);
    if (!hooks_.load && AssetBundleManager::Instance().IsInitialized()) {
        const AssetBundleDataReader& reader = AssetBundleManager::Instance().DataReader();
        if (reader.GetAssetBundleInfo(BundleFileName(path)) == nullptr &&
            reader.GetAssetBundleInfoByShortName(ToLowerAscii(path)) == nullptr) {
            // A model no bundle holds would hold the whole battle's loading: it counts as done, and its
            // planned enemies never come (the placement stops at the first of them).
            engine::Log::Info("enemies: no bundle holds the model '{}'; its enemies stay out of the battle",
                              modelName);
            ++loadedTemplateCount_;
            if (onLoaded) onLoaded();
            return;
        }
    }
    // Loaded inactive and kept out of the unit pools: the copy serves as the original that
    // MakeUnit instantiates.
    Load(path, false, [this, modelName, onLoaded = std::move(onLoaded)](engine::GameObject* copy) {
        if (copy == nullptr) return;  // the chain stops here, as the load never finished
        copy->GetTransform().SetParent(ObjectLayer(), false);
        templates_.emplace_back(modelName, engine::Handle<engine::GameObject>(copy));
        ++loadedTemplateCount_;
        if (onLoaded) onLoaded();
    });
}

bool EnemyService::HasTemplate(std::string_view modelName) const {
    return std::any_of(templates_.begin(), templates_.end(),
                       [&](const auto& t) { return t.first == modelName && t.second.Get() != nullptr; });
}

void EnemyService::LoadSharedTemplates() {
    // Zeroed for every battle, or a second battle would wait for a count it already passed.
    sharedLoaded_ = 0;
    for (int i = 0; i < kSharedTemplateCount; ++i) {
        const auto which = static_cast<Shared>(i);
        const bool active = which != Shared::BigBlood;
        Load(SharedTemplatePath(which), active,
             [this, which](engine::GameObject* copy) { OnSharedTemplateLoaded(which, copy); });
    }
}

namespace {

// The pool a shared template is the original of; the others are kept or handed over one by one.
std::optional<EnemyService::PoolKind> PoolFedBy(EnemyService::Shared which) {
    using Shared = EnemyService::Shared;
    using PoolKind = EnemyService::PoolKind;
    switch (which) {
        case Shared::ObstacleHit:
            return PoolKind::ObstacleHit;
        case Shared::HeadBlood:
            return PoolKind::HeadBlood;
        case Shared::HitBlood:
            return PoolKind::HitBlood;
        case Shared::Heal:
            return PoolKind::Heal;
        case Shared::Bullet:
            return PoolKind::Bullet;
        case Shared::Bomb:
            return PoolKind::Bomb;
        case Shared::Missile:
            return PoolKind::Missile;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Sorts a loaded template to its use: a pool's original, the bomb marker, the big-blood root, or a
// copy handed to the overlays by number. The count at the end also rises for a failed load, so one
// missing effect does not hold up the battle; its pool then stays without a template.
void EnemyService::OnSharedTemplateLoaded(Shared which, engine::GameObject* copy) {
    if (copy != nullptr) {
        copy->GetTransform().SetParent(ObjectLayer(), false);
        if (which != Shared::BigBlood) TransformUtil::SetParked(*copy, false);
        const engine::Handle<engine::GameObject> handle(copy);
        if (const std::optional<PoolKind> pool = PoolFedBy(which)) {
            PoolOf(*pool).templ = handle;
        } else if (which == Shared::BombWarning) {
            bombWarning_ = handle;
        } else if (which == Shared::BigBlood) {
            bigBloodCopyRoot_ = handle;
            engine::Transform& root = copy->GetTransform();
            bigBloodTemplate_ = root.ChildCount() > 0 ? &root.GetChild(0)->GetGameObject() : copy;
        } else {
            handedOver_.push_back(handle);
            // The receiver gets numbers from 1, so the enum value is raised by one; the boss
            // templates use 16 and 17.
            if (hooks_.overlayTemplate) hooks_.overlayTemplate(static_cast<int>(which) + 1, copy);
        }
    }
    if (++sharedLoaded_ == kSharedTemplateCount) OnTemplatesLoaded();
}

// The notification goes out after PlaceFirstEnemies, so its receivers run with the placement
// already done.
void EnemyService::OnTemplatesLoaded() {
    engine::Log::Debug("enemies: templates loaded; placing the first enemies");
    PlaceFirstEnemies();
    Facade::Instance().SendNotification(AppNotification::LoadEnemyFinish);
}

// These three loads are not counted, so placing the enemies goes on without waiting for them, and
// a failed one leaves its overlay or pool without a template.
void EnemyService::LoadBossTemplates() {
    Load(kWeakPointTemplatePath, false, [this](engine::GameObject* copy) {
        if (copy == nullptr) return;
        copy->GetTransform().SetParent(ObjectLayer(), false);
        handedOver_.emplace_back(copy);
        if (hooks_.overlayTemplate) hooks_.overlayTemplate(16, copy);
    });
    Load(kBossBulletTemplatePath, false, [this](engine::GameObject* copy) {
        if (copy == nullptr) return;
        copy->GetTransform().SetParent(ObjectLayer(), false);
        PoolOf(PoolKind::BossBullet).templ = copy;
    });
    Load(kBossHiddenTipTemplatePath, false, [this](engine::GameObject* copy) {
        if (copy == nullptr) return;
        copy->GetTransform().SetParent(ObjectLayer(), false);
        handedOver_.emplace_back(copy);
        if (hooks_.overlayTemplate) hooks_.overlayTemplate(17, copy);
    });
}

// --- pools ---

void EnemyService::Deactivate(engine::GameObject& object) {
    if (object.ActiveSelf()) object.SetActive(false);
}

// Gives a new copy its way back: the projectile or effect component returns itself through the
// host. A component that the copy lacks is skipped, so one method serves every pool kind.
void EnemyService::AttachPoolHost(engine::GameObject& object) {
    if (auto* bullet = object.GetComponent<EnemyBullet>()) bullet->AttachHost(*this);
    if (auto* bomb = object.GetComponent<ThrownBomb>()) bomb->AttachHost(*this);
    if (auto* effect = object.GetComponent<HitEffect>()) effect->AttachHost(*this);
    if (auto* missile = object.GetComponent<BossMissile>()) missile->AttachHost(*this);
    if (auto* round = object.GetComponent<BossBullet>()) round->AttachHost(*this);
}

// Plays through the hook, then HitEffect, then bare particles, taking the first that applies.
// HitEffect recycles itself; for bare particles a timer here hides the object after a second.
// Finished timers are dropped on each such call, so the list does not grow through a long battle.
void EnemyService::PlayEffect(engine::GameObject& effect) {
    if (hooks_.playHitEffect) {
        hooks_.playHitEffect(effect);
        return;
    }
    if (HitEffect* hit = effect.GetComponent<HitEffect>()) {
        hit->Play();
        return;
    }
    if (auto* particles = effect.GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
    effectTimers_.erase(std::remove_if(effectTimers_.begin(), effectTimers_.end(),
                                       [](const engine::Timer& t) { return t.IsDone(); }),
                        effectTimers_.end());
    effectTimers_.push_back(
        engine::Timers().Once(kHitEffectSeconds, [h = engine::Handle<engine::GameObject>(&effect)] {
            if (engine::GameObject* go = h.Get()) Deactivate(*go);
        }));
}

// Reuses the first inactive object of the pool and instantiates the template only when all are in
// use. An object is free exactly when it is inactive, so recycling means deactivating it. Null
// comes back when a new copy is needed and no template is loaded, which callers have to expect.
engine::GameObject* EnemyService::GetPooled(PoolKind kind) {
    Pool& pool = PoolOf(kind);
    engine::GameObject* found = nullptr;
    for (const engine::Handle<engine::GameObject>& h : pool.objects) {
        engine::GameObject* go = h.Get();
        if (go != nullptr && !go->ActiveSelf()) {
            found = go;
            break;
        }
    }
    if (found == nullptr) {
        const engine::GameObject* templ = pool.templ.Get();
        if (templ == nullptr) return nullptr;
        found = &engine::Instantiate(*templ, ObjectLayer());
        pool.objects.emplace_back(found);
        AttachPoolHost(*found);
    }
    found->SetActive(true);
    // The effects' pools follow the projectiles' in the kind order.
    if (kind >= PoolKind::ObstacleHit) PlayEffect(*found);
    return found;
}

EnemyBullet* EnemyService::GetBullet() {
    engine::GameObject* go = GetBulletObject();
    return go != nullptr ? go->GetComponent<EnemyBullet>() : nullptr;
}

// Instantiates a new copy on each call and files it in the HitBlood pool. Once it is inactive,
// GetPooled may hand it out as an ordinary hit effect, and DestroyAll clears it with that pool.
engine::GameObject* EnemyService::GetBigBloodEffect() {
    const engine::GameObject* templ = bigBloodTemplate_.Get();
    if (templ == nullptr) return nullptr;
    engine::GameObject& copy = engine::Instantiate(*templ, ObjectLayer());
    PoolOf(PoolKind::HitBlood).objects.emplace_back(&copy);
    AttachPoolHost(copy);
    copy.SetActive(true);
    TransformUtil::SetParked(copy, true);
    PlayEffect(copy);
    return &copy;
}

// Deactivated before the count, or the missile would count itself and the firing sound would go on
// after the last one.
void EnemyService::RecycleMissile(engine::GameObject& object) {
    Deactivate(object);
    if (CountActiveMissiles() == 0) AudioService::Instance().StopNamed(kHelicopterFireSound);
}

void EnemyService::RecycleBossBullet(engine::GameObject& object) {
    Deactivate(object);
    if (CountActiveMissiles() == 0) AudioService::Instance().StopNamed(kHelicopterFireSound);
}

int EnemyService::CountActiveMissiles() const {
    const std::vector<engine::Handle<engine::GameObject>>& missiles = PoolOf(PoolKind::Missile).objects;
    return static_cast<int>(std::count_if(missiles.begin(), missiles.end(), IsActive));
}

// A piece is listed once however often it is reported, and a running timer is not restarted, so
// the piece vanishes two seconds after the first report. Hiding does not destroy it: bossWreckage_
// holds it until ResetBoss.
void EnemyService::AddBossWreckage(engine::GameObject& piece) {
    const engine::Handle<engine::GameObject> handle(&piece);
    if (std::find(bossWreckage_.begin(), bossWreckage_.end(), handle) == bossWreckage_.end())
        bossWreckage_.push_back(handle);
    for (const auto& [h, timer] : wreckageTimers_) {
        if (h == handle) return;
    }
    wreckageTimers_.emplace_back(handle, engine::Timers().Once(kWreckageSeconds, [this, handle] {
        if (engine::GameObject* go = handle.Get()) go->SetActive(false);
        wreckageTimers_.erase(std::remove_if(wreckageTimers_.begin(), wreckageTimers_.end(),
                                             [&](const auto& e) { return e.first == handle; }),
                              wreckageTimers_.end());
    }));
}

void EnemyService::ParkAllHitBlood() {
    for (const engine::Handle<engine::GameObject>& h : PoolOf(PoolKind::HitBlood).objects) {
        if (engine::GameObject* go = h.Get()) TransformUtil::SetParked(*go, false);
    }
}

// Puts the marker at the cover point's x and z and at the height the hook gives, or 0 without a
// hook. The marker is activated before its ripple starts.
void EnemyService::ShowBombWarning(const PlayerCoverPoint& target) {
    engine::GameObject* marker = bombWarning_.Get();
    if (marker == nullptr) return;
    const glm::vec3 at = target.GetTransform().Position();
    const float y = hooks_.playerHeight ? hooks_.playerHeight() : 0.0f;
    marker->GetTransform().SetPosition({at.x, y, at.z});
    marker->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    marker->SetActive(true);
    if (hooks_.playRipple)
        hooks_.playRipple(*marker);
    else if (auto* ripple = marker->GetComponent<ExplosionWarningRipple>())
        ripple->Play();
}

// The ripple is cleared before the marker is switched off, which also cancels its second-ring
// timer. The grenade threat is cleared even when no marker was loaded.
void EnemyService::HideBombWarning() {
    if (engine::GameObject* marker = bombWarning_.Get()) {
        if (hooks_.clearRipple)
            hooks_.clearRipple(*marker);
        else if (auto* ripple = marker->GetComponent<ExplosionWarningRipple>())
            ripple->Clear();
        marker->SetActive(false);
    }
    if (hooks_.clearGrenadeThreat) hooks_.clearGrenadeThreat();
}

// --- sounds ---

void EnemyService::PlayShootSound() {
    AudioService::Instance().PlaySound("enemy_sound_Rp_Shoot");
}

// The sound is picked when the half second ends, not when the call is made. Finished timers are
// removed first to keep the list short; DestroyAll cancels the rest.
void EnemyService::PlayBulletSoundLater() {
    soundTimers_.erase(std::remove_if(soundTimers_.begin(), soundTimers_.end(),
                                      [](const engine::Timer& t) { return t.IsDone(); }),
                       soundTimers_.end());
    soundTimers_.push_back(
        engine::Timers().Once(0.5f, [this] { AudioService::Instance().PlaySound(PickBulletSound()); }));
}

std::string EnemyService::PickBulletSound() {
    // A sound never shifts gameplay: it draws from the cosmetic stream.
    return kBulletSounds[BattleRandom::Instance().Stream(RandomStream::Cosmetic).Range(0, 5)];
}

// --- pause and reset ---

void EnemyService::Pause() {
    // IsLive skips units whose object was destroyed elsewhere while living_ still lists them.
    // Pause and Resume have to cover the same groups, or one would stay frozen after Resume.
    for (IPooledEnemy* unit : living_) {
        if (IsLive(*unit)) unit->SetNavAgentStopped(true);
    }
    PauseSpawnTimers();
    PauseBombs(true);
    PauseBossMissiles();
}

void EnemyService::Resume() {
    for (IPooledEnemy* unit : living_) {
        if (IsLive(*unit)) unit->SetNavAgentStopped(false);
    }
    ResumeSpawnTimers();
    PauseBombs(false);
    ResumeBossMissiles();
}

void EnemyService::PauseBombs(bool paused) {
    for (const auto& h : PoolOf(PoolKind::Bomb).objects) {
        engine::GameObject* go = h.Get();
        if (go == nullptr) continue;
        if (hooks_.pauseProjectile) {
            hooks_.pauseProjectile(*go, paused);
        } else if (auto* bomb = go->GetComponent<ThrownBomb>()) {
            if (paused)
                bomb->Pause();
            else
                bomb->Resume();
        }
    }
}

// Pausing keeps the entries in the map, so ScheduleNextSpawn still sees the index as pending and
// starts no second timer for it.
void EnemyService::PauseSpawnTimers() {
    for (auto& [index, timer] : spawnTimers_) timer.Pause();
}

void EnemyService::ResumeSpawnTimers() {
    for (auto& [index, timer] : spawnTimers_) timer.Resume();
}

void EnemyService::PauseBossMissiles() {
    for (const auto& h : PoolOf(PoolKind::Missile).objects) {
        engine::GameObject* go = h.Get();
        if (go == nullptr) continue;
        if (hooks_.pauseProjectile) {
            hooks_.pauseProjectile(*go, true);
        } else if (auto* missile = go->GetComponent<BossMissile>()) {
            missile->Pause();
        }
    }
}

void EnemyService::ResumeBossMissiles() {
    for (const auto& h : PoolOf(PoolKind::Missile).objects) {
        engine::GameObject* go = h.Get();
        if (go == nullptr) continue;
        if (hooks_.pauseProjectile) {
            hooks_.pauseProjectile(*go, false);
        } else if (auto* missile = go->GetComponent<BossMissile>()) {
            missile->Resume();
        }
    }
}

// With withTemplate false the pool is emptied but keeps its original, so GetPooled can fill it
// again.
void EnemyService::DestroyPool(Pool& pool, bool withTemplate) {
    for (engine::Handle<engine::GameObject>& h : pool.objects) DestroyObject(h);
    pool.objects.clear();
    if (withTemplate) DestroyObject(pool.templ);
}

// Takes the battle down. Covers are released before their list goes, units are torn down while
// their objects still exist, and the plain pointer lists are emptied before unitPools_, which owns
// the units. The boss state is reset last. A new battle then loads its templates afresh.
void EnemyService::DestroyAll() {
    killCount_ = 0;
    headKillCount_ = 0;
    playerHasShot_ = false;
    spawnData_.CanThrowBomb = true;
    HideBombWarning();
    for (auto& [index, timer] : spawnTimers_) timer.Cancel();
    spawnTimers_.clear();
    for (auto& [id, point] : unitCovers_) {
        if (EnemyCoverPoint* p = point.Get()) p->isOccupied = false;
    }
    unitCovers_.clear();
    for (auto& [name, handle] : templates_) DestroyObject(handle);
    templates_.clear();
    for (auto& [name, entries] : unitPools_) {
        for (std::unique_ptr<UnitEntry>& entry : entries) {
            if (entry->object.Get() != nullptr) entry->unit->Teardown();
            // Both timers' callbacks hold a plain pointer to the unit, so they must be cancelled
            // before unitPools_ frees it.
            entry->unit->MoveWaitTimer().Cancel();
            entry->unit->DissolveTimer().Cancel();
            DestroyObject(entry->object);
        }
    }
    living_.clear();
    bossUnits_.clear();
    tutorialShooters_.clear();  // its units are destroyed with the pools
    unitPools_.clear();
    DestroyPool(PoolOf(PoolKind::ObstacleHit), true);
    DestroyPool(PoolOf(PoolKind::HitBlood), true);
    DestroyPool(PoolOf(PoolKind::HeadBlood), true);
    DestroyPool(PoolOf(PoolKind::Heal), true);
    DestroyPool(PoolOf(PoolKind::Bullet), true);
    DestroyPool(PoolOf(PoolKind::Bomb), true);
    // The big-blood template is the first child of a copy root; the root goes with it (else it leaks).
    bigBloodTemplate_ = nullptr;
    DestroyObject(bigBloodCopyRoot_);
    DestroyObject(bombWarning_);
    DestroyPool(PoolOf(PoolKind::Missile), true);
    // The overlay templates were copies this service made; their owners made their own pools from them.
    for (engine::Handle<engine::GameObject>& h : handedOver_) DestroyObject(h);
    handedOver_.clear();
    for (engine::Timer& t : effectTimers_) t.Cancel();
    effectTimers_.clear();
    for (engine::Timer& t : soundTimers_) t.Cancel();
    soundTimers_.clear();
    ResetBoss();
}

// Clears the boss's sounds, projectiles, wreckage and warning count. The missile template stays
// because it is loaded with the shared templates; the boss bullet's goes, since LoadBossTemplates
// fetches it again for the next boss battle. After DestroyAll the missile pool is already empty
// and the call finds nothing there.
void EnemyService::ResetBoss() {
    warningSoundCount_ = 0;
    AudioService& audio = AudioService::Instance();
    audio.UnloadBattleBgm(kBossMusic);
    audio.StopNamed(kHelicopterSound);
    DestroyPool(PoolOf(PoolKind::Missile), false);
    for (engine::Handle<engine::GameObject>& h : bossWreckage_) DestroyObject(h);
    for (auto& [h, timer] : wreckageTimers_) timer.Cancel();
    DestroyPool(PoolOf(PoolKind::BossBullet), true);
    wreckageTimers_.clear();
    bossUnits_.clear();
    bossWreckage_.clear();
}

// Counts objects still alive behind the handles, templates included. bigBloodTemplate_ is left out
// because its object is, or lies inside, the counted root.
std::size_t EnemyService::HeldObjectCount() const {
    std::size_t n = 0;
    const auto count = [&n](const engine::Handle<engine::GameObject>& h) { n += h.Get() != nullptr ? 1 : 0; };
    for (const auto& [name, h] : templates_) count(h);
    for (const auto& [name, entries] : unitPools_) {
        for (const auto& e : entries) count(e->object);
    }
    for (const Pool& pool : pools_) {
        for (const auto& h : pool.objects) count(h);
        count(pool.templ);
    }
    count(bigBloodCopyRoot_);
    count(bombWarning_);
    for (const auto& h : handedOver_) count(h);
    for (const auto& h : bossWreckage_) count(h);
    return n;
}

// --- placement and spawning ---

LevelEnemyConfigRow EnemyService::LevelEnemyRow() const {
    return LevelConfigService::Instance().GetLevelEnemyConfig();
}

bool EnemyService::HasBossToCome() const {
    // A boss level whose plan gives the boss 0 HP is passed like an ordinary one, on the last
    // kill.
    return LevelConfigService::Instance().IsBossLevel() && EnemyWavePlanService::Instance().GetBossHp() != 0;
}

int EnemyService::GetWaveCount() const {
    // The number of planned enemies, each its own entry: waveIndex_ runs from 0 up to this value.
    return static_cast<int>(EnemyWavePlanService::Instance().GetPlannedEnemies().size());
}

// Finds the unit by its address in the pools, then asks whether its object still exists; the entry
// outlives an object destroyed from outside.
bool EnemyService::IsLive(const IPooledEnemy& unit) const {
    for (const auto& [name, entries] : unitPools_) {
        for (const auto& e : entries) {
            if (e->unit.get() == &unit) return e->object.Get() != nullptr;
        }
    }
    return false;
}

// Wraps a fresh copy of the template and stores it at the end of the model's pool, which the
// callers rely on when they take back(). A copy that cannot be wrapped is destroyed, and the error
// is logged once for the service, not for each spawn.
IPooledEnemy* EnemyService::MakeUnit(const std::string& modelName, engine::GameObject& templ) {
    engine::GameObject& copy = engine::Instantiate(templ, ObjectLayer());
    std::unique_ptr<IPooledEnemy> unit =
        hooks_.wrapUnit ? hooks_.wrapUnit(copy) : EnemyUnitAdapter::Wrap(copy, *this);
    if (!unit) {
        if (!loggedNoWrapper_)
            engine::Log::Error("enemies: '{}' makes no enemy unit; nothing is placed", modelName);
        loggedNoWrapper_ = true;
        engine::Destroy(&copy);
        return nullptr;
    }
    auto pool = std::find_if(unitPools_.begin(), unitPools_.end(),
                             [&](const auto& p) { return p.first == modelName; });
    if (pool == unitPools_.end()) {
        unitPools_.emplace_back(modelName, std::vector<std::unique_ptr<UnitEntry>>{});
        pool = std::prev(unitPools_.end());
    }
    auto entry = std::make_unique<UnitEntry>();
    entry->object = &copy;
    entry->unit = std::move(unit);
    IPooledEnemy* raw = entry->unit.get();
    pool->second.push_back(std::move(entry));
    return raw;
}

// Brings a new or reused unit to its starting state. The scale is set after ResetLocal so the
// reset cannot undo it, and each call uses up one serial number, so a reused object comes back as
// a new unit. With agentOff the agent is disabled before the object moves; the caller positions
// the unit and enables it again.
IPooledEnemy* EnemyService::PrepareUnit(UnitEntry& entry, float scale, int enemyId, int kind, int hp,
                                        float dissolve, bool agentOff) {
    IPooledEnemy& unit = *entry.unit;
    engine::GameObject& go = unit.Object();
    if (agentOff) unit.SetNavAgentEnabled(false);
    go.SetActive(true);
    go.GetTransform().SetParent(ObjectLayer(), false);
    TransformUtil::ResetLocal(go.GetTransform());
    go.GetTransform().SetLocalScale({scale, scale, scale});
    unit.Init(enemyId, kind, nextSerialNumber_, hp);
    unit.SetDissolve(dissolve);
    ++nextSerialNumber_;
    return &unit;
}

// Takes an inactive unit of the model or makes one from its template. In review mode the copy
// comes from the review template but is filed under modelName, so later requests for that model
// find it. The result is active, with its agent off, and is not yet in living_: the caller places
// and lists it.
IPooledEnemy* EnemyService::GetEnemyUnit(const std::string& modelName, int enemyId, int positionKind, int hp,
                                         float initialDissolve) {
    const SceneConfigRow& scene = SceneService::Instance().GetCurrentSceneConfig();
    const float scale = static_cast<float>(positionKind == static_cast<int>(EnemyPositionKind::LowerLevel)
                                               ? scene.BottomEnemyScale
                                               : scene.TopEnemyScale);
    const auto pool = std::find_if(unitPools_.begin(), unitPools_.end(),
                                   [&](const auto& p) { return p.first == modelName; });
    if (pool != unitPools_.end()) {
        for (std::unique_ptr<UnitEntry>& entry : pool->second) {
            engine::GameObject* go = entry->object.Get();
            if (go != nullptr && !go->ActiveSelf())
                return PrepareUnit(*entry, scale, enemyId, positionKind, hp, initialDissolve, true);
        }
    }
    const bool review = RemoteConfigService::Instance().IsReviewMode();
    const std::string templName = review ? std::string(kReviewTemplate) : modelName;
    engine::GameObject* templ = nullptr;
    for (const auto& [name, h] : templates_) {
        if (name == templName) templ = h.Get();
    }
    if (templ == nullptr) {
        engine::Log::Error("enemies: no loaded template '{}'", templName);
        return nullptr;
    }
    if (MakeUnit(modelName, *templ) == nullptr) return nullptr;
    const auto made = std::find_if(unitPools_.begin(), unitPools_.end(),
                                   [&](const auto& p) { return p.first == modelName; });
    return PrepareUnit(*made->second.back(), scale, enemyId, positionKind, hp, initialDissolve, true);
}

IPooledEnemy* EnemyService::GetBossUnit(const std::string& modelName, int enemyId, int unitKind, int hp) {
    const auto pool = std::find_if(unitPools_.begin(), unitPools_.end(),
                                   [&](const auto& p) { return p.first == modelName; });
    if (pool != unitPools_.end()) {
        for (std::unique_ptr<UnitEntry>& entry : pool->second) {
            engine::GameObject* go = entry->object.Get();
            if (go != nullptr && !go->ActiveSelf())
                return PrepareUnit(*entry, 1.0f, enemyId, unitKind, hp, 0.0f, true);
        }
    }
    engine::GameObject* templ = nullptr;
    for (const auto& [name, h] : templates_) {
        if (name == modelName) templ = h.Get();
    }
    if (templ == nullptr) {
        engine::Log::Error("enemies: no loaded boss template '{}'", modelName);
        return nullptr;
    }
    if (MakeUnit(modelName, *templ) == nullptr) return nullptr;
    const auto made = std::find_if(unitPools_.begin(), unitPools_.end(),
                                   [&](const auto& p) { return p.first == modelName; });
    // A new boss keeps its agent as the template has it.
    return PrepareUnit(*made->second.back(), 1.0f, enemyId, unitKind, hp, 0.0f, false);
}

// With 10 planned and 3 killed the HUD gets 7 and 10; the third value is empty.
void EnemyService::SendEnemyCount() {
    const int waves = GetWaveCount();
    Facade::Instance().SendNotification(
        EnemyNotification::BattleHudEnemyCount,
        BodyArray{BodyValue(waves - killCount_), BodyValue(waves), BodyValue()});
}

// Places the opening enemies straight at their cover points and starts their patrol, without the
// spawn point and dissolve of later ones. The tutorial leaves this to its hook. waveIndex_ ends at
// the first planned enemy not placed, which is where ScheduleNextSpawn goes on.
void EnemyService::PlaceFirstEnemies() {
    if (IsTutorialRoad()) {
        if (hooks_.triggerTutorialBattleWave) hooks_.triggerTutorialBattleWave();
        return;
    }
    waveIndex_ = 0;
    const LevelEnemyConfigRow row = LevelEnemyRow();
    if (HasBossToCome()) LoadBossTemplates();
    const std::vector<PlannedEnemyData>& plan = EnemyWavePlanService::Instance().GetPlannedEnemies();
    SceneService& scene = SceneService::Instance();
    if (static_cast<int>(living_.size()) < row.MaxAlive) {
        // A skipped attempt leaves waveIndex_ where it is, so the next one tries the same planned
        // enemy again: with PlacedAtStart 3 and a missing template at index 1, one enemy stands
        // and two attempts pass without effect.
        for (int attempt = 0; attempt < row.PlacedAtStart; ++attempt) {
            if (waveIndex_ >= GetWaveCount()) break;
            const PlannedEnemyData& planned = plan[static_cast<std::size_t>(waveIndex_)];
            const auto config = configs_.find(planned.EnemyId);
            if (config == configs_.end()) {
                engine::Log::Error("enemies: planned enemy id {} has no row", planned.EnemyId);
                continue;
            }
            const EnemyConfigRow& enemy = config->second;
            const auto kind = static_cast<EnemyPositionKind>(enemy.PositionKind);
            if (!HasTemplate(enemy.ModelName) || !scene.HasFreeHidePoint(kind)) continue;
            EnemyCoverPoint* point = scene.GetRandomFreeHidePoint(kind);
            IPooledEnemy* unit =
                GetEnemyUnit(enemy.ModelName, planned.EnemyId, enemy.PositionKind, planned.Hp, 0.0f);
            if (point == nullptr || unit == nullptr) continue;
            // The point is taken and listed in unitCovers_ together; OnEnemyDeath counts a unit by
            // that entry and frees the point through it.
            point->isOccupied = true;
            unit->Object().GetTransform().SetPosition(point->GetTransform().Position());
            unit->SetNavAgentEnabled(true);
            living_.push_back(unit);
            unitCovers_.emplace_back(unit->UnitId(), engine::Handle<EnemyCoverPoint>(point));
            unit->AddCoverType(point->kind);
            unit->StartPatrol();
            ++waveIndex_;
        }
    }
    if (GetWaveCount() == 0) {
        // An empty plan has nobody to kill: straight to the boss, or the level passes.
        engine::Log::Info("enemies: the level plans no enemy");
        if (HasBossToCome())
            StartBossWarning();
        else
            PassLevel();
    }
    engine::Log::Debug("enemies: {} of {} planned enemies placed", waveIndex_, GetWaveCount());
    // The first shot may have come before the placement; OnPlayerFirstShot reacts only once, so
    // the spawn chain is started here.
    if (playerHasShot_) ScheduleNextSpawn();
    SendEnemyCount();
}

// Puts the first planned enemy at tutorial cover point 0, with headshots off, and lets it attack
// at once. The checks come before the point is marked, so a failure leaves it free for a later
// call.
void EnemyService::PlaceTutorialEnemy() {
    waveIndex_ = 0;
    const LevelEnemyConfigRow row = LevelEnemyRow();
    if (static_cast<int>(living_.size()) >= row.MaxAlive || GetWaveCount() == 0) return;
    const PlannedEnemyData planned = EnemyWavePlanService::Instance().GetPlannedEnemies().front();
    const auto config = configs_.find(planned.EnemyId);
    if (config == configs_.end()) {
        engine::Log::Error("enemies: the tutorial enemy id {} has no row", planned.EnemyId);
        return;
    }
    const EnemyConfigRow& enemy = config->second;
    if (!HasTemplate(enemy.ModelName)) return;
    const auto kind = static_cast<EnemyPositionKind>(enemy.PositionKind);
    EnemyCoverPoint* point = SceneService::Instance().GetTutorialHidePoint(kind, 0);
    if (point == nullptr) {
        engine::Log::Error("enemies: the area has no tutorial cover point 0 of kind {}", enemy.PositionKind);
        return;
    }
    IPooledEnemy* unit = GetEnemyUnit(enemy.ModelName, planned.EnemyId, enemy.PositionKind, planned.Hp, 0.0f);
    if (unit == nullptr) return;
    point->isOccupied = true;
    unit->Object().GetTransform().SetPosition(point->GetTransform().Position());
    unit->SetNavAgentEnabled(true);
    living_.push_back(unit);
    unitCovers_.emplace_back(unit->UnitId(), engine::Handle<EnemyCoverPoint>(point));
    unit->AddCoverType(point->kind);
    unit->DisableHeadshot();
    unit->ChangeState(ServiceUnitState::Attack);
    ++waveIndex_;
}

// index names the tutorial cover point, while the plan entry comes from waveIndex_; the two can
// differ. The unit appears at a spawn point, if one is found, and walks to its cover. A failure
// before the unit is taken leaves waveIndex_ alone, so the entry can be tried again.
void EnemyService::SpawnTutorialEnemy(int index) {
    const LevelEnemyConfigRow row = LevelEnemyRow();
    if (static_cast<int>(living_.size()) >= row.MaxAlive || waveIndex_ >= GetWaveCount()) return;
    const PlannedEnemyData planned =
        EnemyWavePlanService::Instance().GetPlannedEnemies()[static_cast<std::size_t>(waveIndex_)];
    const auto config = configs_.find(planned.EnemyId);
    if (config == configs_.end()) {
        engine::Log::Error("enemies: the tutorial enemy id {} has no row", planned.EnemyId);
        return;
    }
    const EnemyConfigRow& enemy = config->second;
    const auto kind = static_cast<EnemyPositionKind>(enemy.PositionKind);
    SceneService& scene = SceneService::Instance();
    EnemyCoverPoint* point = scene.GetTutorialHidePoint(kind, index);
    if (point == nullptr) {
        // Without its point the unit would stand at its spawn for ever: it is not taken, the index stays.
        engine::Log::Error("enemies: the area has no tutorial cover point {} of kind {}", index,
                           enemy.PositionKind);
        return;
    }
    IPooledEnemy* unit = GetEnemyUnit(enemy.ModelName, planned.EnemyId, enemy.PositionKind, planned.Hp, 0.0f);
    if (unit == nullptr) return;
    engine::Transform& t = unit->Object().GetTransform();
    if (EnemySpawnPoint* spawn = scene.GetRandomSpawnPoint(kind))
        t.SetPosition(spawn->GetTransform().Position());
    unit->SetNavAgentEnabled(true);
    living_.push_back(unit);
    point->isOccupied = true;
    unitCovers_.emplace_back(unit->UnitId(), engine::Handle<EnemyCoverPoint>(point));
    unit->ChangeState(ServiceUnitState::MoveToCover);
    // An ordinary spawn timer for the same plan entry would bring this enemy a second time, so it
    // is cancelled before the index moves on.
    if (const auto timer = spawnTimers_.find(waveIndex_); timer != spawnTimers_.end()) {
        timer->second.Cancel();
        spawnTimers_.erase(timer);
    }
    ++waveIndex_;
    if (hooks_.tutorialEnemyAppeared) hooks_.tutorialEnemyAppeared(t);
    if (TutorialStep() == 2) tutorialShooters_.push_back(unit);
}

void EnemyService::SpawnTutorialWaveTwo() {
    for (int i = 0; i < EnemyWavePlanService::TutorialSecondCount; ++i) SpawnTutorialEnemy(i);
}

// Lets one tutorial enemy shoot at a time: nothing changes while one still may. The index moves
// round the list and goes back to 0 past its end, which also covers a list shortened by a death.
// With index 2 and two enemies left, the first is picked.
void EnemyService::PickTutorialShooter() {
    if (tutorialShooters_.empty()) return;
    if (std::any_of(tutorialShooters_.begin(), tutorialShooters_.end(),
                    [](const IPooledEnemy* u) { return u->MayShoot(); }))
        return;
    if (tutorialShooterIndex_ >= static_cast<int>(tutorialShooters_.size())) tutorialShooterIndex_ = 0;
    tutorialShooters_[static_cast<std::size_t>(tutorialShooterIndex_)]->SetMayShoot(true);
    ++tutorialShooterIndex_;
}

// Starts the timer for the plan's next enemy if there is room among the living, a plan entry left,
// a row for it and a free cover point. The timer is stored under its plan index, so several deaths
// before it fires still bring one enemy for that entry. OnSpawnTimer calls back here, which
// refills the field one by one up to MaxAlive.
void EnemyService::ScheduleNextSpawn() {
    const LevelEnemyConfigRow row = LevelEnemyRow();
    if (static_cast<int>(living_.size()) >= row.MaxAlive || waveIndex_ >= GetWaveCount()) return;
    const PlannedEnemyData planned =
        EnemyWavePlanService::Instance().GetPlannedEnemies()[static_cast<std::size_t>(waveIndex_)];
    const auto config = configs_.find(planned.EnemyId);
    if (config == configs_.end()) {
        engine::Log::Error("enemies: planned enemy id {} has no row", planned.EnemyId);
        return;
    }
    const auto kind = static_cast<EnemyPositionKind>(config->second.PositionKind);
    if (!SceneService::Instance().HasFreeHidePoint(kind) || spawnTimers_.count(waveIndex_) != 0) return;
    const int index = waveIndex_;
    spawnTimers_[index] = engine::Timers().Once(
        kSpawnDelay, [this, index, id = planned.EnemyId, hp = planned.Hp, model = config->second.ModelName] {
            OnSpawnTimer(index, id, hp, model);
        });
}

// Checks again for what may have changed during the delay, then takes the unit with its dissolve
// at 1 and sends it off from a spawn point. The next enemy is scheduled after waveIndex_ has moved
// on; before that the same plan entry would be looked up again.
void EnemyService::OnSpawnTimer(int index, int enemyId, int hp, const std::string& modelName) {
    const EnemyConfigRow row = GetEnemyConfig(enemyId);
    const auto kind = static_cast<EnemyPositionKind>(row.PositionKind);
    SceneService& scene = SceneService::Instance();
    // The point seen at scheduling may have been taken since, and a kind may lack spawn points: then no
    // unit is taken, the entry goes and the index stays for the next death to try again.
    const auto& spawns = scene.GetCurrentArea().enemySpawnPoints;
    const auto spawnList = spawns.find(kind);
    const bool hasSpawn =
        spawnList != spawns.end() && std::any_of(spawnList->second.begin(), spawnList->second.end(),
                                                 [](const auto& h) { return h.Get() != nullptr; });
    if (!scene.HasFreeHidePoint(kind) || !hasSpawn) {
        engine::Log::Warn("enemies: planned enemy {} finds no {}; it waits for the next death", index,
                          hasSpawn ? "free cover point" : "spawn point");
        spawnTimers_.erase(index);
        return;
    }
    IPooledEnemy* unit = GetEnemyUnit(modelName, enemyId, row.PositionKind, hp, 1.0f);
    if (unit == nullptr) {
        spawnTimers_.erase(index);
        return;
    }
    SpawnAtSpawnPoint(enemyId, *unit);
    spawnTimers_.erase(waveIndex_);
    ++waveIndex_;
    ScheduleNextSpawn();
}

// The spawn position is set first, since the nearest free cover is measured from it. The unit then
// waits kSpawnDelay before walking, while it fades in over the dissolve time. Both timers belong
// to the unit and hold a plain pointer to it, so they must not outlive it.
void EnemyService::SpawnAtSpawnPoint(int enemyId, IPooledEnemy& unit) {
    const EnemyConfigRow row = GetEnemyConfig(enemyId);
    const auto kind = static_cast<EnemyPositionKind>(row.PositionKind);
    SceneService& scene = SceneService::Instance();
    engine::Transform& t = unit.Object().GetTransform();
    if (EnemySpawnPoint* spawn = scene.GetRandomSpawnPoint(kind))
        t.SetPosition(spawn->GetTransform().Position());
    unit.SetNavAgentEnabled(true);
    living_.push_back(&unit);
    if (EnemyCoverPoint* point = scene.GetNearestFreeHidePoint(kind, t.Position())) {
        point->isOccupied = true;
        unitCovers_.emplace_back(unit.UnitId(), engine::Handle<EnemyCoverPoint>(point));
        unit.LookAt(point->GetTransform().Position());
    }
    unit.MoveWaitTimer().Cancel();
    IPooledEnemy* target = &unit;
    unit.MoveWaitTimer() =
        engine::Timers().Once(kSpawnDelay, [target] { target->ChangeState(ServiceUnitState::MoveToCover); });
    unit.DissolveTimer().Cancel();
    unit.ShowShadow(false);
    engine::TimerOptions opts;
    // elapsed is the total since the start, so the difference from the last call is taken off:
    // calls at 0.25 and 0.6 lower the dissolve from 1 to 0.75 and then 0.4. The timer's end sets
    // exactly 0 whatever the frame steps left.
    opts.onUpdate = [target, last = 0.0f](float elapsed) mutable {
        const float step = elapsed - last;
        last = elapsed;
        if (target->Dissolve() <= 1.0f) target->SetDissolve(target->Dissolve() - step);
    };
    unit.DissolveTimer() = engine::Timers().Once(
        kDissolveSeconds,
        [target] {
            target->ShowShadow(true);
            target->SetDissolve(0.0f);
        },
        std::move(opts));
}

// Starts the spawn chain once per battle, on the first shot; LoadLevelEnemies and DestroyAll rearm
// it. While the tutorial is unfinished only the flag is set.
void EnemyService::OnPlayerFirstShot() {
    if (playerHasShot_) return;
    playerHasShot_ = true;
    if (EnemyWavePlanService::Instance().IsTutorialFinished()) ScheduleNextSpawn();
}

// Books a new cover point for a unit: the nearest while it reroutes, otherwise a random one. The
// old point is released only after a new one was found, so a unit with nowhere to go keeps its
// place. A unit being healed stays where it is.
void EnemyService::MoveToNextCover(IPooledEnemy& unit) {
    if (unit.IsBeingHealed()) return;
    SceneService& scene = SceneService::Instance();
    const EnemyPositionKind kind = unit.PositionKind();
    EnemyCoverPoint* next = unit.IsRerouting() ? scene.GetNearestFreeHidePointToEnemy(
                                                     kind, unit.Object().GetTransform().Position())
                                               : scene.GetRandomFreeHidePoint(kind);
    if (next == nullptr) return;
    for (auto& [id, point] : unitCovers_) {
        if (id != unit.UnitId()) continue;
        if (EnemyCoverPoint* old = point.Get()) old->isOccupied = false;
        point = next;
        next->isOccupied = true;
        return;
    }
    // A unit without an entry so far gets one here, and with it OnEnemyDeath can count its death.
    unitCovers_.emplace_back(unit.UnitId(), engine::Handle<EnemyCoverPoint>(next));
    next->isOccupied = true;
}

EnemyCoverPoint* EnemyService::GetCoverOfUnit(std::string_view unitId) const {
    for (const auto& [id, point] : unitCovers_) {
        if (id == unitId) return point.Get();
    }
    return nullptr;
}

// The distance limit is inclusive, and of two equally near units the one earlier in living_ wins.
// The const_cast is there because Distance takes non-const references; it only reads the
// positions.
IPooledEnemy* EnemyService::FindNearestEnemy(const IPooledEnemy& unit, float perceptionDistance) const {
    IPooledEnemy* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (IPooledEnemy* other : living_) {
        if (other == &unit || other->IsDead()) continue;
        const float d = Distance(const_cast<IPooledEnemy&>(unit), *other);
        if (d <= perceptionDistance && d < bestDistance) {
            best = other;
            bestDistance = d;
        }
    }
    return best;
}

// Picks the nearest unit fit for a medic, with no limit on the distance. Dead units, medics, units
// on the upper level and those already being healed are passed over, so two medics do not choose
// the same patient once it is marked.
IPooledEnemy* EnemyService::FindWoundedToHeal(const IPooledEnemy& medic) const {
    IPooledEnemy* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (IPooledEnemy* other : living_) {
        if (other == &medic || other->IsDead() || other->IsMedic() ||
            other->PositionKind() == EnemyPositionKind::UpperLevel || other->IsBeingHealed() ||
            !other->CanBeHealed())
            continue;
        const float d = Distance(const_cast<IPooledEnemy&>(medic), *other);
        if (d < bestDistance) {
            best = other;
            bestDistance = d;
        }
    }
    return best;
}

void EnemyService::NotifyMedics() {
    for (IPooledEnemy* unit : living_) {
        if (!unit->IsDead() && unit->IsMedic()) unit->TryTriggerCure();
    }
}

// Searches the pools, not living_, so it also finds bosses and units already taken out of the
// living list, which the death reports need.
IPooledEnemy* EnemyService::FindUnit(std::string_view unitId) const {
    for (const auto& [name, entries] : unitPools_) {
        for (const auto& e : entries) {
            if (e->object.Get() != nullptr && e->unit->UnitId() == unitId) return e->unit.get();
        }
    }
    return nullptr;
}

// Looks only in living_ and bossUnits_, so an enemy already taken out of living_ gives null even
// while its object is still in the pool.
engine::Transform* EnemyService::GetUnitTransform(std::string_view unitId) const {
    for (IPooledEnemy* unit : living_) {
        if (unit->UnitId() == unitId && IsLive(*unit)) return &unit->Object().GetTransform();
    }
    for (IPooledEnemy* unit : bossUnits_) {
        if (unit->UnitId() == unitId && IsLive(*unit)) return &unit->Object().GetTransform();
    }
    return nullptr;
}

// --- the units' host ---

FsmManager* EnemyService::EnemyFsmManager() {
    return GameBootstrap::EnemyFsmManager();
}

float EnemyService::GetRunAwayRate(CoverKind kind) {
    switch (kind) {
        case CoverKind::Open:
            return spawnData_.OpenRunAwayRate;
        case CoverKind::LowCover:
            return spawnData_.LowCoverRunAwayRate;
        case CoverKind::HighCover:
            return spawnData_.HighCoverRunAwayRate;
        case CoverKind::ExposedShooting:
            return spawnData_.ExposedRunAwayRate;
    }
    // Reached by a value outside the enum, which is then treated as Open.
    return spawnData_.OpenRunAwayRate;
}

// The EnemyUnit overloads turn the scene component into its pooled wrapper by unit id and pass it
// on. An id that no pool holds is ignored.
void EnemyService::OnEnemyDeath(EnemyUnit& unit) {
    if (IPooledEnemy* found = FindUnit(unit.GetUnitId())) OnEnemyDeath(*found);
}

void EnemyService::OnBossDeath(EnemyUnit& boss) {
    if (IPooledEnemy* found = FindUnit(boss.GetUnitId())) OnBossDeath(*found);
}

void EnemyService::MoveToNextCover(EnemyUnit& unit) {
    if (IPooledEnemy* found = FindUnit(unit.GetUnitId())) MoveToNextCover(*found);
}

EnemyUnit* EnemyService::FindNearestEnemy(EnemyUnit& unit, float perceptionDistance) {
    const IPooledEnemy* self = FindUnit(unit.GetUnitId());
    if (self == nullptr) return nullptr;
    IPooledEnemy* other = FindNearestEnemy(*self, perceptionDistance);
    if (other == nullptr) return nullptr;
    return other->Object().GetComponent<EnemyUnit>();
}

// --- kills, combos, the boss and the pass ---

bool EnemyService::HasCoverEntry(std::string_view unitId) const {
    return std::any_of(unitCovers_.begin(), unitCovers_.end(),
                       [&](const auto& e) { return e.first == unitId; });
}

void EnemyService::FreeCoverOf(const std::string& unitId) {
    for (auto it = unitCovers_.begin(); it != unitCovers_.end(); ++it) {
        if (it->first != unitId) continue;
        if (EnemyCoverPoint* p = it->second.Get()) p->isOccupied = false;
        unitCovers_.erase(it);
        return;
    }
}

void EnemyService::RemoveLiving(const IPooledEnemy& unit) {
    living_.erase(std::remove(living_.begin(), living_.end(), &unit), living_.end());
}

// The cover entry marks a death not yet counted: it is erased at once, so a second report for the
// unit ends at the first line. The cover and the place in living_ are freed before
// ScheduleNextSpawn, which tests both. The kill that completes the plan brings the boss or the
// pass.
void EnemyService::OnEnemyDeath(IPooledEnemy& unit) {
    if (!HasCoverEntry(unit.UnitId())) return;
    FreeCoverOf(unit.UnitId());
    RemoveLiving(unit);
    ScheduleNextSpawn();
    ++killCount_;
    MissionCounter::Instance().Count(MissionKind::Kill);
    SendEnemyCount();
    PlayStatsService::Instance().AddKill();
    if (killCount_ >= GetWaveCount()) {
        if (HasBossToCome())
            StartBossWarning();
        else
            PassLevel();
    }
}

// The boss's kill does not raise killCount_, which is measured against the plan's enemies; the
// level passes directly. The cover entry made in CreateBoss lets one death count.
void EnemyService::OnBossDeath(IPooledEnemy& boss) {
    if (!HasCoverEntry(boss.UnitId())) return;
    FreeCoverOf(boss.UnitId());
    ScheduleNextSpawn();
    MissionCounter::Instance().Count(MissionKind::Kill);
    SendEnemyCount();
    PlayStatsService::Instance().AddKill();
    PassLevel();
}

void EnemyService::OnTutorialEnemyDeath(EnemyUnit& unit) {
    if (IPooledEnemy* found = FindUnit(unit.GetUnitId())) OnTutorialEnemyDeath(*found);
}

int EnemyService::TutorialStep() const {
    // Without a hook the step is 20, neither 1 nor 2, so the branches for those steps stay off.
    return hooks_.tutorialStep ? hooks_.tutorialStep() : 20;
}

int EnemyService::TutorialStep() {
    // The cast picks the const overload; a plain call would call this method again without end.
    return static_cast<const EnemyService&>(*this).TutorialStep();
}

void EnemyService::TriggerTutorialBattleLesson() {
    if (hooks_.triggerTutorialBattleLesson) hooks_.triggerTutorialBattleLesson();
}

// Carries the tutorial from step to step. Step 1 answers a kill with the next enemy, at the cover
// point numbered by the kills so far, until TutorialFirstCount is reached; then the step becomes 2
// and the battle wave and lesson start through hooks. In every step the kill is sent to the HUD,
// and the last one passes the battle.
void EnemyService::OnTutorialEnemyDeath(IPooledEnemy& unit) {
    if (!tutorialShooters_.empty()) {
        tutorialShooters_.erase(std::remove(tutorialShooters_.begin(), tutorialShooters_.end(), &unit),
                                tutorialShooters_.end());
        PickTutorialShooter();
    }
    ++tutorialKillCount_;
    if (TutorialStep() == 1) {
        if (tutorialKillCount_ < EnemyWavePlanService::TutorialFirstCount)
            SpawnTutorialEnemy(tutorialKillCount_);
        if (HasCoverEntry(unit.UnitId())) {
            FreeCoverOf(unit.UnitId());
            RemoveLiving(unit);
        }
        if (tutorialKillCount_ >= EnemyWavePlanService::TutorialFirstCount) {
            if (hooks_.closeTutorialStageTip) hooks_.closeTutorialStageTip();
            if (hooks_.setTutorialStep) hooks_.setTutorialStep(2);
            // The tutorial's battle wave comes back here as SpawnTutorialWaveTwo.
            if (hooks_.triggerTutorialBattleWave) hooks_.triggerTutorialBattleWave();
            TriggerTutorialBattleLesson();
        }
    }
    // Read again, since the block above may just have moved the tutorial to step 2; the kill that
    // ends step 1 then also runs this line.
    if (TutorialStep() == 2) SpawnTutorialEnemy(2);
    const int waves = GetWaveCount();
    Facade::Instance().SendNotification(
        EnemyNotification::BattleHudEnemyCount,
        BodyArray{BodyValue(waves - tutorialKillCount_), BodyValue(waves), BodyValue()});
    PlayStatsService::Instance().AddKill();
    // passed_ keeps a later death from passing the battle and sending the success twice.
    if (tutorialKillCount_ >= waves && !passed_) PassTutorialBattle();
}

// The game state changes at once, while the success notification waits for the delay and the
// winning sound. Other sounds are stopped before the timer is set, so the winning sound is not cut
// off. Kept in soundTimers_, the timer is cancelled by DestroyAll if the battle goes away first.
void EnemyService::PassTutorialBattle() {
    passed_ = true;
    if (hooks_.hideTutorialView) hooks_.hideTutorialView();
    GlobalState::GameState = std::string(AppNotification::GameSuccess);
    ClearProjectilesOnPass();
    soundTimers_.push_back(engine::Timers().Once(kPassDelaySeconds, [this] {
        AudioService::Instance().PlayNamedThen("battle_sound_Rp_win", [this] {
            if (hooks_.setTutorialStep) hooks_.setTutorialStep(3);
            Facade::Instance().SendNotification(AppNotification::GameSuccess);
        });
    }));
}

// Each kill narrows the time allowed for the next: the window is the maximum divided by the
// current combo, kept between its limits. At combo 2 that is half the maximum, at combo 4 a
// quarter, unless the minimum is larger. A kill too late starts again at 1, and the HUD gets the
// combo and the window just used.
void EnemyService::PlayKillCombo(bool isHeadKill) {
    const double now = Now();
    float window = combo_ >= 1 ? kMaxComboWindow / static_cast<float>(combo_) : kMaxComboWindow;
    window = std::clamp(window, kMinComboWindow, kMaxComboWindow);
    comboWindow_ = window;
    if (now - lastComboKillTime_ <= static_cast<double>(window)) {
        lastComboKillTime_ = now;
        ++combo_;
        if (combo_ >= 2 && combo_ <= 7)
            AudioService::Instance().PlaySound(fmt::format("enemy_sound_Rp_killcombo{}", combo_));
        else if (combo_ >= 8)
            AudioService::Instance().PlaySound("enemy_sound_Rp_killcombo8");
    } else {
        combo_ = 1;
        lastComboKillTime_ = now;
    }
    if (combo_ <= 1 && isHeadKill) AudioService::Instance().PlaySound("enemy_sound_Rp_headshut");
    Facade::Instance().SendNotification(EnemyNotification::BattleHudCombo,
                                        BodyArray{BodyValue(combo_), BodyValue(comboWindow_)});
}

int EnemyService::GetKillCount() const {
    const int step = TutorialStep();
    return step == 1 || step == 2 ? tutorialKillCount_ : killCount_;
}

float EnemyService::GetKillPercent() const {
    return static_cast<float>(killCount_) / static_cast<float>(GetWaveCount()) * 100.0f;
}

// The continue is offered freely while either the tutorial's continue or its first stage is still
// open; after that it takes 40 percent of the kills. With both behind, 4 of 10 is enough and 3 of
// 10 is not. Unset hooks count as done.
bool EnemyService::CanOfferContinue() const {
    const bool continueUsed = hooks_.tutorialFirstContinueUsed ? hooks_.tutorialFirstContinueUsed() : true;
    const bool firstStageDone = hooks_.tutorialFirstStageDone ? hooks_.tutorialFirstStageDone() : true;
    // A wave count of 0 gives NaN here, which is not below 40: the revive is then refused.
    const float percent = static_cast<float>(killCount_) / static_cast<float>(GetWaveCount()) * 100.0f;
    return !(continueUsed && firstStageDone) || percent >= 40.0f;
}

// After half a second the warning shows, the boss is created and its sounds start; three seconds
// later the warning goes.
void EnemyService::StartBossWarning() {
    NamedTimerService::Instance().AddTimer(BattleTimerNames::BossWarning1, 0.5f, [this] {
        Facade::Instance().SendNotification(EnemyNotification::BattleHudBossWarning, BodyValue(true));
        NamedTimerService::Instance().AddTimer(BattleTimerNames::BossWarning2, 3.0f, [] {
            Facade::Instance().SendNotification(EnemyNotification::BattleHudBossWarning, BodyValue(false));
        });
        CreateBoss();
        AudioService::Instance().PlayNamed(kHelicopterSound, true);
        AudioService::Instance().PlayNamedThen(kBossWarningSound, [this] { PlayBossWarningSound(); });
    });
}

// Runs each time the warning sound ends. The first and second ends play it again and the third
// starts the music, so the warning is heard three times. ResetBoss sets the count back, or a later
// boss would get its music after one warning.
void EnemyService::PlayBossWarningSound() {
    ++warningSoundCount_;
    if (warningSoundCount_ > 2)
        AudioService::Instance().PlayBgm(kBossMusic, 0.7f);
    else
        AudioService::Instance().PlayNamedThen(kBossWarningSound, [this] { PlayBossWarningSound(); });
}

// The boss goes into bossUnits_, not living_, so it takes no place from MaxAlive. Its cover entry
// is what OnBossDeath looks for, and the same point is given to it to look at on patrol. An id of
// 0 means no boss.
void EnemyService::CreateBoss() {
    const int bossId = LevelConfigService::Instance().GetLevelConfig().BossEnemyId;
    if (bossId == 0) return;
    CameraService::Instance().ApplyBossOffset();
    const auto config = configs_.find(bossId);
    if (config == configs_.end()) {
        engine::Log::Error("enemies: the boss id {} has no enemy row", bossId);
        return;
    }
    const EnemyConfigRow& row = config->second;
    IPooledEnemy* boss =
        GetBossUnit(row.ModelName, bossId, row.UnitKind, EnemyWavePlanService::Instance().GetBossHp());
    if (boss == nullptr) return;
    SceneService& scene = SceneService::Instance();
    const auto kind = static_cast<EnemyPositionKind>(row.PositionKind);
    if (EnemySpawnPoint* spawn = scene.GetRandomSpawnPoint(kind))
        boss->Object().GetTransform().SetPosition(spawn->GetTransform().Position());
    bossUnits_.push_back(boss);
    if (EnemyCoverPoint* point = scene.GetRandomFreeHidePoint(kind)) {
        point->isOccupied = true;
        unitCovers_.emplace_back(boss->UnitId(), engine::Handle<EnemyCoverPoint>(point));
        boss->SetPatrolLookPoint(point);
    }
    boss->ChangeState(ServiceUnitState::Entrance);
}

void EnemyService::ShowBossHp() {
    Facade::Instance().SendNotification(EnemyNotification::BattleHudBossShowHp);
    if (hooks_.keepPlayerLifeBarShown) hooks_.keepPlayerLifeBarShown();
}

// Bosses are made injurable when the life bar is up, not at their creation.
void EnemyService::OnBossHpShown() {
    for (IPooledEnemy* boss : bossUnits_) boss->MakeInjurable();
}

void EnemyService::DetonateBossMissiles() {
    for (const auto& h : PoolOf(PoolKind::Missile).objects) {
        engine::GameObject* go = h.Get();
        if (go == nullptr || !go->ActiveSelf()) continue;
        if (hooks_.explodeMissile) {
            hooks_.explodeMissile(*go);
        } else if (auto* missile = go->GetComponent<BossMissile>()) {
            missile->ExplodeNow();
        }
    }
}

// Recycling stops a bomb's timers, so no fuse started before the pass can still explode and hurt
// the player. An object with neither component is just switched off. The tip about the passed
// level follows at the end.
void EnemyService::ClearProjectilesOnPass() {
    AudioService::Instance().StopAllSounds();
    for (Pool* pool : {&PoolOf(PoolKind::Bullet), &PoolOf(PoolKind::Bomb)}) {
        for (const auto& h : pool->objects) {
            engine::GameObject* go = h.Get();
            if (go == nullptr) continue;
            if (hooks_.recycleProjectile) {
                hooks_.recycleProjectile(*go);
            } else if (auto* bullet = go->GetComponent<EnemyBullet>()) {
                bullet->Recycle();
            } else if (auto* bomb = go->GetComponent<ThrownBomb>()) {
                bomb->Recycle();
            } else {
                Deactivate(*go);
            }
        }
    }
    Facade::Instance().SendNotification(PlayerNotification::BattleHudTip,
                                        BodyValue(LocalizedTexts::BattleLevelPassed));
}

// Has the same delayed ending as PassTutorialBattle, and also removes the bomb warnings, which a
// bomb recycled before its blast would leave showing.
void EnemyService::PassLevel() {
    passed_ = true;
    GlobalState::GameState = std::string(AppNotification::GameSuccess);
    ClearProjectilesOnPass();
    BattleOverlayService::Instance().ResetBombWarnings();
    HideBombWarning();
    soundTimers_.push_back(engine::Timers().Once(kPassDelaySeconds, [] {
        AudioService::Instance().PlayNamedThen(
            "battle_sound_Rp_win", [] { Facade::Instance().SendNotification(AppNotification::GameSuccess); });
    }));
}

// Null at each stage passes through: an unknown medic, no fit patient, or a patient without the
// component all give null.
EnemyUnit* EnemyService::FindWoundedToHeal(EnemyUnit& medic) {
    const IPooledEnemy* unit = FindUnit(medic.UnitId);
    IPooledEnemy* patient = unit != nullptr ? FindWoundedToHeal(*unit) : nullptr;
    return patient != nullptr ? patient->Object().GetComponent<EnemyUnit>() : nullptr;
}

}  // namespace game
