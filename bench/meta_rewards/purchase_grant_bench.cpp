// One piggy-bank purchase from the store's answer to the acknowledgement: the grant's atomic preferences
// write (over a save of realistic size) and the store's two ledger writes. Goal: <= 5 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/data/global_state.h"
#include "core/data/prefs_store.h"
#include "core/data/save_data_store.h"
#include "core/data/wallet_service.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "meta/rewards/piggy_bank_service.h"
#include "meta/store/local_store.h"
#include "meta/store/piggy_purchase_service.h"

namespace {

void BM_PiggyPurchaseGrant(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Warn);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bulwark_grant_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        engine::Prefs prefs(dir / "prefs.json");
        game::PrefsStore store(prefs);
        game::SaveDataStore saved(store);
        // A save of a player some weeks in: about 600 keys.
        for (int i = 0; i < 200; ++i) {
            prefs.SetInt("LvUpCountGun" + std::to_string(i), i);
            prefs.SetFloat("GameCamSniperSenti" + std::to_string(i), 0.5f);
            prefs.SetString("Video_notOld_Time" + std::to_string(i), "0,0,0,0,0,0,0");
        }
        game::GlobalState::Diamonds = 10;
        game::WalletService::Instance().Init();
        game::LocalStore local(game::LocalStore::LedgerBeside(prefs.FilePath()));
        game::PiggyPurchaseService& grants = game::PiggyPurchaseService::Instance();
        grants.Attach(local, prefs, saved);
        int paid = 0;
        for (auto _ : state) {
            state.PauseTiming();
            game::PiggyBankService::Instance().AddDiamonds(45);
            state.ResumeTiming();
            grants.Buy([&](const game::PiggyGrant& g) { paid += g.diamonds; });
        }
        grants.Detach();
        benchmark::DoNotOptimize(paid);
        state.counters["diamonds"] = static_cast<double>(game::GlobalState::Diamonds);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PiggyPurchaseGrant)->Unit(benchmark::kMillisecond);

}  // namespace
