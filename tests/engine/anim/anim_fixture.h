// tests/engine/anim/anim_fixture.h: a small controller with scripted lengths, and a body to pose.
// Steps are 1/64 s so times and transition lengths add up exactly in floats.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/anim.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine::testing {

constexpr float kStep = 1.0f / 64.0f;

// Idle (1 s loop) -> Shoot on the trigger Fire (0.1 of Idle's length); Shoot (1 s, no loop) -> Idle at its
// end; any state -> Run when State == 1 (0.25 s); Run (0.5 s loop) -> Idle when State == 0 (0.5 s);
// Run -> Crouch at each half pass while Crouched; Crouch blends three arm angles by Side; any state -> Die
// when State == 9 (at once). ArmR rotates 0 -> 90 degrees about x over Idle; Body rises 1 m over Shoot.
inline const char* kTestController = R"({
  "name": "Test",
  "parameters": [
    {"name": "State", "type": "int"},
    {"name": "Side", "type": "float", "default": 0.0},
    {"name": "Crouched", "type": "bool"},
    {"name": "Fire", "type": "trigger"}
  ],
  "layers": [{
    "name": "Base", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "length": 1.0, "loop": true,
       "pose": {"ArmR": {"rot": [[0, 0, 0, 0], [1, 90, 0, 0]]}}},
      {"name": "Shoot", "length": 1.0,
       "pose": {"Body": {"pos": [[0, 0, 0, 0], [1, 0, 1, 0]]}}},
      {"name": "Run", "length": 0.5, "loop": true, "pose": {"LegL": {"rot": [30, 0, 0]}}},
      {"name": "Crouch", "length": 1.0, "loop": true,
       "blend": {"parameter": "Side", "children": [
         {"threshold": 1, "pose": {"ArmR": {"rot": [0, 0, 40]}}},
         {"threshold": -1, "pose": {"ArmR": {"rot": [0, 0, -40]}}},
         {"threshold": 0, "pose": {"ArmR": {"rot": [0, 0, 0]}}}]}},
      {"name": "Slow", "length": 1.0, "speed": 0.5},
      {"name": "Die", "length": 1.0, "pose": {"Body": {"rot": [-90, 0, 0]}}}
    ],
    "anyState": [
      {"to": "Run", "duration": 0.25, "conditions": [{"parameter": "State", "mode": "equals", "value": 1}]},
      {"to": "Die", "duration": 0, "conditions": [{"parameter": "State", "mode": "equals", "value": 9}]}
    ],
    "transitions": [
      {"from": "Idle", "to": "Shoot", "duration": 0.1, "fixedDuration": false,
       "conditions": [{"parameter": "Fire"}]},
      {"from": "Shoot", "to": "Idle", "duration": 0, "hasExitTime": true, "exitTime": 1.0},
      {"from": "Slow", "to": "Idle", "duration": 0, "hasExitTime": true, "exitTime": 1.0},
      {"from": "Run", "to": "Idle", "duration": 0.5, "conditions": [{"parameter": "State", "mode": "equals", "value": 0}]},
      {"from": "Run", "to": "Crouch", "duration": 0, "hasExitTime": true, "exitTime": 0.5,
       "conditions": [{"parameter": "Crouched"}]}
    ]
  }]
})";

// A primitive soldier: Root with Body, ArmR, LegL children, and an animator over the test controller.
class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnimatorControllers::Instance().Clear();
        controller = AnimatorControllers::Instance().Register("Test", kTestController);
        ASSERT_NE(controller, nullptr);
    }

    Animator& MakeSoldier(const std::string& name = "Soldier") {
        GameObject& root = GameObject::Create(name);
        GameObject::Create("Body", &root.GetTransform()).GetTransform().SetLocalPosition({0, 1, 0});
        GameObject::Create("ArmR", &root.GetTransform()).GetTransform().SetLocalPosition({0.3f, 1.4f, 0});
        GameObject::Create("LegL", &root.GetTransform());
        Animator& a = root.AddComponent<Animator>();
        a.SetController(controller);
        return a;
    }

    // Steps every animator of the world n times.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) AnimationSystem::Of(world).Tick(kStep);
    }
    // Steps until the layer's transition ends; returns the number of steps it took (-1 past limit).
    static int StepsInTransition(Animator& a, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            a.Step(kStep, false);
            if (!a.IsInTransition(0)) return i;
        }
        return -1;
    }

    World world;
    std::shared_ptr<const AnimatorController> controller;
};

}  // namespace engine::testing
