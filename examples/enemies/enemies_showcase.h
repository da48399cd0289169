// examples/enemies/enemies_showcase.h: `bulwark --example enemies`: the eight enemy models side by side in
// the harbour, in place of the level's waves: the rifleman, the shield carrier with its shield raised, the
// grenadier with a bomb in hand, the rocket soldier, the medic, the marksman with its laser on and the
// practice soldier in a row facing the player, and the helicopter hovering behind them with its rotors
// turning. Each model has its name on the screen above it. The models only stand there: no machine, no
// host, no waves. On the report frame the showcase logs where each model sits on the screen.
//   for (auto& token : enemies_example::InstallEnemiesShowcase(runtime, {.reportFrame = frames}))
//       keep.push_back(token);
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}

namespace enemies_example {

struct EnemiesShowcaseOptions {
    std::int64_t reportFrame = 0;  // the frame whose end logs the layout (0: every two seconds)
};

struct ShowcaseModel {
    std::string_view templateName;  // under Prefabs/Evildoer
    std::string_view label;         // shown above the model
};

// The row from the player's left to right, then the helicopter.
inline constexpr std::array<ShowcaseModel, 8> kShowcaseModels{{
    {"Evildoer_Rifle", "Rifleman"},
    {"Evildoer_Shield", "Shield"},
    {"Evildoer_Grenade", "Grenadier"},
    {"Evildoer_Rocket", "Rocket"},
    {"Evildoer_Medic", "Medic"},
    {"Evildoer_Marksman", "Marksman"},
    {"EvildoerPractice", "Practice"},
    {"Evildoer_Heli", "Helicopter"},
}};

// The level the showcase opens: the harbour.
inline constexpr int kLevel = 1;

// Installs the showcase into the game road of `--level`: the enemy load step places the models instead of
// the level's enemies. Keep the tokens while it runs.
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallEnemiesShowcase(engine::Runtime& runtime,
                                                                        EnemiesShowcaseOptions options);

}  // namespace enemies_example
