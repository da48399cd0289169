// battle/player/data/game_prefs.h: the preferences store over the process's preferences file, shared by the
// player's records, which read and write their keys directly rather than through SaveDataStore.
#pragma once

#include "core/data/prefs_store.h"

namespace game {

// One store for the process; tests hand the records a store over a temp file instead.
[[nodiscard]] IPrefsStore& GamePrefs();

}  // namespace game
