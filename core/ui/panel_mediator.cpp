/*
 * Registers one handler for each name in heard_; each arrival raises the count and overwrites the
 * last name heard.
 */
#include "core/ui/panel_mediator.h"

namespace game {

std::vector<std::string> PanelMediator::ListNotificationInterests() {
    std::vector<std::string> names;
    names.reserve(heard_.size());
    for (const std::string& name : heard_) {
        names.push_back(RegistEvent(name, [this](INotification& n) {
            ++heardCount_;
            lastHeard_ = n.Name();
        }));
    }
    return names;
}

}  // namespace game
