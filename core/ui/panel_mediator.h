// core/ui/panel_mediator.h: the mediator of a panel whose screen is still a titled placeholder: it hears the
// panel's opening notifications and keeps count, so the panel's wiring can be checked end to end.
#pragma once

#include <string>
#include <vector>

#include "core/framework/mediator.h"
#include "core/ui/panel_view.h"

namespace game {

class PanelMediator : public Mediator {
public:
    PanelMediator(std::string name, IPanelView* view, std::vector<std::string> heard)
        : Mediator(std::move(name), view), heard_(std::move(heard)) {}

    std::vector<std::string> ListNotificationInterests() override;

    // How many of its notifications arrived, and the name of the last one ("" before any).
    [[nodiscard]] int HeardCount() const { return heardCount_; }
    [[nodiscard]] const std::string& LastHeard() const { return lastHeard_; }

private:
    std::vector<std::string> heard_;
    int heardCount_ = 0;
    std::string lastHeard_;
};

}  // namespace game
