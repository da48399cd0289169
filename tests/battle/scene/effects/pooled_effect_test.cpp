/*
 * Checks the life of a pooled effect from spawn through play to clearing, and how an effect passes
 * sorting order and tint on to its renderers and particle systems. Templates are built by hand and
 * given to the pool service, which returns copies of them. A copy is claimed by OnPlay, not by
 * Spawn, so the tests that need a copy in use call both. The last two tests leave the pool out and
 * work on an effect directly.
 */
#include <gtest/gtest.h>

#include "tests/battle/scene/effects/effects_fixture.h"

namespace game::testing {
namespace {

// An inactive template with particle systems of 0.8 s and 1.6 s below it.
PooledParticleEffect& MakeParticleTemplate(float duration, int orderOffset) {
    engine::GameObject& root = engine::GameObject::Create("Sparks");
    // Switched off before the effect component is added, so Duration and OrderOffset can be set
    // before anything reacts to activation.
    root.SetActive(false);
    for (float d : {0.8f, 1.6f}) {
        engine::GameObject& child = engine::GameObject::Create("Emitter", &root.GetTransform());
        auto& ps = child.AddComponent<engine::ParticleSystem>();
        ps.duration = d;
        ps.sortingOrder = 2;
    }
    auto& effect = root.AddComponent<PooledParticleEffect>();
    effect.Duration = duration;
    effect.OrderOffset = orderOffset;
    return effect;
}

// A duration of 0 is replaced by the longest child system: max(0.8, 1.6) gives 1.6. Each system's
// order of 2 gains the offset of 5, giving 7.
TEST_F(EffectsTest, APooledParticleEffectLastsAsLongAsItsLongestSystemThenClears) {
    PooledParticleEffect& source = MakeParticleTemplate(0.0f, 5);
    PooledEffect* element = EffectPoolService::Instance().Spawn(source);
    ASSERT_NE(element, nullptr);
    EXPECT_FLOAT_EQ(element->Duration, 1.6f);
    for (engine::ParticleSystem* ps :
         element->GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        EXPECT_EQ(ps->sortingOrder, 7);
    int completed = 0;
    element->OnCompleted = [&completed](PooledEffect&) { ++completed; };
    element->OnPlay();
    // Unscaled time: a frozen battle does not hold the effect.
    world.Clock().SetTimeScale(0.0f);
    // The two runs straddle the end: 1.5 s is still short of 1.6 s, and 0.2 s more makes 1.7 s.
    Run(1.5f);
    EXPECT_TRUE(element->Busy);
    Run(0.2f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(element->Busy);
    EXPECT_FALSE(element->GetGameObject().ActiveSelf());
    EXPECT_EQ(element->Timer(), 0.0f);
    // Idle again: the next spawn reactivates the same copy.
    EXPECT_EQ(EffectPoolService::Instance().Spawn(source), element);
    EXPECT_TRUE(element->GetGameObject().ActiveSelf());
}

// The -1 is kept instead of being replaced by the longest system's 1.6 s, and the copy stays busy
// until CleanTemplate is called.
TEST_F(EffectsTest, APooledEffectWithANegativeDurationNeverClearsItself) {
    PooledParticleEffect& source = MakeParticleTemplate(-1.0f, 1);
    PooledEffect* element = EffectPoolService::Instance().Spawn(source);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->Duration, -1.0f);
    element->OnPlay();
    Run(5.0f);
    EXPECT_TRUE(element->Busy);
    EXPECT_TRUE(element->GetGameObject().ActiveSelf());
    EffectPoolService::Instance().CleanTemplate(source);
    EXPECT_FALSE(element->Busy);
    EXPECT_FALSE(element->GetGameObject().ActiveSelf());
}

TEST_F(EffectsTest, ATemplateHasAtMostFiftyOneBusyCopies) {
    PooledParticleEffect& source = MakeParticleTemplate(-1.0f, 0);
    int made = 0;
    for (int i = 0; i < 60; ++i) {
        PooledEffect* element = EffectPoolService::Instance().Spawn(source);
        if (element == nullptr) continue;
        ++made;
        // Without this the copy would stay free and the next Spawn would hand it out again, so the
        // limit would not be reached.
        element->OnPlay();
    }
    // Of the 60 requests, 51 get a copy and the other 9 get null.
    EXPECT_EQ(made, 51);
    EXPECT_EQ(EffectPoolService::Instance().CopyCount(source), 51);
    EffectPoolService::Instance().CleanAll();
    EXPECT_NE(EffectPoolService::Instance().Spawn(source), nullptr);  // cleared copies serve again
    EXPECT_EQ(EffectPoolService::Instance().CopyCount(source), 51);
}

// OnPlay is not called between the two spawns, so the second request finds the first copy still
// free.
TEST_F(EffectsTest, SpawningDoesNotMarkBusy) {
    PooledParticleEffect& source = MakeParticleTemplate(1.0f, 0);
    PooledEffect* first = EffectPoolService::Instance().Spawn(source);
    EXPECT_EQ(EffectPoolService::Instance().Spawn(source), first);
}

TEST_F(EffectsTest, AnAnimatedEffectRaisesItsTrailsAndOptionallyItsParticles) {
    for (bool includeParticles : {false, true}) {
        SCOPED_TRACE(includeParticles);
        engine::GameObject& root = engine::GameObject::Create("Anim");
        root.SetActive(false);
        auto& trail =
            engine::GameObject::Create("Trail", &root.GetTransform()).AddComponent<engine::TrailRenderer>();
        auto& ps =
            engine::GameObject::Create("Puff", &root.GetTransform()).AddComponent<engine::ParticleSystem>();
        auto& effect = root.AddComponent<AnimatedEffect>();
        effect.Duration = -1.0f;  // no animator: keep the template's duration
        effect.OrderOffset = 4;
        effect.IncludeParticles = includeParticles;
        // Activation applies the offset, so the fields have to be set first. The trail ends at 4,
        // while the particles move from 0 to 4 only with IncludeParticles.
        root.SetActive(true);
        EXPECT_EQ(trail.sortingOrder, 4);
        EXPECT_EQ(ps.sortingOrder, includeParticles ? 4 : 0);
        EXPECT_EQ(effect.Duration, -1.0f);
    }
}

TEST_F(EffectsTest, TintsReachTheListedRenderersAndSystems) {
    PooledParticleEffect& effect = MakeParticleTemplate(1.0f, 0);
    engine::Transform& root = effect.GetTransform();
    auto& mesh = engine::GameObject::Create("Mesh", &root).AddComponent<engine::MeshRenderer>();
    effect.renderersToTint.emplace_back(&mesh);
    // Child 0 is the 0.8 s emitter, as the mesh object was added after both emitters.
    auto* ps = root.GetChild(0)->GetGameObject().GetComponent<engine::ParticleSystem>();
    effect.particlesToTint.emplace_back(ps);
    const engine::Color red{1.0f, 0.0f, 0.0f, 0.5f};
    effect.TintRenderers(red);
    effect.TintParticles(red);
    EXPECT_EQ(mesh.material->MainColor(), red);
    EXPECT_EQ(ps->startColor, red);
    EXPECT_TRUE(ps->colorOverLifetimeEnabled);
    EXPECT_EQ(ps->colorOverLifetimeEnd, red);
}

}  // namespace
}  // namespace game::testing
