/*
 * Fills a hitbox's flags and body part from scene properties and registers the component type by
 * name. The owner and missile pointers are not read here.
 */
#include "battle/enemies/enemy_hitbox.h"

#include <nlohmann/json.hpp>

namespace game {

void EnemyHitbox::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    // An absent key changes nothing and gives no warning; a value of the wrong type warns and
    // leaves the flag alone.
    auto flag = [&](const char* key, bool& out) {
        const auto it = props.find(key);
        if (it == props.end()) return;
        if (it->is_boolean()) {
            out = it->get<bool>();
        } else {
            ctx.Warn(std::string("EnemyHitbox '") + key + "' is not a bool; keeping false");
        }
    };
    flag("head", isHead);
    flag("shield", isShield);
    flag("missile", isMissile);
    if (const auto it = props.find("part"); it != props.end()) {
        // The bounds match BodyPartKind, from None at -1 to Lower at 4.
        if (it->is_number_integer() && it->get<int>() >= -1 && it->get<int>() <= 4) {
            part = static_cast<BodyPartKind>(it->get<int>());
        } else {
            ctx.Warn("EnemyHitbox 'part' is not -1..4; keeping None");
        }
    }
}

void RegisterEnemyHitboxComponent() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    // The lookup makes a second call do nothing.
    if (registry.Find("EnemyHitbox") != nullptr) return;
    registry.Register<EnemyHitbox>("EnemyHitbox");
}

}  // namespace game
