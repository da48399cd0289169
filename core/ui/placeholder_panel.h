// core/ui/placeholder_panel.h: the one generic panel that stands in for every panel whose screen is still a
// titled placeholder. Its view, mediator and view host take their facts (names, template, layer, anchoring,
// opening notification) from the panel's row in the panel table, so a placeholder panel is one row.
//   auto* settings = PanelService::Instance().Find<PlaceholderView>("SettingsView");
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/framework/mediator.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_view.h"
#include "core/ui/panel_view_host.h"

namespace game {

struct PanelRow;

// The view host of a placeholder template: the common title and close button. One class is registered under
// every placeholder's host name ("SettingsViewHost"); each instance reports the name it was read under.
class PlaceholderViewHost final : public engine::ComponentBase<PlaceholderViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return typeName_.c_str(); }
    // The common references, and the template's component type as this host's type name.
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);

private:
    std::string typeName_ = "PlaceholderViewHost";
};

// Hears the panel's opening notification (when it has one) and keeps count, so the panel's wiring can be
// checked end to end.
class PlaceholderMediator final : public Mediator {
public:
    PlaceholderMediator(std::string name, IPanelView* view, std::vector<std::string> heard)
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

class PlaceholderView final : public BasicPanelView<PlaceholderViewHost, PlaceholderMediator> {
public:
    explicit PlaceholderView(const PanelRow& row);

protected:
    [[nodiscard]] std::shared_ptr<PlaceholderMediator> MakeMediator() override;

private:
    std::vector<std::string> heard_;
};

}  // namespace game
