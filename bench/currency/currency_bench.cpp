// bench/currency/currency_bench.cpp: reward flights headless on the fixed step. A 25-icon gold burst and
// 19 four-coin battle-gold bursts (101 icons at once), relaunched as they land: the frame cost of the
// flights (timers, tweens and the coins' follow). Also the spawn and return of a warm pooled icon, with and
// without its activation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "battle/flow/currency/currency_anim_command.h"
#include "battle/flow/currency/flying_pickup.h"
#include "battle/flow/currency/flying_pickup_service.h"
#include "battle/random/battle_random.h"
#include "core/framework/facade.h"
#include "core/framework/template_pool_service.h"
#include "core/services/sprite_atlas_service.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"
#include "tests/support/content_templates.h"

// Declared here: only this one call of the physics module is needed.
namespace engine {
void RegisterPhysicsComponents();
}

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kBattleBursts = 19;

struct RewardRange {
    RewardRange() {
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        engine::RegisterPhysicsComponents();
        game::RegisterServiceComponents();
        game::RegisterFlyingPickupComponents();
        // Each benchmark builds its own world: pools and flights of an earlier one point into a dead world.
        game::TemplatePoolService::ResetForTests();
        game::CurrencyAnimCommand::ResetForTests();
        game::BattleRandom::Instance().Reseed(1, 1);
        templates.immediate = true;
        layer = &engine::GameObject::Create("Layer_120").GetTransform();
        game::FlyingPickupService::Instance().RegisterPools(layer);
        gold = &engine::GameObject::Create("GoldAnchor").GetTransform();
        gold->SetPosition({-3.0f, 8.0f, 0.0f});
        hud = &engine::GameObject::Create("HudGoldAnchor").GetTransform();
        hud->SetPosition({3.0f, 8.0f, 0.0f});
        game::CurrencyHooks::SetAnchorLookup(game::CurrencyAnchor::Gold, [this] { return gold; });
        game::CurrencyHooks::SetAnchorLookup(game::CurrencyAnchor::BattleGold, [this] { return hud; });
    }
    void Launch() {
        game::CurrencyAnimCommand command;
        command.FlyGold(1000.0, {0.0f, -4.0f, 0.0f});
        for (int i = 0; i < kBattleBursts; ++i) {
            command.FlyBattleGold(7.0, game::CurrencyAnimCommand::kBattleCoins,
                                  {static_cast<float>(i % 5) - 2.0f, 0.0f, 10.0f + static_cast<float>(i)});
        }
    }
    [[nodiscard]] int Flying() const {
        int n = 0;
        for (int i = 0; i < layer->ChildCount(); ++i) {
            if (const auto* p = layer->GetChild(i)->GetGameObject().GetComponent<game::FlyingPickup>())
                n += p->IsFlying() ? 1 : 0;
        }
        return n;
    }
    void Frame() {
        world.BeginFrame(kStep);
        world.RunUpdate();
        engine::Timers().Tick(world.Time());
        engine::Tweens().Tick(world.Time());
        world.RunLateUpdate();
        world.EndFrame();
    }

    engine::World world;
    game::testing_support::ContentTemplates templates;
    engine::Transform* layer = nullptr;
    engine::Transform* gold = nullptr;
    engine::Transform* hud = nullptr;
};

void BM_FlightFrame(benchmark::State& state) {
    RewardRange range;
    range.Launch();
    std::vector<double> costs;
    int flyingPeak = 0;
    for (auto _ : state) {
        if (range.Flying() == 0) range.Launch();
        flyingPeak = std::max(flyingPeak, range.Flying());
        const auto t0 = std::chrono::steady_clock::now();
        range.Frame();
        costs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(costs.begin(), costs.end());
    double sum = 0.0;
    for (double c : costs) sum += c;
    state.counters["mean_ms"] = costs.empty() ? 0.0 : sum / static_cast<double>(costs.size());
    state.counters["p99_ms"] = costs.empty() ? 0.0 : costs[costs.size() * 99 / 100];
    state.counters["icons_peak"] = flyingPeak;
}
BENCHMARK(BM_FlightFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

void BM_SpawnAndReturn(benchmark::State& state) {
    RewardRange range;
    game::FlyingPickupService& service = game::FlyingPickupService::Instance();
    for (auto _ : state) {
        game::FlyingCoin* coin = service.Spawn<game::FlyingCoin>();
        coin->GetGameObject().SetActive(true);
        coin->Clean();
    }
}
BENCHMARK(BM_SpawnAndReturn)->Unit(benchmark::kNanosecond);

// The pool's own share: taking a free icon and cleaning it back, without the engine's activation.
void BM_TakeAndClean(benchmark::State& state) {
    RewardRange range;
    game::FlyingPickupService& service = game::FlyingPickupService::Instance();
    game::FlyingCoin* warm = service.Spawn<game::FlyingCoin>();
    warm->Clean();
    for (auto _ : state) {
        game::FlyingCoin* coin = service.Spawn<game::FlyingCoin>();
        coin->Clean();
    }
}
BENCHMARK(BM_TakeAndClean)->Unit(benchmark::kNanosecond);

}  // namespace
