// The committed shield-carrier and practice-enemy templates, read as the game reads them: each carries its
// own unit type with the soldier's parts; the shield carrier's held shield is a shield hitbox on the shield
// layer, and its loose shield starts hidden and shows where the held one was when it dies.
#include <string>

#include <gtest/gtest.h>

#include "battle/enemies/types/enemy_type_install.h"
#include "battle/enemies/types/grenade_enemy_unit.h"
#include "battle/enemies/types/marksman_enemy_unit.h"
#include "battle/enemies/types/medic_enemy_unit.h"
#include "battle/enemies/types/rocket_enemy_unit.h"
#include "battle/enemies/types/shield_enemy_unit.h"
#include "battle/enemies/types/tutorial_enemy_unit.h"
#include "battle/player/visuals/shot_visuals.h"
#include "battle/scene/overlays/overlays.h"
#include "battle/scene/shadows/shadows.h"
#include "engine/anim/animator.h"
#include "engine/assets/asset.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "tests/battle/enemies/unit/enemy_prefab_fixture.h"

namespace enemy_test {
namespace {

// Loads enemy templates through the base fixture's Build and checks that the references set in
// them reach the finished components. The constructor registers both the common enemy components
// and those of the special types, before a test body can build anything. One test only reads the
// parts of six templates, without attaching a host or starting a unit. The other takes the shield
// carrier through AttachHost and Init to its death, to see the two shield objects change places.
class EnemyTypesPrefabTest : public EnemyPrefabFixture {
protected:
    EnemyTypesPrefabTest() {
        game::RegisterEnemyComponents();
        game::RegisterEnemyTypeComponents();
    }
};

TEST_F(EnemyTypesPrefabTest, EachTemplateCarriesItsTypeWithTheSoldiersParts) {
    engine::GameObject& shield = Build("Evildoer/Evildoer_Shield.prefab");
    engine::GameObject& practice = Build("Evildoer/EvildoerPractice.prefab");
    engine::GameObject& grenadier = Build("Evildoer/Evildoer_Grenade.prefab");
    engine::GameObject& medic = Build("Evildoer/Evildoer_Medic.prefab");
    engine::GameObject& marksman = Build("Evildoer/Evildoer_Marksman.prefab");
    engine::GameObject& rocketeer = Build("Evildoer/Evildoer_Rocket.prefab");
    // ASSERT ends the test when the component is missing, so the dereference after it never meets
    // null; EXPECT would carry on into it. The marksman, medic and grenadier below follow the same
    // pattern.
    ASSERT_NE(rocketeer.GetComponent<game::RocketEnemyUnit>(), nullptr);
    EXPECT_EQ(rocketeer.GetComponent<game::RocketEnemyUnit>()->Muzzle->GetGameObject().Name(),
              "RocketMuzzle");
    ASSERT_NE(marksman.GetComponent<game::MarksmanEnemyUnit>(), nullptr);
    EXPECT_NE(marksman.GetComponent<game::MarksmanEnemyUnit>()->LaserOrigin.Get(), nullptr);
    EXPECT_NE(marksman.GetComponent<game::MarksmanEnemyUnit>()->LaserLine.Get(), nullptr);
    ASSERT_NE(medic.GetComponent<game::MedicEnemyUnit>(), nullptr);
    EXPECT_NE(medic.GetComponent<game::MedicEnemyUnit>()->Weapon.Get(), nullptr);
    ASSERT_NE(grenadier.GetComponent<game::GrenadeEnemyUnit>(), nullptr);
    EXPECT_NE(grenadier.GetComponent<game::GrenadeEnemyUnit>()->CarriedBomb.Get(), nullptr);
    EXPECT_NE(shield.GetComponent<game::ShieldEnemyUnit>(), nullptr);
    // The practice enemy is a type of its own: finding the shield carrier's unit here would mean
    // that the two templates were mixed up.
    EXPECT_EQ(practice.GetComponent<game::ShieldEnemyUnit>(), nullptr);
    EXPECT_NE(practice.GetComponent<game::TutorialEnemyUnit>(), nullptr);
    // Looking up the base class finds whichever derived unit a template carries, so one loop
    // covers all six.
    for (engine::GameObject* go : {&shield, &practice, &grenadier, &medic, &marksman, &rocketeer}) {
        auto* unit = go->GetComponent<game::EnemyUnit>();
        ASSERT_NE(unit, nullptr);
        EXPECT_NE(unit->NavAgent.Get(), nullptr);
        EXPECT_NE(unit->Animator.Get(), nullptr);
        EXPECT_NE(unit->MuzzleFlash.Get(), nullptr);
        EXPECT_NE(unit->HeadBox.Get(), nullptr);
        EXPECT_NE(unit->OverlayAnchor.Get(), nullptr);
    }
}

TEST_F(EnemyTypesPrefabTest, TheHeldShieldStopsShotsAndTheLooseOneFallsWhereItWas) {
    engine::GameObject& go = Build("Evildoer/Evildoer_Shield.prefab");
    go.GetTransform().SetPosition({0.0f, 0.0f, 15.0f});
    auto& unit = *go.GetComponent<game::ShieldEnemyUnit>();
    unit.AttachHost(host_);
    unit.Init(4, game::EnemyPositionKind::LowerLevel, 1, 50);
    unit.SetDissolve(0.0f);
    ASSERT_NE(unit.HeldShield.Get(), nullptr);
    ASSERT_NE(unit.LooseShield.Get(), nullptr);
    ASSERT_NE(unit.ShieldAnchor.Get(), nullptr);
    EXPECT_TRUE(unit.HeldShield->ActiveInHierarchy());
    EXPECT_FALSE(unit.LooseShield->ActiveSelf());
    // The count is checked after the loop because a template with no shield hitbox would never
    // reach the layer check and would pass unnoticed.
    int shields = 0;
    // The layer is looked up by name, so renumbering the layers does not break the comparison.
    const int layer = *engine::LayerFromName("ShieldNpc");
    for (const game::EnemyHitbox* box : go.GetComponentsInChildren<game::EnemyHitbox>(true)) {
        EXPECT_EQ(box->owner, &unit);
        if (!box->isShield) continue;
        ++shields;
        EXPECT_EQ(box->GetGameObject().Layer(), layer);
    }
    EXPECT_EQ(shields, 1);
    Tick(2);
    // No tick follows the hit, so the held shield must give way to the loose one within the hurt
    // call itself.
    unit.HurtNormal(80.0, false, false, glm::vec3(0.0f, 1.0f, 15.0f), game::BodyPartKind::Main);
    ASSERT_TRUE(unit.IsDead());
    EXPECT_TRUE(unit.LooseShield->ActiveSelf());
    EXPECT_FALSE(unit.HeldShield->ActiveSelf());
}

}  // namespace
}  // namespace enemy_test
