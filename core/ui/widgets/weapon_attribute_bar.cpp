/*
 * Binds one stat row to its child components and fills them in. ReadProperties resolves the four
 * child paths into handles, and Show then writes through them.
 */
#include "core/ui/widgets/weapon_attribute_bar.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

namespace {

template <class T>
void ReadPath(const nlohmann::json& props, const char* key, engine::Handle<T>& out,
              const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_string()) {
        ctx.Warn(std::string("'") + key + "' is not a child path; left empty");
        return;
    }
    // Reached only for a string; a missing key leaves the handle untouched and gives no warning.
    out = ctx.ResolveComponent<T>(it->get<std::string>());
}

}  // namespace

float WeaponAttributeBar::FillOf(float shownValue, float maximum) {
    // The finite test has to come first, since clamp hands a NaN back unchanged. 30 of 120 gives
    // 0.25, and 150 of 120 is held at 1.
    if (!std::isfinite(shownValue) || !std::isfinite(maximum) || maximum == 0.0f) return 0.0f;
    return std::clamp(shownValue / maximum, 0.0f, 1.0f);
}

void WeaponAttributeBar::Show(const std::shared_ptr<engine::Sprite>& sprite, const std::string& name,
                              float shownValue, float maximum) {
    // Each handle is tested on its own, so a row that lacks one part still shows the others.
    if (engine::UiImage* i = icon.Get()) i->SetSprite(sprite);
    if (engine::Text* t = label.Get()) t->SetText(name);
    if (engine::Text* t = value.Get()) t->SetText(fmt::format("{}", shownValue));
    if (engine::UiImage* f = fill.Get()) f->SetFillAmount(FillOf(shownValue, maximum));
}

void WeaponAttributeBar::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    ReadPath(props, "icon", icon, ctx);
    ReadPath(props, "label", label, ctx);
    ReadPath(props, "value", value, ctx);
    ReadPath(props, "fill", fill, ctx);
}

void WeaponAttributeBar::RemapReferences(const engine::CloneMap& map) {
    // A handle added to the class needs a line here as well as in ReadProperties, or it is not
    // remapped with the rest.
    map.Remap(icon);
    map.Remap(label);
    map.Remap(value);
    map.Remap(fill);
}

void RegisterWeaponAttributeBar() {
    engine::ComponentRegistry::Instance().Register<WeaponAttributeBar>("WeaponAttributeBar");
}

}  // namespace game
