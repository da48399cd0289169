// examples/battle_fx/battle_fx.h: `bulwark --example battle-fx`: a level scene with three hitbox dummies,
// one beyond the right edge of the screen, and every visual the battle gives at once: an enemy's wounded
// bar, damage numbers (normal, critical, head), a counting gunfire warning, the hurt tip and the off-screen
// arrow toward the dummies, a tracer, a bullet hole, a crush effect, the player's bar under 40 % (blinking)
// and the camera shake. The overlays are laid out the same on every run of one seed; on the report frame
// the fixture logs where each one sits on the screen.
//   for (auto& token : battle_fx::InstallBattleFx(runtime, {.reportFrame = frames})) keep.push_back(token);
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Runtime;
}

namespace battle_fx {

struct BattleFxOptions {
    std::int64_t reportFrame = 0;  // the frame whose end logs the layout (0: every two seconds)
};

// The level to open for the fixture.
inline constexpr int kLevel = 1;

// Installs the fixture; it starts once the player has been built in the level. Keep the tokens while it
// runs.
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallBattleFx(engine::Runtime& runtime,
                                                                 BattleFxOptions options);

}  // namespace battle_fx
