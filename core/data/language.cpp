/*
 * Keeps only a pointer to the text rows; GetText bounds-checks the id, then lets the subclass's
 * Column pick the translation.
 */
#include "core/data/language.h"

#include "core/data/config_loader.h"

namespace game {

Language::Language() : rows_(&ConfigLoader::Instance().LocalizedTextRows()) {}

std::string Language::GetText(int id) const {
    if (id < 1 || id > static_cast<int>(rows_->size())) return {};
    return Column((*rows_)[static_cast<std::size_t>(id - 1)]);
}

}  // namespace game
