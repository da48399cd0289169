// battle/player/bot/bot_skill_taps.h: the bot's answer to the battle-start skill pop-up: it gives up, so an
// autoplay run never waits on a video and every seeded run plays the same battle.
//   tokens.push_back(game::InstallBotSkillTaps(runtime, [] { return game::BattleSkillGiveUpPoint(); }));
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <glm/vec2.hpp>

namespace engine {
class Input;
class Runtime;
}  // namespace engine

namespace game {

// The give-up button's centre on the screen (pixels, origin bottom-left); nullopt while no pop-up is up.
using BotGiveUpPoint = std::function<std::optional<glm::vec2>()>;

class BotSkillTaps {
public:
    static constexpr int kPointerId = 1;  // apart from the bot's fire-pad finger
    static constexpr int kFramesBetweenTaps = 20;
    explicit BotSkillTaps(BotGiveUpPoint giveUp) : giveUp_(std::move(giveUp)) {}

    // Taps give-up while the pop-up is up, at most once every kFramesBetweenTaps frames. True when it tapped.
    bool Tick(engine::Input& input);
    [[nodiscard]] int Taps() const { return taps_; }

private:
    BotGiveUpPoint giveUp_;
    int waitFrames_ = 0;
    int taps_ = 0;
};

// Runs the taps once a frame after the game's updates; the token ends them.
[[nodiscard]] std::shared_ptr<void> InstallBotSkillTaps(engine::Runtime& runtime, BotGiveUpPoint giveUp);

}  // namespace game
