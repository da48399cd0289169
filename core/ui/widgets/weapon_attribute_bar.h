// core/ui/widgets/weapon_attribute_bar.h: one stat row of a gun (icon, caption, value text and a fill bar),
// shown by the weapon trial pop-up and the battle result panel.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"

namespace engine {
class Sprite;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class WeaponAttributeBar final : public engine::ComponentBase<WeaponAttributeBar, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "WeaponAttributeBar"; }

    engine::Handle<engine::UiImage> icon;  // "icon": child path
    engine::Handle<engine::Text> label;    // "label"
    engine::Handle<engine::Text> value;    // "value"
    engine::Handle<engine::UiImage> fill;  // "fill": a filled image

    // Icon and caption, the value in its default text form and fill = value / maximum. A maximum of 0 (or a
    // value or maximum that is not finite) fills nothing rather than NaN; the fill stays within 0..1.
    void Show(const std::shared_ptr<engine::Sprite>& sprite, const std::string& name, float shownValue,
              float maximum);
    [[nodiscard]] static float FillOf(float shownValue, float maximum);

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

void RegisterWeaponAttributeBar();

}  // namespace game
