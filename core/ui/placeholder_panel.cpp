/*
 * Builds a panel from one table row instead of dedicated classes. The view turns the row into its
 * configuration and keeps the opening notification, then hands that list to the mediator, which
 * counts arrivals.
 */
#include "core/ui/placeholder_panel.h"

#include <nlohmann/json.hpp>

#include "core/ui/panel_registry.h"

namespace game {

void PlaceholderViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    // The registry made this host for the template's "type"; that name is what the host is.
    if (const auto it = props.find("type"); it != props.end() && it->is_string())
        typeName_ = it->get<std::string>();
}

std::vector<std::string> PlaceholderMediator::ListNotificationInterests() {
    std::vector<std::string> names;
    names.reserve(heard_.size());
    for (const std::string& name : heard_) {
        // The handler captures this, so it must not run once the mediator is gone.
        names.push_back(RegistEvent(name, [this](INotification& n) {
            ++heardCount_;
            lastHeard_ = n.Name();
        }));
    }
    return names;
}

PlaceholderView::PlaceholderView(const PanelRow& row) : BasicPanelView(PanelConfigOf(row)) {
    if (!row.opens.empty()) heard_.emplace_back(row.opens);
}

// The list is empty for a row without an opening notification.
std::shared_ptr<PlaceholderMediator> PlaceholderView::MakeMediator() {
    return std::make_shared<PlaceholderMediator>(Config().mediatorName, this, heard_);
}

}  // namespace game
