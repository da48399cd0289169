/*
 * Polls the give-up point from a per-frame hook and taps it, with a frame countdown spacing the
 * taps.
 */
#include "battle/player/bot/bot_skill_taps.h"

#include "engine/input/input.h"
#include "engine/runtime/runtime.h"

namespace game {

bool BotSkillTaps::Tick(engine::Input& input) {
    if (waitFrames_ > 0) {
        --waitFrames_;
        return false;
    }
    const std::optional<glm::vec2> at = giveUp_ ? giveUp_() : std::nullopt;
    if (!at) return false;
    input.InjectTap(*at, kPointerId);
    // After a tap on frame 0, frames 1 to 20 only count down, so the next tap can land on frame
    // 21.
    waitFrames_ = kFramesBetweenTaps;
    ++taps_;
    return true;
}

std::shared_ptr<void> InstallBotSkillTaps(engine::Runtime& runtime, BotGiveUpPoint giveUp) {
    auto taps = std::make_shared<BotSkillTaps>(std::move(giveUp));
    return runtime.AddHook(engine::FramePhase::LateUpdate,
                           [taps, &runtime] { taps->Tick(runtime.GetInput()); });
}

}  // namespace game
