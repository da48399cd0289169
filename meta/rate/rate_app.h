// meta/rate/rate_app.h: the rate prompt's panel ("GradeView.ui_window_gradeview", layer 110): one to five
// stars; four or five open the store link, when there is one.
#pragma once

#include <array>

#include "core/framework/mediator.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_view.h"
#include "core/ui/panel_view_host.h"
#include "engine/ui/image.h"
#include "meta/rate/rate_app_service.h"

namespace game {

// Widget handles of the rate panel, without behaviour of its own. RateAppMediator reads them
// through Host and tests that for null before using them.
class RateAppViewHost final : public engine::ComponentBase<RateAppViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "RateAppViewHost"; }
    // Sizes both arrays and bounds the loops and the clamp, so a button and an image with the same
    // index belong to one star.
    static constexpr int kStars = 5;
    engine::Handle<engine::Button> submitButton;
    engine::Handle<engine::Button> notNowButton;
    engine::Handle<engine::Text> headline;
    engine::Handle<engine::Text> body;
    engine::Handle<engine::Text> submitText;
    engine::Handle<engine::Text> notNowText;
    std::array<engine::Handle<engine::Button>, kStars> starButtons;
    std::array<engine::Handle<engine::UiImage>, kStars> starImages;
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

// Holds the prompt's state: OnStar changes the choice, Submit acts on it, NotNow leaves it alone.
class RateAppMediator final : public Mediator {
public:
    static constexpr const char* kName = "RateAppMediator";
    explicit RateAppMediator(IPanelView* view) : Mediator(kName, view) {}
    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;
    void OnStar(int index);
    void Submit();
    void NotNow();
    [[nodiscard]] int StarIndex() const { return star_; }
    [[nodiscard]] bool IsOpen() const { return open_; }

private:
    [[nodiscard]] RateAppViewHost* Host() const;
    void Close();
    // Zero-based and kept within 0 to kStars - 1 by OnStar. It survives closing, so a reopened
    // prompt with the same mediator shows the last choice.
    int star_ = 4;  // five stars until the player picks
    // Set by the RateAppInit notification and cleared by Close, whichever button was pressed.
    bool open_ = false;
};

class RateAppView final : public BasicPanelView<RateAppViewHost, RateAppMediator> {
public:
    // Key shared by the panel's registration and by the call that hides it.
    static constexpr const char* kTypeName = "RateAppView";
    explicit RateAppView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

void InstallRatePanel();

}  // namespace game
