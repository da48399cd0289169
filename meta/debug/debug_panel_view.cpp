/*
 * Lets a tester type values into a panel and apply them to the running game. The host component
 * holds the panel's buttons and input fields, read from the template and remapped on cloning; the
 * mediator finds the host through its view and wires the clicks. A click passes its field's text
 * to Apply, which parses it, checks it and hands it to the matching service or tuning value. The
 * index of a button, the index of its input field and the DebugField value are the same number, so
 * the three orders must agree.
 */
#include "meta/debug/debug_panel_view.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/data/config_loader.h"
#include "core/data/debug_tuning_service.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/data/wallet_service.h"
#include "core/framework/facade.h"
#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_registry.h"
#include "core/ui/panel_service.h"
#include "core/ui/ui_extensions.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "meta/stamina/stamina_service.h"

namespace game {

namespace {

template <class T, std::size_t N>
void ReadRefs(const nlohmann::json& props, const char* key, std::array<engine::Handle<T>, N>& out,
              const engine::ReadContext& ctx) {
    // Slots keep their position: an entry that is not a string leaves its handle as it was, a
    // short list leaves the tail untouched and surplus entries are ignored. A later button
    // therefore never slides into an earlier slot.
    const auto it = props.find(key);
    if (it == props.end() || !it->is_array()) return;
    for (std::size_t i = 0; i < N && i < it->size(); ++i)
        if ((*it)[i].is_string()) out[i] = ctx.ResolveComponent<T>((*it)[i].get<std::string>());
}

// Returns a view into the caller's text, valid no longer than that text. Spaces and tabs go; a
// line break stays and makes the parsers refuse the value.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The sound button's text shows what a tap would do: "关" (off) while sound is on, "开" (on) while off.
const char* SoundLabel() {
    return GlobalState::IsSoundOn ? "关" : "开";
}

}  // namespace

void DebugPanelViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    ReadRef(props, "close", close, ctx);
    ReadRef(props, "soundButton", soundButton, ctx);
    ReadRef(props, "soundText", soundText, ctx);
    ReadRefs(props, "buttons", buttons, ctx);
    ReadRefs(props, "fields", fields, ctx);
}

// Each reference read in ReadProperties needs its line here as well, or a cloned panel would keep
// pointing at the objects it was copied from.
void DebugPanelViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(close);
    map.Remap(soundButton);
    map.Remap(soundText);
    for (int i = 0; i < kDebugFieldCount; ++i) {
        map.Remap(buttons[i]);
        map.Remap(fields[i]);
    }
}

void RegisterDebugPanelViewHost() {
    engine::ComponentRegistry::Instance().Register<DebugPanelViewHost>("DebugPanelViewHost");
}

void InstallDebugPanel() {
    SetPanelClasses(DebugPanelView::kTypeName, &MakePanel<DebugPanelView>, &RegisterDebugPanelViewHost);
}

std::optional<long long> DebugPanelMediator::ParseInt(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "12a" and "12.5" are refused, not cut to 12. from_chars
    // takes no leading plus either, and a number too large for long long comes back as an error.
    if (ec != std::errc() || at != end) return std::nullopt;
    return value;
}

