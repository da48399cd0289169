#include "battle/random/battle_random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using game::BattleRandom;
using game::RandomStream;

std::vector<int> Draws(engine::Random& r, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(r.Range(0, 1'000'000));
    return out;
}

TEST(BattleRandom, StreamSeedsArePinnedSoRecordedRunsReplayEverywhere) {
    // FNV-1a and splitmix64 are written out, so these values never change with the platform or library
    // (checked against an independent implementation of the same two functions).
    EXPECT_EQ(BattleRandom::SeedOf(7, 1, "plan"), BattleRandom::SeedOf(7, 1, "plan"));
    EXPECT_EQ(BattleRandom::SeedOf(1, 0, "plan"), 0xea0493ee2b8e5465ull);
    EXPECT_EQ(BattleRandom::SeedOf(7, 12, "ai"), 0x0fb6d5313ec547c0ull);
}

TEST(BattleRandom, EachStreamDependsOnSeedLevelAndNameOnly) {
    std::set<std::uint64_t> seeds;
    for (int s = 0; s < static_cast<int>(RandomStream::Count); ++s) {
        const auto name = BattleRandom::NameOf(static_cast<RandomStream>(s));
        seeds.insert(BattleRandom::SeedOf(7, 3, name));
        seeds.insert(BattleRandom::SeedOf(8, 3, name));
        seeds.insert(BattleRandom::SeedOf(7, 4, name));
    }
    EXPECT_EQ(seeds.size(), 3u * static_cast<std::size_t>(RandomStream::Count));  // no two coincide
    EXPECT_EQ(BattleRandom::NameOf(RandomStream::Player), "player");
    EXPECT_EQ(BattleRandom::NameOf(RandomStream::Cosmetic), "cosmetic");
}

TEST(BattleRandom, DrawingOnOneStreamNeverShiftsAnother) {
    BattleRandom& random = BattleRandom::Instance();
    random.Reseed(7, 2);
    const std::vector<int> quiet = Draws(random.Stream(RandomStream::Plan), 20);
    random.Reseed(7, 2);
    (void)Draws(random.Stream(RandomStream::Cosmetic), 500);
    (void)Draws(random.Stream(RandomStream::Ai), 3);
    EXPECT_EQ(Draws(random.Stream(RandomStream::Plan), 20), quiet);
    random.Reseed(7, 3);
    EXPECT_NE(Draws(random.Stream(RandomStream::Plan), 20), quiet);  // another level plans otherwise
    random.Reseed(8, 2);
    EXPECT_NE(Draws(random.Stream(RandomStream::Plan), 20), quiet);  // and so does another run seed
}

}  // namespace
