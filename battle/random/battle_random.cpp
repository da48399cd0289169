/*
 * Derives a seed for each stream and restarts them together; Stream and NameOf both fall back to
 * cosmetic for values out of range.
 */
#include "battle/random/battle_random.h"

namespace game {

namespace {

// Must follow the order of RandomStream; renaming an entry changes that stream's draws.
constexpr std::array<std::string_view, static_cast<std::size_t>(RandomStream::Count)> kNames = {
    "player", "plan", "scene", "ai", "projectile", "cosmetic",
};

std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

}  // namespace

BattleRandom::BattleRandom() {
    Reseed(1, 0);
}

void BattleRandom::Reseed(std::uint64_t runSeed, int level) {
    for (std::size_t i = 0; i < streams_.size(); ++i) streams_[i].Seed(SeedOf(runSeed, level, kNames[i]));
}

engine::Random& BattleRandom::Stream(RandomStream stream) {
    const auto at = static_cast<std::size_t>(stream);
    return streams_[at < streams_.size() ? at : static_cast<std::size_t>(RandomStream::Cosmetic)];
}

std::string_view BattleRandom::NameOf(RandomStream stream) {
    const auto at = static_cast<std::size_t>(stream);
    return at < kNames.size() ? kNames[at] : std::string_view("cosmetic");
}

std::uint64_t BattleRandom::SeedOf(std::uint64_t runSeed, int level, std::string_view name) {
    // Avoids sign extension: level -1 becomes 0xffffffff, not 64 set bits.
    const auto levelBits = static_cast<std::uint64_t>(static_cast<std::uint32_t>(level));
    // Mixing between the two XORs keeps level 1 with seed 2 apart from level 2 with seed 1, which
    // plain XOR would merge.
    return SplitMix(SplitMix(Fnv1a(name) ^ levelBits) ^ runSeed);
}

}  // namespace game