std::optional<float> DebugPanelMediator::ParseFloat(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    // from_chars reads "inf" and "nan" as valid floats, hence the extra check for a finite value.
    if (ec != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Null when there is no view, no root or no host on it, so callers check before use.
DebugPanelViewHost* DebugPanelMediator::Host() const {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    engine::GameObject* root = view != nullptr ? view->Root() : nullptr;
    return root != nullptr ? root->GetComponent<DebugPanelViewHost>() : nullptr;
}

void DebugPanelMediator::OnRegister() {
    DebugPanelViewHost* host = Host();
    if (host == nullptr) return;
    if (engine::Button* b = host->close.Get())
        b->onClick.AddListener([] { PanelService::Instance().HidePanel(DebugPanelView::kTypeName); });
    if (engine::Button* b = host->soundButton.Get()) b->onClick.AddListener([this] { ToggleSound(); });
    if (engine::Text* t = host->soundText.Get()) t->SetText(SoundLabel());
    for (int i = 0; i < kDebugFieldCount; ++i) {
        engine::Button* b = host->buttons[static_cast<std::size_t>(i)].Get();
        if (b == nullptr) continue;
        // i is captured by value, as the loop variable is gone by the time of a click. The host is
        // looked up again then, and a missing input field counts as empty text, which changes
        // nothing and closes the panel.
        b->onClick.AddListener([this, i] {
            DebugPanelViewHost* h = Host();
            engine::InputField* field = h != nullptr ? h->fields[static_cast<std::size_t>(i)].Get() : nullptr;
            Apply(static_cast<DebugField>(i), field != nullptr ? field->GetText() : std::string());
        });
    }
}

void DebugPanelMediator::Refuse(std::string_view text) {
    engine::Log::Warn("debug panel: '{}' is not an accepted value; nothing changed", text);
    Facade::Instance().SendNotification(
        UiNotification::ToastShow,
        BodyArray{BodyValue("Not a valid number: " + std::string(text)), BodyValue(2.0)});
}

// Blank text is accepted without a change. The result is false for a refused value alone, and the
// panel is hidden in either case.
bool DebugPanelMediator::Apply(DebugField field, std::string_view text) {
    bool accepted = true;
    if (!Trim(text).empty()) {
        const bool decimal = field == DebugField::GunInterval;
        // One parser runs per field and the other optional stays empty; the fallback zeros below
        // are never applied, because a failed parse is refused first.
        const std::optional<long long> parsedInt = decimal ? std::nullopt : ParseInt(text);
        const std::optional<float> parsedFloat = decimal ? ParseFloat(text) : std::nullopt;
        const bool parsed = decimal ? parsedFloat.has_value() : parsedInt.has_value();
        const long long whole = parsedInt.value_or(0);
        const float f = parsedFloat.value_or(0.0f);
        // These three are added to a balance, so a negative number is refused. The other
        // whole-number fields let it through, with the level then raised to at least 1.
        const bool amount =
            field == DebugField::Gold || field == DebugField::Diamonds || field == DebugField::Stamina;
        if (!parsed || (amount && whole < 0)) {
            Refuse(text);
            accepted = false;
        } else {
            DebugTuningService& tuning = DebugTuningService::Instance();
            const auto asInt = [whole] {
                // Narrows without wrapping: 3000000000 becomes 2147483647.
                return static_cast<int>(std::clamp<long long>(whole, -2147483647LL, 2147483647LL));
            };
            switch (field) {
                case DebugField::Level: {
                    const int rows = static_cast<int>(ConfigLoader::Instance().LevelRows().size());
                    // The inner max keeps the upper bound at 1 or more when no level rows are
                    // loaded, since std::clamp is undefined if the bounds cross. With 40 rows, 99
                    // becomes 40 and 0 becomes 1.
                    const int level = static_cast<int>(std::clamp<long long>(whole, 1, std::max(rows, 1)));
                    LevelProgressService::Instance().SetReachedLevel(level);
                    // Sent after the new level is stored, so a listener that reads it gets the new
                    // value.
                    Facade::Instance().SendNotification(UiNotification::LevelMapInit);
                    break;
                }
                case DebugField::Gold:
                    WalletService::Instance().AddGold(static_cast<double>(whole));
                    break;
                case DebugField::Diamonds:
                    WalletService::Instance().AddDiamonds(static_cast<double>(whole));
                    break;
                case DebugField::Stamina:
                    StaminaService::Instance().AddStamina(static_cast<double>(whole));
                    break;
                case DebugField::Focal:
                    tuning.Focal = asInt();
                    break;
                case DebugField::Vibration:
                    tuning.VibrationStrength = asInt();
                    break;
                case DebugField::GunInterval:
                    tuning.GunInterval = f;
                    break;
                case DebugField::Speed:
                    tuning.Speed = asInt();
                    break;
            }
        }
    }
    PanelService::Instance().HidePanel(DebugPanelView::kTypeName);
    return accepted;
}

void DebugPanelMediator::ToggleSound() {
    // Flipped before the label is set, because SoundLabel reads this flag.
    GlobalState::IsSoundOn = !GlobalState::IsSoundOn;
    if (DebugPanelViewHost* host = Host(); host != nullptr && host->soundText.Get() != nullptr)
        host->soundText.Get()->SetText(SoundLabel());
    PanelService::Instance().HidePanel(DebugPanelView::kTypeName);
}

}  // namespace game
