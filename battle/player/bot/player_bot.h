// battle/player/bot/player_bot.h: the built-in player (`--autoplay`). Each frame it looks at the living
// targets, picks the nearest, and plays the battle with pointer events on the fire pad and the buttons:
// press and drag the crosshair onto the target's head or chest (a closed loop on the real camera; the head
// when a shield stands in front of the chest), hold while the aim is on an enemy, release on a kill or an
// empty magazine, switch to the sniper for far targets once a second weapon is there to switch to (it fires
// on release; until then the rifle does), and change cover when the HUD hints at it or the target stays
// hidden.
// Its choices use only the stepped clock and what it sees, so a seeded headless run repeats exactly.
//   auto tokens = game::InstallPlayerBot(runtime, {.targets = source, .controls = MakeStandInBotControls()});
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "battle/player/bot/bot_controls.h"
#include "battle/player/bot/bot_target_source.h"

namespace engine {
class Input;
class Runtime;
}  // namespace engine

namespace game {

struct PlayerBotOptions {
    std::shared_ptr<IBotTargetSource> targets{};  // nullptr: the bot waits
    std::unique_ptr<IBotControls> controls{};     // nullptr: the stand-in's controls
    float sniperRange = 25.0f;                    // metres; farther targets get the sniper
    float maxDragPixels = 60.0f;                  // the largest pointer step of one frame
    float aimGain = 0.3f;                         // share of the aim error corrected per frame
};

class PlayerBot {
public:
    explicit PlayerBot(PlayerBotOptions options);
    ~PlayerBot();
    PlayerBot(const PlayerBot&) = delete;
    PlayerBot& operator=(const PlayerBot&) = delete;

    // One frame of play: reads the battle and queues this frame's pointer events into input for the next.
    void Tick(engine::Input& input, glm::vec2 screenSize);
    // The HUD hinted at a cover change (the bot taps Cover on its next tick).
    void OnCoverHint();

    [[nodiscard]] bool IsPressing() const { return pressing_; }
    [[nodiscard]] int TargetId() const { return targetId_; }

private:
    void Press(engine::Input& input, glm::vec2 at);
    void Release(engine::Input& input);
    bool Tap(engine::Input& input, BotButton button);
    void ChooseTarget();
    [[nodiscard]] const BotTarget* CurrentTarget() const;

    PlayerBotOptions options_;
    std::vector<BotTarget> targets_;
    int targetId_ = -1;
    bool aimAtHead_ = false;
    bool pressing_ = false;
    glm::vec2 pointer_{0.0f};
    bool coverHint_ = false;
    int blockedFrames_ = 0;
    int pressedFrames_ = 0;
    int cooldownFrames_ = 0;
    int settledFrames_ = 0;
    std::int64_t frame_ = 0;
};

// Puts a bot into the runtime: it ticks once a frame and hears the HUD's cover hints. The tokens end it.
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallPlayerBot(engine::Runtime& runtime,
                                                                  PlayerBotOptions options);

}  // namespace game
