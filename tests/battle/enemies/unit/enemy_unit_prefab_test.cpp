// The committed enemy content, built from content/ as the game builds it: the rifleman's parts resolve, its
// hitboxes sit on the enemy layer and answer for the unit, a head-shot kill drops the rifle, starts the
// ragdoll and puts the body away after 3 s, and the body used again stands; every shared template carries
// its behaviour.
#include <string>

#include <gtest/gtest.h>

#include "battle/enemies/projectiles/enemy_bullet.h"
#include "battle/enemies/projectiles/explosion_warning_ripple.h"
#include "battle/enemies/projectiles/hit_effect.h"
#include "battle/enemies/projectiles/thrown_bomb.h"
#include "battle/player/visuals/muzzle_flash.h"
#include "battle/player/visuals/shot_visuals.h"
#include "battle/scene/overlays/overlays.h"
#include "battle/scene/shadows/shadow_caster.h"
#include "battle/scene/shadows/shadows.h"
#include "engine/anim/animator.h"
#include "engine/assets/asset.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/ragdoll.h"
#include "engine/render/render.h"
#include "tests/battle/enemies/unit/enemy_prefab_fixture.h"

namespace enemy_test {
namespace {

using EnemyPrefabTest = EnemyPrefabFixture;

// Both prefabs go through the same checks in two stages. Everything down to the shadow caster is
// read straight after Build, so those references and counts belong to the built prefab itself. The
// hitboxes, the weapon's physics and the animator are checked after Init.
TEST_F(EnemyPrefabTest, RiflemanPartsResolveAndItsHitboxesAnswerForIt) {
    for (const char* name : {"Evildoer/Evildoer_Rifle.prefab", "Evildoer/Enemy_gl_1.prefab"}) {
        SCOPED_TRACE(name);
        engine::GameObject& go = Build(name);
        auto* unit = go.GetComponent<game::EnemyUnit>();
        ASSERT_NE(unit, nullptr);
        EXPECT_NE(unit->NavAgent.Get(), nullptr);
        ASSERT_NE(unit->Animator.Get(), nullptr);
        EXPECT_TRUE(unit->Animator->HasController());
        EXPECT_NE(unit->Muzzle.Get(), nullptr);
        EXPECT_NE(unit->MuzzleFlash.Get(), nullptr);
        EXPECT_NE(unit->OverlayAnchor.Get(), nullptr);
        EXPECT_NE(unit->HitReactionBone.Get(), nullptr);
        EXPECT_NE(unit->ChestBone.Get(), nullptr);
        // ASSERT is used wherever a following line dereferences the pointer or indexes the list. A
        // failed ASSERT leaves the whole test body, so the second prefab is then not checked
        // either.
        ASSERT_NE(unit->HeadBox.Get(), nullptr);
        EXPECT_TRUE(unit->HeadBox->isHead);
        EXPECT_GT(unit->DissolveRenderers.size(), 10u);
        EXPECT_EQ(unit->ShadowObjects.size(), 1u);
        EXPECT_TRUE(unit->RagdollEnabled);
        ASSERT_NE(unit->Ragdoll.Get(), nullptr);
        EXPECT_EQ(unit->Ragdoll->parts.size(), 9u);
        ASSERT_EQ(unit->WeaponBodies.size(), 1u);
        EXPECT_EQ(unit->WeaponRestPoses.size(), 1u);
        EXPECT_NE(go.GetComponent<game::ShadowCaster>(), nullptr);

        // The host goes in before Init, here and in the kill test below.
        unit->AttachHost(host_);
        unit->Init(1, game::EnemyPositionKind::LowerLevel, 1, 50);
        // The number is looked up from the layer's name, so the check still holds if the layers
        // are renumbered.
        const int foe = *engine::LayerFromName("FoeNpc");
        const auto boxes = go.GetComponentsInChildren<game::EnemyHitbox>(true);
        EXPECT_EQ(boxes.size(), 4u);  // head, body, two legs
        for (const game::EnemyHitbox* box : boxes) {
            EXPECT_EQ(box->owner, unit);
            EXPECT_EQ(box->GetGameObject().Layer(), foe);
        }
        // A living soldier holds his rifle: the collider is off and the body kinematic, so physics
        // does not move it. The kill in the next test must flip both.
        ASSERT_EQ(unit->WeaponColliders.size(), 1u);
        EXPECT_FALSE(unit->WeaponColliders[0]->IsEnabled());
        EXPECT_TRUE(unit->WeaponBodies[0]->IsKinematic());
        EXPECT_EQ(unit->Animator->GetInteger(game::EnemyUnit::kAnimState), 6);
    }
}

// One unit goes through a whole pooled life: set-up, attack, head-shot kill, put away, second
// set-up. The head's offset from the root is taken in both lives and compared at the end.
TEST_F(EnemyPrefabTest, HeadShotKillDropsTheRifleAndRagdollsTheBody) {
    engine::GameObject& go = Build("Evildoer/Evildoer_Rifle.prefab");
    go.GetTransform().SetPosition({0.0f, 0.0f, 15.0f});
    auto& unit = *go.GetComponent<game::EnemyUnit>();
    unit.AttachHost(host_);
    unit.Init(1, game::EnemyPositionKind::LowerLevel, 1, 50);
    unit.SetDissolve(0.0f);
    // The host looks covers up by UnitId, so the entry is made after Init and before the attack
    // starts.
    host_.covers[unit.UnitId] = enemyCovers_[0];
    Tick(2);
    // Subtracting the root's position makes this an offset, so a root that moved between the two
    // lives would not disturb the comparison.
    const glm::vec3 headStanding = unit.HeadBox->GetTransform().Position() - go.GetTransform().Position();
    unit.ChangeState(game::EnemyStateKind::Attack);
    Tick(20);
    EXPECT_TRUE(unit.Animator->IsInState(game::EnemyUnit::kFireState));  // the attack's pose
    // The unit has the 50 HP given to Init, so 60 damage kills in one hit. The two flags are head
    // and crit.
    unit.HurtNormal(60.0, true, false, unit.HeadBox->GetTransform().Position(), game::BodyPartKind::Main);
    // No tick runs between the hit and these checks: the death, the start of the ragdoll and the
    // release of the rifle all happen inside HurtNormal.
    EXPECT_TRUE(unit.IsDead());
    EXPECT_TRUE(unit.IsRagdolling);
    EXPECT_TRUE(unit.Ragdoll->IsRagdolling());
    EXPECT_FALSE(unit.IsShadowShown);
    EXPECT_FALSE(unit.WeaponBodies[0]->IsKinematic());
    EXPECT_TRUE(unit.WeaponColliders[0]->IsEnabled());
    // One hit is enough here, while the body kill in enemy_unit_test.cpp needs four death hits
    // before this turns true.
    EXPECT_TRUE(unit.IsDeathShotsDone());
    Tick(10);
    EXPECT_TRUE(unit.Animator->IsInState(game::EnemyUnit::kDieState));
    // With the 10 ticks above this makes 181 since the kill. At sixty ticks a second 180 of them
    // are 3 s, so this is the first tick clearly past the delay.
    Tick(171);
    EXPECT_FALSE(go.ActiveSelf());
    EXPECT_FALSE(unit.IsRagdolling);  // blended back for the next use
    // The pool hands the body out again: it stands, its head where a standing soldier's is, not on the
    // floor where the ragdoll lay (the player could never hit it there).
    go.SetActive(true);
    // There is no second AttachHost: the host of the first life stays attached when the unit is
    // set up again.
    unit.Init(1, game::EnemyPositionKind::LowerLevel, 2, 50);
    unit.SetDissolve(0.0f);
    Tick(2);
    const glm::vec3 head = unit.HeadBox->GetTransform().Position() - go.GetTransform().Position();
    // The length of the difference counts an error in any direction, so a head that is too low and
    // one that is shifted sideways both fail.
    EXPECT_NEAR(glm::length(head - headStanding), 0.0f, 0.05f)
        << "head at " << head.x << ", " << head.y << ", " << head.z;
}

TEST_F(EnemyPrefabTest, SharedTemplatesCarryTheirBehaviours) {
    for (const char* name :
         {"Effect/VFX_Blast.prefab", "Effect/Eff_HitBlood.prefab", "Effect/Eff_FoeHead_Blood.prefab",
          "Effect/Effect_AddBlood_VFX.prefab", "Effect/HightLevelBlood.prefab"}) {
        SCOPED_TRACE(name);
        auto* effect = Build(name).GetComponent<game::HitEffect>();
        ASSERT_NE(effect, nullptr);
        EXPECT_NE(effect->Particles.Get(), nullptr);
    }
    EXPECT_NE(Build("ZiDan/FoeZiDan_One.prefab").GetComponent<game::EnemyBullet>(), nullptr);
    auto* bomb = Build("ZiDan/FoeShouLeiDan.prefab").GetComponent<game::ThrownBomb>();
    ASSERT_NE(bomb, nullptr);
    EXPECT_NE(bomb->Body.Get(), nullptr);
    ASSERT_NE(bomb->BlastTemplate.Get(), nullptr);
    // The blast is carried inside the bomb as an inactive template. An active one would already be
    // showing while the bomb is still flying.
    EXPECT_FALSE(bomb->BlastTemplate->ActiveSelf());
    auto* ripple = Build("Effect/PlayerFloorWarn.prefab").GetComponent<game::ExplosionWarningRipple>();
    ASSERT_NE(ripple, nullptr);
    EXPECT_EQ(ripple->Animators.size(), 2u);
    // These last two are built without a look at their components.
    Build("ZiDan/FoeMissileProjectile.prefab");
    Build("ShowHp/Show_Tip_FoeMissile.prefab");
}

}  // namespace
}  // namespace enemy_test
