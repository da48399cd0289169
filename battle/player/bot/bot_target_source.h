// battle/player/bot/bot_target_source.h: what the bot may shoot at. A source lists the living targets with
// the two points the bot aims at; the range's dummies are one source, the enemy service another.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace game {

// What a target is; the boss's parts and missiles are played by their own rules (bot_boss_targets.h).
enum class BotTargetKind : int { Soldier = 0, BossPart = 1, Missile = 2 };

// One living target as the bot sees it: world-space centres and radii of its head and chest hitboxes.
struct BotTarget {
    int id = 0;  // stable while the target lives; the bot keeps its choice by it
    BotTargetKind kind = BotTargetKind::Soldier;
    glm::vec3 aimedAt{0.0f};  // a missile's: the point it flies to
    glm::vec3 head{0.0f};
    float headRadius = 0.1f;
    glm::vec3 chest{0.0f};
    float chestRadius = 0.2f;
};

class IBotTargetSource {
public:
    virtual ~IBotTargetSource() = default;
    // Fills out (cleared first) with the living targets, in a stable order. Called every frame: keep it free
    // of allocations once out has its capacity.
    virtual void CollectTargets(std::vector<BotTarget>& out) const = 0;
};

}  // namespace game
