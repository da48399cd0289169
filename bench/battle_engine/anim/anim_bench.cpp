// A battle's animators: 30 units with a body and a shadow animator each (60) over the sample soldier
// controller, stepped once a frame. Goal: <= 0.05 ms a frame headless (state machines, no pose write).
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

constexpr int kUnits = 30;

std::string SoldierJson() {
    std::ifstream in(std::string(BULWARK_SOURCE_DIR) + "/content/Animators/Soldier.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

engine::Animator& MakeBody(const char* name, bool simplified) {
    using engine::GameObject;
    GameObject& root = GameObject::Create(name);
    engine::Transform& body = GameObject::Create("Body", &root.GetTransform()).GetTransform();
    body.SetLocalPosition({0, 0.9f, 0});
    GameObject::Create("Head", &body);
    if (!simplified) {
        for (const char* part : {"ArmL", "ArmR", "Gun"}) GameObject::Create(part, &body);
    }
    for (const char* part : {"LegL", "LegR"}) GameObject::Create(part, &root.GetTransform());
    auto& a = root.AddComponent<engine::Animator>();
    a.SetController(std::string_view("Soldier"));
    return a;
}

// Each frame every unit eases its lean (a float write to both animators); every second or so a unit
// changes state or fires, spread across frames as a battle spreads them.
struct Battle {
    engine::World world;
    std::vector<engine::Animator*> bodies;
    std::vector<engine::Animator*> shadows;
    std::int64_t frame = 0;

    explicit Battle(bool writePose) {
        engine::AnimatorControllers::Instance().Clear();
        engine::AnimatorControllers::Instance().Register("Soldier", SoldierJson());
        for (int i = 0; i < kUnits; ++i) {
            bodies.push_back(&MakeBody("Unit", false));
            shadows.push_back(&MakeBody("Shadow", true));
        }
        engine::AnimationSystem::Of(world).SetPoseWrite(writePose);
    }

    void Frame() {
        static constexpr int kStates[] = {1, 2, 3, 2, 4, 2, 5, 0};
        for (int i = 0; i < kUnits; ++i) {
            const float side = std::sin(static_cast<float>(frame + i) * 0.05f);
            const std::int64_t tick = frame + i * 2;
            for (engine::Animator* a : {bodies[i], shadows[i]}) {
                a->SetFloat("Side", side);
                if (tick % 60 == 0) a->SetInteger("State", kStates[(tick / 60) % 8]);
                if (tick % 20 == 0) a->SetTrigger("Fire");
            }
        }
        engine::AnimationSystem::Of(world).Tick(1.0f / 60.0f);
        ++frame;
    }
};

void BM_SixtyAnimatorsHeadless(benchmark::State& state) {
    Battle battle(false);
    for (int i = 0; i < 120; ++i) battle.Frame();  // warm: every state visited, scratch sized
    for (auto _ : state) battle.Frame();
    state.counters["animators"] =
        static_cast<double>(engine::AnimationSystem::Of(battle.world).AnimatorCount());
}
BENCHMARK(BM_SixtyAnimatorsHeadless)->Unit(benchmark::kMicrosecond);

// The same with poses written to the transforms, as a windowed run does.
void BM_SixtyAnimatorsWritingPoses(benchmark::State& state) {
    Battle battle(true);
    for (int i = 0; i < 120; ++i) battle.Frame();
    for (auto _ : state) battle.Frame();
}
BENCHMARK(BM_SixtyAnimatorsWritingPoses)->Unit(benchmark::kMicrosecond);

}  // namespace
