// core/data/localized_text_table.h: which text ids each LocalizedTexts entry takes, in declaration order.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace game {

struct LocalizedTextBinding {
    LocalizedTextBinding(std::string* t, int id) : text(t), ids{id} {}
    LocalizedTextBinding(std::vector<std::string>* l, std::initializer_list<int> i) : list(l), ids(i) {}
    std::string* text = nullptr;               // a single string entry, or
    std::vector<std::string>* list = nullptr;  // an array entry, one text per id
    std::vector<int> ids;
};

// All 190 entries.
[[nodiscard]] const std::vector<LocalizedTextBinding>& LocalizedTextBindings();

}  // namespace game
