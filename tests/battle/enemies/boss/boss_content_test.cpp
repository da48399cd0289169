// The committed boss content: the helicopter's parts, anchors and colliders (every one on the enemy layer, so
// its own missiles never explode at launch), no nav agent, spinning rotors; the missile's trigger and
// shootable hitbox; the markers and effects with their behaviours and pool keys.
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "battle/enemies/boss/boss_markers.h"
#include "battle/enemies/boss/helicopter_rotor.h"
#include "battle/player/visuals/muzzle_flash.h"
#include "battle/scene/effects/effects.h"
#include "battle/scene/effects/scene_effect.h"
#include "boss_fixture.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "tests/support/content_templates.h"

namespace boss_test {
namespace {

using game::BossEnemyUnit;
using game::testing_support::ContentTemplates;

// Builds the boss prefabs as templates and inspects the resulting objects, so a mistake in the
// content shows up without playing a fight. The helicopter and its projectiles come through
// BossFixture, while markers and effects are built by ContentTemplates from the dotted asset name
// that Path composes. Most tests only read component links and flags; the rotor and weak point
// tests also advance time with Tick or TickFor and compare the state before and after. Pointers
// are asserted before use where a null would crash the rest of a test.
std::string Path(const std::string& folder, const std::string& name) {
    return "Assets.Pro_ca_ject.Prefabs." + folder + "." + name + ".prefab";
}

// Adds nothing to the fixture; the separate type gives these tests their own suite name.
class BossContentTest : public BossFixture {};

TEST_F(BossContentTest, TheHelicopterHasItsPartsAnchorsAndEnemyLayerColliders) {
    ASSERT_NE(heliTemplate_, nullptr);
    BossEnemyUnit& boss = MakeBoss(1000);
    EXPECT_EQ(boss.GetGameObject().GetComponentInChildren<engine::NavAgent>(true), nullptr);
    // The lookup result is dereferenced unchecked, so the layer name must be registered before
    // this line.
    const int foe = *engine::LayerFromName("FoeNpc");
    for (const engine::Collider* c : boss.GetGameObject().GetComponentsInChildren<engine::Collider>(true))
        EXPECT_EQ(c->GetGameObject().Layer(), foe) << c->GetGameObject().Name();
    struct Case {
        game::BodyPartKind kind;
        game::BossPart* part;
    };
    // Each part of the boss is paired with the hit kind its boxes must report, so a pod wired to
    // the wrong side fails below.
    const Case cases[] = {{game::BodyPartKind::Left, boss.LeftPod.Get()},
                          {game::BodyPartKind::Right, boss.RightPod.Get()},
                          {game::BodyPartKind::Lower, boss.LowerGun.Get()}};
    for (const Case& c : cases) {
        ASSERT_NE(c.part, nullptr);
        // Adds the part's name to any failure in this pass, since the same expectations run for
        // all three parts.
        SCOPED_TRACE(c.part->GetGameObject().Name());
        EXPECT_NE(c.part->BarAnchor.Get(), nullptr);
        EXPECT_NE(c.part->WeakPointAnchor.Get(), nullptr);
        ASSERT_NE(c.part->Wreckage.Get(), nullptr);
        // The wreckage has to start hidden, or an undamaged part would show its destroyed look
        // from the start.
        EXPECT_FALSE(c.part->Wreckage->GetGameObject().ActiveSelf());
        EXPECT_TRUE(c.part->HasWeakPoint);
        // A set ignores how many boxes a part has and keeps only their kinds. Two Left boxes give
        // {Left} and pass for the left pod; one stray Lower box gives {Left, Lower} and fails, and
        // so does a part with no boxes, whose set is empty.
        std::set<int> kinds;
        for (const game::EnemyHitbox* box :
             c.part->GetGameObject().GetComponentsInChildren<game::EnemyHitbox>(true))
            kinds.insert(static_cast<int>(box->part));
        EXPECT_EQ(kinds, std::set<int>{static_cast<int>(c.kind)});
    }
    EXPECT_EQ(boss.LeftFirePoints.size(), 2u);
    EXPECT_EQ(boss.RightFirePoints.size(), 2u);
    EXPECT_NE(boss.MainBody.Get(), nullptr);
    EXPECT_NE(boss.WarningAnchor.Get(), nullptr);
    EXPECT_NE(boss.Muzzle.Get(), nullptr);
    EXPECT_NE(boss.MuzzleFlash.Get(), nullptr);
    ASSERT_NE(boss.BodyMaterial, nullptr);
    EXPECT_EQ(boss.GetGameObject().GetComponentsInChildren<game::HelicopterRotor>(true).size(), 2u);
    // Every hitbox answers for the boss.
    for (const game::EnemyHitbox* box : boss.GetGameObject().GetComponentsInChildren<game::EnemyHitbox>(true))
        EXPECT_EQ(box->owner, &boss);
}

TEST_F(BossContentTest, TheRotorsTurn) {
    BossEnemyUnit& boss = MakeBoss(1000);
    auto rotors = boss.GetGameObject().GetComponentsInChildren<game::HelicopterRotor>(true);
    ASSERT_FALSE(rotors.empty());
    // Held by value, so the ticks below cannot change the rotation being compared against.
    const glm::quat before = rotors[0]->GetTransform().LocalRotation();
    Tick(3);
    // For unit quaternions the absolute dot product is the cosine of half the angle between them.
    // Staying under 0.9999 needs a turn of more than about 1.6 degrees. The absolute value matters
    // because q and -q are the same rotation.
    EXPECT_LT(std::abs(glm::dot(rotors[0]->GetTransform().LocalRotation(), before)), 0.9999f);
}

TEST_F(BossContentTest, TheMissileIsAShootableTrigger) {
    engine::GameObject* missile = host_.GetMissile();
    ASSERT_NE(missile, nullptr);
    auto* behaviour = missile->GetComponent<game::BossMissile>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_NE(behaviour->FlightTrail.Get(), nullptr);
    bool trigger = false;
    // One trigger among the colliders is enough; the others may be solid.
    for (const engine::Collider* c : missile->GetComponentsInChildren<engine::Collider>(true))
        trigger = trigger || c->IsTrigger();
    EXPECT_TRUE(trigger);
    // The loop below passes silently when there are no hitboxes, so the count proves that at least
    // one was examined.
    int shootable = 0;
    for (const game::EnemyHitbox* box : missile->GetComponentsInChildren<game::EnemyHitbox>(true)) {
        EXPECT_TRUE(box->isMissile);
        // The box must point back to the behaviour on this same missile, which is the link from a
        // hit box to the missile it belongs to.
        EXPECT_EQ(box->missile, behaviour);
        ++shootable;
    }
    EXPECT_GT(shootable, 0);
    EXPECT_NE(host_.GetBossBullet()->GetComponent<game::BossBullet>(), nullptr);
}

TEST_F(BossContentTest, TheMarkersAndEffectsCarryTheirBehaviours) {
    // Registration comes before the first Build, because the effects built below are expected to
    // carry a SceneEffect component.
    game::RegisterEffectComponents();
    engine::GameObject* tip = ContentTemplates::Build(Path("ShowHp", "Show_Tip_FoeMissile"));
    ASSERT_NE(tip, nullptr);
    EXPECT_NE(tip->GetComponent<game::MissileWarningMarker>(), nullptr);
    engine::GameObject* weak = ContentTemplates::Build(Path("ShowHp", "DisPlayFoeWeakness"));
    ASSERT_NE(weak, nullptr);
    auto* marker = weak->GetComponent<game::BossWeakPointMarker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_NE(marker->Image.Get(), nullptr);
    EXPECT_NE(ContentTemplates::Build(Path("ShowHp", "Foe_ShowNoBody_Tips")), nullptr);
    for (const char* name : {"spEff_Obj_Attack", "spEff_Boss_Obj_death", "spEff_Boss_missile_death",
                             "EffectObj_Boss_Mi28_Attack"}) {
        SCOPED_TRACE(name);
        engine::GameObject* effect = ContentTemplates::Build(Path("Effect", name));
        ASSERT_NE(effect, nullptr);
        auto* scene = effect->GetComponent<game::SceneEffect>();
        ASSERT_NE(scene, nullptr);
        // The key must equal the prefab name exactly, so renaming an effect means changing both.
        EXPECT_EQ(scene->PoolKey, name);
    }
}

TEST_F(BossContentTest, TheWeakPointMarkerFlashesForTwoPointTwoSeconds) {
    engine::GameObject* weak = ContentTemplates::Build(Path("ShowHp", "DisPlayFoeWeakness"));
    ASSERT_NE(weak, nullptr);
    // Works on an active copy and leaves the built template itself unshown.
    engine::GameObject& copy = engine::Instantiate(*weak, nullptr);
    copy.SetActive(true);
    auto* marker = copy.GetComponent<game::BossWeakPointMarker>();
    ASSERT_NE(marker, nullptr);
    // The marker must be invisible until Show is called, even though its object is already active.
    EXPECT_FLOAT_EQ(marker->Alpha(), 0.0f);
    engine::GameObject& anchor = engine::GameObject::Create("Anchor");
    marker->Show(anchor.GetTransform());
    // Time adds up across the calls: full alpha at 0.25 s and still at 1.95 s, then zero at 2.25
    // s. The fade out must therefore start no earlier than 1.95 s and be over by 2.25 s.
    TickFor(0.25f);
    EXPECT_NEAR(marker->Alpha(), 1.0f, 1e-3f);
    TickFor(1.7f);
    EXPECT_NEAR(marker->Alpha(), 1.0f, 1e-3f);
    TickFor(0.3f);
    EXPECT_NEAR(marker->Alpha(), 0.0f, 1e-3f);
    // A second show while it shows restarts the 2 s.
    marker->Show(anchor.GetTransform());
    TickFor(1.5f);
    marker->Show(anchor.GetTransform());
    // This ends 3.0 s after the first of the two shows, when an unrestarted marker would have
    // faded, but only 1.5 s after the second. Full alpha thus proves that the repeated Show reset
    // the timer.
    TickFor(1.5f);
    EXPECT_NEAR(marker->Alpha(), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace boss_test
