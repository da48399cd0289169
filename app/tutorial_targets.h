// app/tutorial_targets.h: tells the tutorial overlay where the widgets of the other panels are (the level
// map's start button, the main menu's tabs, the talent panel's upgrade button) and what a tap on each does.
#pragma once

namespace game {

// Installs the lookup; the overlay asks it each time a lesson starts, so panels loaded later are found.
void InstallTutorialTargets();

}  // namespace game
