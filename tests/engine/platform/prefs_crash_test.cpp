// A save killed at any moment must leave a file that loads as a whole state: the old one or the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/prefs.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Prefs;

constexpr int kKeys = 2000;  // a few hundred kilobytes: a save takes long enough to be cut in the middle

// Every key holds the generation, and strings make the file long; a torn file mixes generations.
void FillGeneration(Prefs& prefs, int generation) {
    prefs.SetInt("generation", generation);
    for (int i = 0; i < kKeys; ++i) {
        prefs.SetInt("count" + std::to_string(i), generation);
        prefs.SetString("text" + std::to_string(i),
                        "generation " + std::to_string(generation) + " of key " + std::to_string(i));
    }
}

// The generation the whole file agrees on, or -1 when its keys disagree or are missing.
int ConsistentGeneration(const Prefs& prefs) {
    const auto generation = prefs.GetInt("generation");
    if (!generation) return -1;
    for (int i = 0; i < kKeys; ++i) {
        if (prefs.GetInt("count" + std::to_string(i)) != *generation) return -1;
        if (prefs.GetString("text" + std::to_string(i)) !=
            "generation " + std::to_string(*generation) + " of key " + std::to_string(i)) {
            return -1;
        }
    }
    return *generation;
}

TEST(PrefsCrashSafety, AKillDuringASaveLeavesTheOldOrTheNewStateNeverATornOne) {
    testing_support::TempDir dir;
    const auto file = dir.Path() / "prefs.json";
    const std::filesystem::path tempFile = file.string() + ".tmp";
    std::chrono::microseconds saveTime{};
    {
        Prefs prefs(file);
        FillGeneration(prefs, 0);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(prefs.Save());
        saveTime =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    }
    std::mt19937 rng(1234);  // fixed seed: the same spread of kill moments on every run
    std::uniform_int_distribution<long> killAfter(0, saveTime.count() * 5 / 4);
    int lastSeen = 0;
    int advanced = 0;
    int cutMidSave = 0;
    constexpr int kRounds = 10;
    constexpr int kMaxRounds = 40;  // a busy machine may need extra tries before a kill lands inside a write
    for (int round = 0; round < kRounds || (cutMidSave == 0 && round < kMaxRounds); ++round) {
        const int savesBeforeKill = 1 + round % 3;  // the kill lands inside the first, second or third save
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves new generations back to back, announcing each save, until it is killed.
            ::close(pipeFds[0]);
            Prefs prefs(file);
            for (int generation = 1000 * (round + 1);; ++generation) {
                FillGeneration(prefs, generation);
                if (::write(pipeFds[1], "s", 1) != 1) ::_exit(3);
                if (!prefs.Save()) ::_exit(2);
            }
        }
        ::close(pipeFds[1]);
        char byte = 0;
        for (int s = 0; s < savesBeforeKill; ++s) ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1);
        if (round % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(killAfter(rng)));
        } else {
            // Odd rounds aim at the file writing itself: wait for the temporary file, then kill soon after.
            const auto giveUp =
                std::chrono::steady_clock::now() + 4 * saveTime + std::chrono::milliseconds(50);
            std::error_code ec;
            while (!std::filesystem::exists(tempFile, ec) && std::chrono::steady_clock::now() < giveUp) {
            }
            std::this_thread::sleep_for(std::chrono::microseconds(killAfter(rng) % 100));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with status " << status;
        if (std::filesystem::exists(tempFile)) ++cutMidSave;

        Prefs reread(file);
        ASSERT_FALSE(reread.WasCorrupt()) << "round " << round;
        const int generation = ConsistentGeneration(reread);
        ASSERT_GE(generation, 0) << "round " << round << ": the file mixes two saves";
        EXPECT_TRUE(generation == lastSeen || generation >= 1000 * (round + 1))
            << "round " << round << ": generation " << generation << " is neither the old nor a new state";
        if (savesBeforeKill > 1) {
            EXPECT_NE(generation, lastSeen) << "round " << round << ": a finished save was lost";
        }
        if (generation != lastSeen) ++advanced;
        lastSeen = generation;
    }
    EXPECT_GT(advanced, 0);
    // The point of the test: some kills really did cut a save in half.
    EXPECT_GT(cutMidSave, 0);
    RecordProperty("kills_mid_save", cutMidSave);
}

}  // namespace
