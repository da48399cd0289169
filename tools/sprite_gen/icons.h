// tools/sprite_gen/icons.h: the pictures of the sprite set "ResSpOfGameObj", one recipe per sprite.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tools/sprite_gen/canvas.h"

namespace sprite_gen {

struct Icon {
    std::string name{};
    int width = 128;
    int height = 128;
    std::array<int, 4> border{0, 0, 0, 0};  // nine-slice: left, bottom, right, top
    std::function<void(Canvas&)> draw{};    // draws into the current cell, (0, 0) at its top-left
};

// Every sprite of the set, in atlas order.
[[nodiscard]] std::vector<Icon> AllIcons();

// The chapter map backgrounds, textures of their own ("Chapter_1" ...).
struct Backdrop {
    std::string name{};
    std::function<void(Canvas&)> draw{};
};
[[nodiscard]] std::vector<Backdrop> AllBackdrops();

}  // namespace sprite_gen
