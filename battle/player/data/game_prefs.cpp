#include "battle/player/data/game_prefs.h"

namespace game {

IPrefsStore& GamePrefs() {
    static PrefsStore store;  // over engine::Preferences(), which outlives every caller
    return store;
}

}  // namespace game
