// bench/core_services: the per-frame costs of the data and media services: number texts (HUD counters),
// sprite look-ups by name (panels), one-shots on the pool (gunfire) and named timers (battle delays).
#include <benchmark/benchmark.h>

#include "core/data/big_number_format.h"
#include "core/data/game_util.h"
#include "core/data/global_state.h"
#include "core/data/named_timer_service.h"
#include "core/services/audio_service.h"
#include "core/services/sprite_resource_set.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace {

// Times small service calls in tight loops: two number formatters, a sprite search, a pooled sound
// and a named timer. The formatters work on bare values, while the others first create a world.
// The sound and timer loops also advance that world by a sixtieth of a second per pass, so their
// figures include the audio or timer tick. Both of those services are singletons and are cleared
// at the end, so nothing carries over to the next benchmark.
void BM_FormatShortNumber(benchmark::State& state) {
    float v = 1234567.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::GameUtil::FormatShortNumber(v));
        // Moves the input on, 1234567, 1234580, 1234593, so the loop does not format one number
        // over and over.
        v += 13.0f;
    }
}
BENCHMARK(BM_FormatShortNumber);

void BM_BigNumberFormat(benchmark::State& state) {
    double v = 123456789.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::BigNumberFormat::Format(v));
        v += 17.0;
    }
}
BENCHMARK(BM_BigNumberFormat);

void BM_SpriteLookupWithFallback(benchmark::State& state) {
    engine::World world;
    engine::GameObject& go = engine::GameObject::Create("Set");
    auto& set = go.AddComponent<game::SpriteResourceSet>();
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int i = 0; i < 64; ++i) {
        auto s = std::make_shared<engine::Sprite>();
        // Even numbers exist only under the longer prefix. The loop asks for Icon_ names
        // throughout, so Icon_3 has an exact match and Icon_4 does not: half of the look-ups take
        // the fallback.
        s->name = (i % 2 == 0 ? "Wheel-Icon_" : "Icon_") + std::to_string(i);
        sprites.push_back(s);
    }
    set.SetSprites(sprites);
    set.Init();
    int i = 0;
    for (auto _ : state) {
        // Building the name is part of the measured time.
        benchmark::DoNotOptimize(set.GetSprite("Icon_" + std::to_string(i++ % 64)));
    }
}
BENCHMARK(BM_SpriteLookupWithFallback);

void BM_PooledOneShot(benchmark::State& state) {
    engine::World world;
    game::GlobalState::IsSoundOn = true;
    game::AudioService::ResetForTests();
    game::AudioService& audio = game::AudioService::Instance();
    // Every clip a twentieth of a second long, delivered at once: a few voices overlap as in a firefight.
    audio.SetClipSource(
        [](const std::string&, const std::string& name, engine::Object*, game::AudioClipDone done) {
            // 50 samples at 1000 Hz last three frames, so with one new sound per frame about three
            // play at once.
            done(std::make_shared<engine::AudioClip>(name, 1000, 1, std::vector<std::int16_t>(50, 0)));
        });
    audio.Initialization();
    for (auto _ : state) {
        audio.PlaySound("enemy_sound_Rp_bullet1");
        world.BeginFrame(1.0 / 60.0);
        engine::Audio().Tick(world.Time());
    }
    state.counters["sources"] = static_cast<double>(audio.PooledSourceCount());
    game::AudioService::ResetForTests();
}
BENCHMARK(BM_PooledOneShot);

void BM_NamedTimerReplace(benchmark::State& state) {
    engine::World world;
    game::NamedTimerService& timers = game::NamedTimerService::Instance();
    int i = 0;
    for (auto _ : state) {
        // A name returns after eight frames, about 0.13 s, while its 0.5 s timer is still pending,
        // so past the first eight passes each add meets a live timer of that name.
        timers.AddTimer("Battle_fly_Shoot_OfBoss2" + std::to_string(i++ % 8), 0.5f, [] {});
        world.BeginFrame(1.0 / 60.0);
        engine::Timers().Tick(world.Time());
    }
    // The last timers are still pending here and the service outlives this world.
    timers.CancelAll();
}
BENCHMARK(BM_NamedTimerReplace);

}  // namespace
