// meta/debug/debug_panel_view.h: the developer panel ("GMView.ui_window_GMView", UI layer 130), reached from
// the main menu's developer button in test mode. Each row's button applies its field (level, gold, diamonds,
// stamina and four tuning overrides) and hides the panel; a field that is not a number, or a negative
// amount, is refused with a toast and changes nothing. The panel binds its own close button.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/framework/mediator.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_view.h"
#include "core/ui/panel_view_host.h"
#include "engine/ui/input_field.h"

namespace game {

enum class DebugField { Level = 0, Gold, Diamonds, Stamina, Focal, Vibration, GunInterval, Speed };
inline constexpr int kDebugFieldCount = 8;

class DebugPanelViewHost final : public engine::ComponentBase<DebugPanelViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "DebugPanelViewHost"; }

    engine::Handle<engine::Button> close;                                  // "close"
    engine::Handle<engine::Button> soundButton;                            // "soundButton"
    engine::Handle<engine::Text> soundText;                                // "soundText"
    std::array<engine::Handle<engine::Button>, kDebugFieldCount> buttons;  // "buttons", in DebugField order
    std::array<engine::Handle<engine::InputField>, kDebugFieldCount> fields;  // "fields"

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

class DebugPanelMediator final : public Mediator {
public:
    static constexpr const char* kName = "DebugPanelMediator";
    explicit DebugPanelMediator(IPanelView* view) : Mediator(kName, view) {}
    void OnRegister() override;

    // Applies a field's text; an empty text only closes. False when the text was refused.
    bool Apply(DebugField field, std::string_view text);
    void ToggleSound();

    // Whole numbers and finite decimals only, with nothing after them; std::nullopt otherwise.
    [[nodiscard]] static std::optional<long long> ParseInt(std::string_view text);
    [[nodiscard]] static std::optional<float> ParseFloat(std::string_view text);

private:
    [[nodiscard]] DebugPanelViewHost* Host() const;
    static void Refuse(std::string_view text);
};

class DebugPanelView final : public BasicPanelView<DebugPanelViewHost, DebugPanelMediator> {
public:
    static constexpr const char* kTypeName = "DebugPanelView";
    explicit DebugPanelView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

void RegisterDebugPanelViewHost();
// Points the developer panel's row of the panel table at these classes (before the panels register).
void InstallDebugPanel();

}  // namespace game
