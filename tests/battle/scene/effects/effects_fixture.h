// tests/battle/scene/effects/effects_fixture.h: a world with scene layer 85 (at local z 3), the effect
// services reset, and the real content templates behind the template loader.
#pragma once

#include <gtest/gtest.h>

#include "battle/scene/effects/effects.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "engine/time/time.h"
#include "tests/support/content_templates.h"

namespace game::testing {

// Members are built before the constructor body runs, so the world already exists when the layer
// object is created.
class EffectsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    EffectsTest() {
        engine::RegisterRenderComponents();
        RegisterEffectComponents();
        EffectService::ResetForTests();
        EffectPoolService::ResetForTests();
        layer = &engine::GameObject::Create("SceneLayer85").GetTransform();
        layer->SetLocalPosition({0.0f, 0.0f, 3.0f});
        // Whatever layer number is asked for, the answer is this one transform. The lambda holds
        // this, so it must not be called after the fixture is gone.
        EffectService::Instance().SetLayerSource([this](int) { return layer; });
    }
    ~EffectsTest() override {
        EffectService::ResetForTests();
        EffectPoolService::ResetForTests();
    }

    void Frame(float seconds = kStep) {
        world.BeginFrame(seconds);
        world.RunUpdate();
        // Timer callbacks run between the two update passes, so late updates of the same frame see
        // their results.
        engine::Timers().Tick(world.Time());
        world.RunLateUpdate();
        world.EndFrame();
    }
    void Run(float seconds) {
        // The small slack absorbs rounding in the summed steps: Run(0.2f) makes 12 frames, where a
        // sum just under 0.2 would otherwise add a thirteenth.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kStep) Frame();
    }
    // Copies under the layer whose object is active.
    [[nodiscard]] int ActiveCopies() const {
        int n = 0;
        for (int i = 0; i < layer->ChildCount(); ++i)
            n += layer->GetChild(i)->GetGameObject().ActiveSelf() ? 1 : 0;
        return n;
    }

    engine::World world;
    testing_support::ContentTemplates templates;
    engine::Transform* layer = nullptr;
};

}  // namespace game::testing
