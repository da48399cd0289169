// battle/enemies/boss/boss_enemy_unit.h: the helicopter gunship of every boss level. It keeps the enemy
// unit's data, id, muzzle and overlay plumbing but has its own twelve-state machine, three destructible parts
// (two missile pods and the lower gun), takes damage only once its HP bar has been shown, caps every hit at
// 30 % of its maximum HP, fires missile volleys and a 15-shot gun volley by a three-step attack cycle that
// falls back on the parts still alive, and its death pays three wave kills and passes the level.
//   boss.Init(enemyId, EnemyPositionKind::Boss, serial, hp);   // through the enemy service's pool
//   boss.ChangeState(EnemyStateKind::Entrance);                 // flies in; the HUD later calls
//   MakeInjurable
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "battle/enemies/boss/boss_part.h"
#include "battle/enemies/unit/enemy_unit.h"
#include "engine/render/material.h"
#include "engine/time/tween.h"

namespace game {

class IEffectAction;

class BossEnemyUnit : public engine::ComponentBase<BossEnemyUnit, EnemyUnit> {
public:
    static constexpr float kMaxHitShare = 0.3f;  // of the maximum HP, per hit
    static constexpr float kPodShare = 0.3f;     // of the planned HP, per pod
    static constexpr float kGunShare = 0.2f;
    static constexpr float kFlashSeconds = 1.8f;  // the muzzle flash stays on for the whole volley
    static constexpr float kMissileStep = 0.2f;   // between a pod's two missiles
    static constexpr float kGunStep = 0.11f;      // between the gun volley's bullets
    static constexpr int kGunShots = 15;
    static constexpr float kMissileSeconds = 3.5f;
    static constexpr float kDeathEffectHeight = 8.0f;
    static constexpr int kGoldShares = 3;  // wave rewards paid by the boss

    BossEnemyUnit() = default;
    BossEnemyUnit(const BossEnemyUnit& other);
    [[nodiscard]] const char* TypeName() const override { return "BossEnemyUnit"; }

    // The base keys plus "mainBody", "leftFirePoints", "rightFirePoints", "warningAnchor", "leftPod",
    // "rightPod", "lowerGun" (child paths with a BossPart) and "bodyRenderers" (the renderers that share the
    // flashing body material).
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;

    // --- the base's virtual operations the boss replaces ---
    void Init(int enemyId, EnemyPositionKind positionKind, int serialNumber, int hp) override;
    void Hurt(double attack, bool isHead, bool isCrit, const EnemyHitInfo& hit, BodyPartKind part) override;
    void OnDeath(bool isHead, const EnemyHitInfo& hit) override;
    void ShowAttackWarning(float seconds) override;
    void StopAttack() override;
    void PlayHurtEffect(const EnemyHitInfo& hit) override;
    // The missile volley: two missiles per living pod, the second 0.2 s after the first.
    void Shoot(const glm::vec3& coverPointPosition, const glm::vec3& target) override;
    // The missiles' callback.
    void DamagePlayer() override;
    void MakeInjurable() override;
    void InitFsm() override;
    void ChangeState(EnemyStateKind value) override;
    void Teardown() override;
    // --- its own virtual slot ---
    virtual void FireGunBullet(const glm::vec3& coverPointPosition, const glm::vec3& target, bool willHurt,
                               int index);

    // --- what the states call ---
    void ShowGunWarning(float seconds);
    void ShootMachineGun(const glm::vec3& target);
    void ShowWeakness();
    void GunDamagePlayer();
    [[nodiscard]] float DamagePart(BodyPartKind part, float attack);
    void SetPartsHp(float hp);
    void ShowNoPartsLeftTip();
    void LaunchMissile(const glm::vec3& target, const glm::quat& rotation, const glm::vec3& position);
    void PickAttack();

    [[nodiscard]] bool AllPartsDead() const;
    [[nodiscard]] bool BothPodsDead() const;
    [[nodiscard]] BossPart* Part(BodyPartKind kind) const;
    [[nodiscard]] game::Fsm<EnemyUnit>* BossMachine() const { return BossFsm.get(); }
    // The volley timers' names: the missiles of pod 1 or 2 (index 0 or 1) and the gun's shot index.
    [[nodiscard]] static std::string MissileTimerName(int pod, int index);
    [[nodiscard]] static std::string GunTimerName(int index);

    // --- fields, in declaration order ---
    std::shared_ptr<game::Fsm<EnemyUnit>> BossFsm;
    engine::Handle<engine::Transform> MainBody;
    std::vector<engine::Handle<engine::Transform>> LeftFirePoints;
    std::vector<engine::Handle<engine::Transform>> RightFirePoints;
    IEffectAction* SparkEffect = nullptr;  // not owned: effect actions live as long as the process
    IEffectAction* DyingEffect = nullptr;
    bool IsInjurable = false;
    engine::Handle<engine::Transform> WarningAnchor;
    int AttackMode = 0;
    engine::Handle<BossPart> LeftPod;
    engine::Handle<BossPart> RightPod;
    engine::Handle<BossPart> LowerGun;
    std::shared_ptr<engine::Material> BodyMaterial;  // "_Color" flashes red on every hit

private:
    void PrepareBodyMaterial();
    void CancelVolleys();

    std::vector<engine::Handle<engine::MeshRenderer>> bodyRenderers_;
    engine::Tween flashTween_;
    engine::Color restColour_{1.0f};  // the body's colour between flashes
    bool bossTornDown_ = false;
};

// Registers the boss, its parts, projectiles and markers (safe to call twice).
void RegisterBossComponents();

}  // namespace game
