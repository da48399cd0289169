/*
 * Checks how effect actions are registered by id and how their copies are spawned, capped, reused
 * and destroyed. Init registers the actions and requests their templates, and nothing can be
 * spawned from them until the fixture delivers those. A spawn then either takes a free copy with
 * the same pool key or makes a new one under the scene layer, as long as the action's counter
 * allows it. Copies age in scaled time and go inactive when their life ends, which makes them free
 * again; one-shot effects stay outside the pool and destroy themselves.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "battle/scene/effects/boss_effects.h"
#include "battle/scene/effects/obstacle_break_effect.h"
#include "engine/core/log.h"
#include "tests/battle/scene/effects/effects_fixture.h"

namespace game::testing {
namespace {

// The pool key of ObstacleCrush2, used to count its copies and to find a free one. It must match
// that action's key in the table of the registration test.
constexpr const char* kCrushKey = "DudizOvare.vfx_xiangzi_crush_effect";

// A scene effect made by hand: keyed before it wakes, as a template copy is.
SceneEffect& MakeEffect(engine::Transform* parent, const char* key, float lifeTime = 10.0f,
                        bool oneShot = false) {
    engine::GameObject& go = engine::GameObject::Create(key, parent);
    // Adding the component to an active object would wake it with an empty key and the default
    // OneShot, before the fields below are set.
    go.SetActive(false);
    SceneEffect& effect = go.AddComponent<SceneEffect>();
    effect.PoolKey = key;
    effect.LifeTime = lifeTime;
    effect.OneShot = oneShot;
    go.SetActive(true);
    return effect;
}

// Counts SpawnAt calls and ignores the rest, to tell which of two actions the service kept.
class CountingAction final : public IEffectAction {
public:
    explicit CountingAction(int& spawns) : spawns_(spawns) {}
    void SpawnAt(const glm::vec3&) override { ++spawns_; }
    void SpawnScaled(const glm::vec3&, const glm::vec3&) override {}
    void SpawnScaledIndexed(const glm::vec3&, const glm::vec3&, int) override {}
    void SpawnTinted(const glm::vec3&, const engine::Color&) override {}
    void Clean() override {}
    void SpawnRotated(const glm::vec3&, const glm::vec3&, const glm::quat&) override {}

private:
    // The counter belongs to the test, because the service takes ownership of the action and may
    // destroy a refused one at once.
    int& spawns_;
};

TEST_F(EffectsTest, InitRegistersTheSevenActionsInIdOrderAndLoadsTheirTemplates) {
    EffectService& effects = EffectService::Instance();
    effects.Init();
    struct Case {
        std::uint32_t id;
        const char* key;  // nullptr: no action
        bool boss;
    };
    const Case cases[] = {
        {EffectIds::BossHitSpark, "spEff_Obj_Attack", true},
        {EffectIds::BossDeath, "spEff_Boss_Obj_death", true},
        {EffectIds::BossPartDeath, "spEff_Boss_missile_death", true},
        {EffectIds::BossCoverHit, "EffectObj_Boss_Mi28_Attack", true},
        {EffectIds::ObstacleCrush1, "DudizOvare.vfx_lubiao_crush_effect", false},
        {EffectIds::ObstacleCrush2, "DudizOvare.vfx_xiangzi_crush_effect", false},
        {EffectIds::ObstacleCrush3, "DudizOvare.vfx_zhulan_crush_effect", false},
        {EffectIds::MarkerHit, nullptr, false},
        {EffectIds::SceneHit, nullptr, false},
        {42, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.key == nullptr) {
            EXPECT_EQ(effects.GetEffectAction(c.id), nullptr);
            continue;
        }
        if (c.boss) {
            // The cast yields null both for a missing action and for one of another type, so a
            // single check covers both.
            auto* action = dynamic_cast<BossEffectAction*>(effects.GetEffectAction(c.id));
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->Key(), c.key);
            continue;
        }
        auto* action = dynamic_cast<ObstacleBreakEffect*>(effects.GetEffectAction(c.id));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->Key(), c.key);
        EXPECT_EQ(action->TemplatePath(),
                  std::string("Assets.Pro_ca_ject.Prefabs.Effect.") + c.key + ".prefab");
    }
    // One request for each of the four boss and three crush actions, none of them loaded before
    // the delivery.
    ASSERT_EQ(templates.PendingCount(), 7u);
    templates.Deliver();
    for (std::uint32_t id :
         {EffectIds::ObstacleCrush1, EffectIds::ObstacleCrush2, EffectIds::ObstacleCrush3}) {
        auto* action = static_cast<ObstacleBreakEffect*>(effects.GetEffectAction(id));
        EXPECT_TRUE(action->IsLoaded()) << action->TemplatePath();
        EXPECT_EQ(action->CopyCounter(), 1);  // the template's arrival counts one
    }
}

TEST_F(EffectsTest, ASecondActionUnderATakenIdLeavesTheFirst) {
    int first = 0;
    int second = 0;
    EffectService& effects = EffectService::Instance();
    EXPECT_TRUE(effects.AddEffectAction(3, std::make_unique<CountingAction>(first)));
    // The refusal is reported by the return value, and the spawn below must still reach the first
    // action.
    EXPECT_FALSE(effects.AddEffectAction(3, std::make_unique<CountingAction>(second)));
    effects.GetEffectAction(3)->SpawnAt({});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

// The template's arrival already counts one, so nine copies bring the counter to ten and the tenth
// crush is refused.
TEST_F(EffectsTest, TenCrushesWithinOneLifeTimeShowNineEffects) {
    EffectService::Instance().Init();
    templates.Deliver();
    IEffectAction* crush = EffectService::Instance().GetEffectAction(EffectIds::ObstacleCrush2);
    ASSERT_NE(crush, nullptr);
    for (int i = 0; i < 10; ++i) {
        // Each crush gets its own x, from 0 to 9, so a copy of the dropped tenth could be
        // recognised by its position.
        crush->SpawnRotated({static_cast<float>(i), 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f}, glm::quat(1, 0, 0, 0));
        Frame();
    }
    EXPECT_EQ(ActiveCopies(), 9);
    EXPECT_EQ(EffectService::Instance().SceneEffectCount(kCrushKey), 9);
    EXPECT_EQ(static_cast<ObstacleBreakEffect*>(crush)->CopyCounter(), 10);
    // The tenth was dropped: no copy stands at its point.
    for (int i = 0; i < layer->ChildCount(); ++i) EXPECT_NE(layer->GetChild(i)->Position().x, 9.0f);
}

// The first round asks for 25 copies and gets 9 or 19. After a Clean the same request gets one
// more, 10 or 20, the same shift that the crush effects show when Clean sets their counter to
// zero.
TEST_F(EffectsTest, TheBossEffectsCapTheirCopiesAtNineOrNineteenUntilACleanAndIgnoreTheScale) {
    EffectService::Instance().Init();
    templates.Deliver();
    struct Case {
        std::uint32_t id;
        int firstCap;
    };
    for (const Case& c : {Case{EffectIds::BossHitSpark, 9}, Case{EffectIds::BossCoverHit, 19}}) {
        SCOPED_TRACE(c.id);
        auto* action = dynamic_cast<BossEffectAction*>(EffectService::Instance().GetEffectAction(c.id));
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->IsLoaded());
        for (int i = 0; i < 25; ++i)
            action->SpawnScaled({static_cast<float>(i), 0.0f, 5.0f}, glm::vec3(0.2f));
        EXPECT_EQ(EffectService::Instance().SceneEffectCount(action->Key()), c.firstCap);
        SceneEffect* one = EffectService::Instance().GetFreeSceneEffect(action->Key());
        // All copies are still within their life, so there is none to reuse and only the cap
        // decides.
        EXPECT_EQ(one, nullptr);  // all busy
        action->Clean();
        // The count drops at once, with no frame in between, so new copies can be made straight
        // after a Clean.
        EXPECT_EQ(EffectService::Instance().SceneEffectCount(action->Key()), 0);
        for (int i = 0; i < 25; ++i) action->SpawnScaled({0.0f, 0.0f, 5.0f}, glm::vec3(3.0f));
        EXPECT_EQ(EffectService::Instance().SceneEffectCount(action->Key()), c.firstCap + 1);
    }
    for (int i = 0; i < layer->ChildCount(); ++i) {
        const SceneEffect* e = layer->GetChild(i)->GetGameObject().GetComponent<SceneEffect>();
        if (e != nullptr) {
            // Scales of 0.2 and 3 were asked for above, yet each copy keeps its own size factor.
            EXPECT_FLOAT_EQ(e->GetTransform().LocalScale().x, e->SizeFactor);
        }
    }
}

TEST_F(EffectsTest, ACopyWhoseLifeEndedIsReusedAtTheNewPose) {
    EffectService::Instance().Init();
    templates.Deliver();
    IEffectAction* crush = EffectService::Instance().GetEffectAction(EffectIds::ObstacleCrush2);
    crush->SpawnRotated({1.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 1.0f}, glm::quat(1, 0, 0, 0));
    ASSERT_EQ(layer->ChildCount(), 1);
    SceneEffect* effect = layer->GetChild(0)->GetGameObject().GetComponent<SceneEffect>();
    ASSERT_NE(effect, nullptr);
    // A factor other than one shows that the requested scale is multiplied by it: 2 x 1.5 gives
    // the 3 expected below.
    effect->SizeFactor = 1.5f;
    // Running just past the life time lets the copy expire. It goes inactive but stays under the
    // layer, and that is what makes it free.
    Run(effect->LifeTime + 0.1f);
    EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
    EXPECT_EQ(EffectService::Instance().GetFreeSceneEffect(kCrushKey), effect);

    const glm::quat turned = engine::QuatFromEuler({0.0f, 90.0f, 0.0f});
    crush->SpawnRotated({-4.0f, 1.0f, 6.0f}, {2.0f, 2.0f, 2.0f}, turned);
    EXPECT_EQ(layer->ChildCount(), 1);  // reused, not copied
    EXPECT_TRUE(effect->GetGameObject().ActiveSelf());
    const engine::Transform& t = effect->GetTransform();
    EXPECT_NEAR(glm::length(t.Position() - glm::vec3(-4.0f, 1.0f, 6.0f)), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with one.
    EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), turned)), 1.0f, 1e-4f);
    EXPECT_NEAR(t.LocalScale().x, 3.0f, 1e-5f);
    // Without a fresh age the reused copy would already be past its life and would vanish again.
    EXPECT_EQ(effect->Age(), 0.0f);  // a fresh life
}

// A crush asked for before its template has arrived is dropped and counts no copy; once the template is in,
// crushes work and the cap is still nine.
TEST_F(EffectsTest, ACrushBeforeItsTemplateArrivedIsDroppedAndCountsNoCopy) {
    EffectService::Instance().Init();
    auto* crush = static_cast<ObstacleBreakEffect*>(
        EffectService::Instance().GetEffectAction(EffectIds::ObstacleCrush1));
    for (int i = 0; i < 3; ++i)
        crush->SpawnRotated({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(crush->CopyCounter(), 0);
    EXPECT_EQ(layer->ChildCount(), 0);

    templates.Deliver();
    // Twelve requests still give nine copies. Had the three early ones been counted, fewer would
    // fit.
    for (int i = 0; i < 12; ++i)
        crush->SpawnRotated({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(layer->ChildCount(), 9);
}

TEST_F(EffectsTest, CleanDestroysEveryCopyAndThenTenFit) {
    EffectService::Instance().Init();
    templates.Deliver();
    auto* crush = static_cast<ObstacleBreakEffect*>(
        EffectService::Instance().GetEffectAction(EffectIds::ObstacleCrush3));
    // Nine copies fill the counter, which began at one when the template arrived.
    for (int i = 0; i < 9; ++i) crush->SpawnRotated({}, {1.0f, 1.0f, 1.0f}, glm::quat(1, 0, 0, 0));
    crush->Clean();
    // The destroyed copies leave the layer's children by the end of a frame, so the child count is
    // read only after one.
    Frame();
    EXPECT_EQ(layer->ChildCount(), 0);
    EXPECT_EQ(crush->CopyCounter(), 0);
    // The counter now starts at zero instead of one, so ten of these eleven requests fit.
    for (int i = 0; i < 11; ++i) crush->SpawnRotated({}, {1.0f, 1.0f, 1.0f}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(layer->ChildCount(), 10);
}

TEST_F(EffectsTest, ReparentingUnderALayerAtZThreeRaisesEverySortingOrderByThree) {
    EffectService::Instance().Init();
    templates.Deliver();
    EffectService::Instance()
        .GetEffectAction(EffectIds::ObstacleCrush1)
        ->SpawnRotated({}, {1, 1, 1}, glm::quat(1, 0, 0, 0));
    ASSERT_EQ(layer->ChildCount(), 1);
    engine::GameObject& copy = layer->GetChild(0)->GetGameObject();
    const std::vector<engine::ParticleSystem*> systems =
        copy.GetComponentsInChildren<engine::ParticleSystem>(true);
    ASSERT_EQ(systems.size(), 2u);  // dust on the root, debris below
    // Both systems start from order 0 and gain the layer's z of 3.
    for (const engine::ParticleSystem* ps : systems) EXPECT_EQ(ps->sortingOrder, 3);

    engine::Transform& other = engine::GameObject::Create("Other").GetTransform();
    other.SetLocalPosition({0.0f, 0.0f, -2.7f});  // truncates to -2
    copy.GetComponent<SceneEffect>()->SetParent(&other);
    // The new parent's z is added to the order already reached, 3 - 2 = 1. Replacing the order
    // would give -2, and rounding -2.7 down to -3 would give 0.
    for (const engine::ParticleSystem* ps : systems) EXPECT_EQ(ps->sortingOrder, 1);
}

TEST_F(EffectsTest, AOneShotEffectIsNeverFreeAndDestroysItselfAtTheEndOfItsLife) {
    engine::GameObject& go = MakeEffect(layer, "Blast", 0.5f, true).GetGameObject();
    // The object destroys itself during the run, so the test holds a handle that reads null
    // afterwards and not a plain reference.
    engine::Handle<engine::GameObject> handle(&go);
    // The effect is active and keyed, yet the pool does not count it, because it is one-shot.
    EXPECT_EQ(EffectService::Instance().SceneEffectCount("Blast"), 0);
    // An ordinary effect that is inactive would be handed out as free here.
    go.SetActive(false);
    EXPECT_EQ(EffectService::Instance().GetFreeSceneEffect("Blast"), nullptr);
    go.SetActive(true);
    Run(0.6f);
    EXPECT_EQ(handle.Get(), nullptr);
}

// Two seconds at time scale zero are twice the effect's life, so an age kept in unscaled time
// would already have ended it. The later 1.1 s of scaled time do end it, and the same effect is
// then free for reuse.
TEST_F(EffectsTest, SceneEffectAgeStopsWhileTheTimeScaleIsZero) {
    SceneEffect& effect = MakeEffect(layer, "Spark", 1.0f);
    engine::GameObject& go = effect.GetGameObject();
    world.Clock().SetTimeScale(0.0f);
    Run(2.0f);
    EXPECT_TRUE(go.ActiveSelf());
    world.Clock().SetTimeScale(1.0f);
    Run(1.1f);
    EXPECT_FALSE(go.ActiveSelf());
    EXPECT_EQ(EffectService::Instance().GetFreeSceneEffect("Spark"), &effect);
}

TEST_F(EffectsTest, DestroySceneEffectsEmptiesOnlyTheNamedKeys) {
    // Two effects share the key A, so the call below has to empty a whole pool and not just its
    // first entry.
    for (const char* key : {"A", "A", "B"}) MakeEffect(layer, key);
    // A key that has no effects is passed over and does not stop the rest.
    EffectService::Instance().DestroySceneEffects({"A", "missing"});
    Frame();
    EXPECT_EQ(EffectService::Instance().SceneEffectCount("A"), 0);
    EXPECT_EQ(EffectService::Instance().SceneEffectCount("B"), 1);
    // Only the effect under B is left, so the objects of A are really gone and not merely dropped
    // from the count.
    EXPECT_EQ(layer->ChildCount(), 1);
}

}  // namespace
}  // namespace game::testing
