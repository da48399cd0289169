// ads/promote_mediator.h: the promotion pop-ups' mediators. On PromoteInit the reward of the promotion table
// is kept and its tip shown; the promote button opens the current link (when there is one), pays the coin
// reward with flying gold whether or not a link opened, and hides the panel.
#pragma once

#include <string>
#include <vector>

#include "ads/cross_promote_service.h"
#include "core/framework/mediator.h"
#include "core/ui/panel_view.h"

namespace game {

class PromoteViewHost;

class PromoteMediator : public Mediator {
public:
    std::vector<std::string> ListNotificationInterests() override;
    // Title and button label from the language table; the promote button bound with the click sound.
    void OnRegister() override;

    void Init();
    void ClickPromote();
    [[nodiscard]] const CrossPromoteRewardData& Reward() const { return reward_; }

protected:
    PromoteMediator(std::string name, IPanelView* view, bool web, const char* viewType)
        : Mediator(std::move(name), view), web_(web), viewType_(viewType) {}

private:
    [[nodiscard]] PromoteViewHost* Host() const;

    bool web_;
    const char* viewType_;
    CrossPromoteRewardData reward_;
};

class PromoteAppMediator final : public PromoteMediator {
public:
    explicit PromoteAppMediator(IPanelView* view)
        : PromoteMediator("PromoteAppMediator", view, false, "PromoteAppView") {}
};

class PromoteWebGameMediator final : public PromoteMediator {
public:
    explicit PromoteWebGameMediator(IPanelView* view)
        : PromoteMediator("PromoteWebGameMediator", view, true, "PromoteWebGameView") {}
};

}  // namespace game
