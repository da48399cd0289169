// tools/sound_gen/recipes.h: every sound the game asks for, by its clip name, with the recipe that makes it.
#pragma once

#include <span>

#include "tools/sound_gen/synth.h"

namespace sound_gen {

enum class Container { Mp3, Wav };
enum class Kind { Effect, Loop, Music };  // loops and music get seamless ends; music a lower bit rate

struct Recipe {
    const char* name;  // the clip name; the file is content/Sound/<name>.<mp3|wav>
    Container container;
    Kind kind;
    Buffer (*make)(Noise& noise);
};

[[nodiscard]] std::span<const Recipe> AllRecipes();

}  // namespace sound_gen
