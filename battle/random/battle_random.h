// battle/random/battle_random.h: one seeded random stream per concern of a battle, so that drawing for a
// sound or a particle never shifts what the enemies or the player do. Every stream is seeded from the run's
// seed (--seed), the level and the stream's name; the same three give the same draws on every platform.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/framework/singleton.h"
#include "engine/time/random.h"

namespace game {

enum class RandomStream {
    Player,      // the player's gameplay draws (crits, aim spread)
    Plan,        // the wave planner
    Scene,       // spawn and cover point picks
    Ai,          // enemy decisions: patrols, waits, hit rolls, cover drops
    Projectile,  // projectile paths
    Cosmetic,    // sounds and visuals only
    Count,
};

class BattleRandom : public Singleton<BattleRandom> {
public:
    // Seeded as for run seed 1 on level 0 until the first Reseed.
    BattleRandom();

    // Restarts every stream for a battle of `level` in the run seeded with `runSeed`.
    void Reseed(std::uint64_t runSeed, int level);
    [[nodiscard]] engine::Random& Stream(RandomStream stream);

    [[nodiscard]] static std::string_view NameOf(RandomStream stream);
    // The seed of a stream: FNV-1a (64-bit) of the name, then two rounds of the splitmix64 finaliser
    // folding in the level and the run seed. Written out here rather than std::hash, whose values differ
    // between standard libraries.
    [[nodiscard]] static std::uint64_t SeedOf(std::uint64_t runSeed, int level, std::string_view name);

private:
    std::array<engine::Random, static_cast<std::size_t>(RandomStream::Count)> streams_;
};

}  // namespace game
