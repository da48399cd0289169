// app/bot_tutorial_taps.h: where the autoplay bot taps so the menu road goes on past the tutorial of a fresh
// save. A lesson darkens everything but one widget and puts its own button over it (the talent tab, the
// upgrade, the battle tab, the level start, the weapon tab, the second weapon); a player follows it by
// tapping there, and so does the bot.
//   tokens.push_back(game::InstallBotSkillTaps(runtime, [] { return game::TutorialLessonTapPoint(); }));
#pragma once

#include <optional>

#include <glm/vec2.hpp>

namespace game {

// The centre (screen pixels, origin bottom-left) of the lesson button the tutorial overlay shows and would
// answer now; nullopt while no lesson waits for a tap.
[[nodiscard]] std::optional<glm::vec2> TutorialLessonTapPoint();

}  // namespace game
