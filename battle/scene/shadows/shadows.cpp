#include "battle/scene/shadows/shadows.h"

#include "engine/render/material.h"

namespace game {

void RegisterShadowComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("ProjectorShadowRenderer") == nullptr) {
        registry.Register<ProjectorShadowRenderer>("ProjectorShadowRenderer");
    }
    if (registry.Find("ShadowCaster") == nullptr) registry.Register<ShadowCaster>("ShadowCaster");
    // Draws whatever carries a "RenderType" (every material has one) as white in the red channel.
    engine::Shaders::AddAlias(kShadowCasterShader, engine::Shaders::kSilhouette);
}

}  // namespace game
