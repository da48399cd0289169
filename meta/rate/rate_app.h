// meta/rate/rate_app.h: the rate prompt. The service remembers whether the player rated ("IsDoneAppraise")
// and says when the prompt is due (reached level exactly 6, 16 or 36, not yet rated); the panel
// ("GradeView.ui_window_gradeview", layer 110) takes one to five stars, and four or five open the store
// link, when there is one.
#pragma once

#include <array>

#include "core/data/save_data_store.h"
#include "core/framework/mediator.h"
#include "core/framework/singleton.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_view.h"
#include "core/ui/panel_view_host.h"
#include "engine/ui/image.h"

namespace game {

namespace save_keys {
inline constexpr SavedValue<int> kRated{"IsDoneAppraise", 0};  // 1 once the player submitted a rating
}

class RateAppService : public Singleton<RateAppService> {
public:
    void Load(const SaveDataStore& store = SaveDataStore::Instance());
    void Save(SaveDataStore& store = SaveDataStore::Instance()) const;
    void SetRated() { rated_ = 1; }
    [[nodiscard]] bool HasRated() const { return rated_ == 1; }
    [[nodiscard]] bool ShouldPrompt() const;

private:
    friend class Singleton<RateAppService>;
    RateAppService() = default;
    int rated_ = 0;
};

class RateAppViewHost final : public engine::ComponentBase<RateAppViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "RateAppViewHost"; }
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
    int star_ = 4;  // five stars until the player picks
    bool open_ = false;
};

class RateAppView final : public BasicPanelView<RateAppViewHost, RateAppMediator> {
public:
    static constexpr const char* kTypeName = "RateAppView";
    explicit RateAppView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

void InstallRatePanel();

}  // namespace game
