// core/ui/panel_view_host.h: the component on a panel template's root that holds the template's widgets.
// Every panel's ViewHost derives from it; the title and close button are common to all of them.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"

namespace game {

class PanelViewHost : public engine::Behaviour {
public:
    engine::Handle<engine::Text> title;          // "title": child path of the caption
    engine::Handle<engine::Button> closeButton;  // "closeButton": child path; empty when the panel has none

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // Reads a child path property into a component handle; a missing key leaves it empty.
    template <class T>
    static void ReadRef(const nlohmann::json& props, const char* key, engine::Handle<T>& out,
                        const engine::ReadContext& ctx);
};

}  // namespace game

#include <nlohmann/json.hpp>

namespace game {

template <class T>
void PanelViewHost::ReadRef(const nlohmann::json& props, const char* key, engine::Handle<T>& out,
                            const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_string()) {
        ctx.Warn(std::string("'") + key + "' is not a child path; left empty");
        return;
    }
    out = ctx.ResolveComponent<T>(it->get<std::string>());
}

}  // namespace game
