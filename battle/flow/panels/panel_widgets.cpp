/*
 * Looks a text up through a language object owned for just this call, giving "" without one.
 */
#include "battle/flow/panels/panel_widgets.h"

#include <memory>

#include "core/data/language_service.h"

namespace game::flow_panels {

std::string TextOf(int id) {
    const std::unique_ptr<Language> language = LanguageService::Instance().GetLanguage();
    return language != nullptr ? language->GetText(id) : std::string();
}

}  // namespace game::flow_panels
