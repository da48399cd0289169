// engine/render/material.h: materials (a shader name, named properties, blend and depth state) and the
// built-in materials by name.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/texture.h"

namespace engine {

using Color = glm::vec4;  // linear RGBA, 0..1

// Built-in shader names; back ends may add more (GlRenderBackend::AddShader).
namespace Shaders {
inline constexpr const char* kUnlit = "Unlit";     // _Color * _MainTex
inline constexpr const char* kLit = "Lit";         // ambient plus one directional light, _Color * _MainTex
inline constexpr const char* kUi = "UI";           // 2D: vertex colour * _Color * _MainTex
inline constexpr const char* kUiGrey = "UI/Grey";  // 2D, then turned to greyscale
// 3D, unlit _Color * _MainTex with no lighting and no dissolve: silhouettes into single-channel targets.
inline constexpr const char* kSilhouette = "Silhouette";
// 3D, multiplies what is under it by 1 - _ShadowStrength * _ShadowTex.r, seen through the item's projector.
inline constexpr const char* kProjectorMultiply = "Projector/Multiply";
// Particles and lines: unlit _Color * _MainTex * the item's tint, both faces.
inline constexpr const char* kParticle = "Particle";

// Lets content name a built-in shader by its own name ("ProjectorShadow/ShadowCaster" -> "Silhouette").
// A later alias for the same name replaces the earlier one.
void AddAlias(std::string alias, std::string builtIn);
// The shader a name stands for: the target of its alias, else the name itself.
[[nodiscard]] std::string Resolve(std::string_view name);
}  // namespace Shaders

// Lit and Unlit read "_Color" (alpha below 1 blends, see Material::EffectiveBlend), "_Threshold" (dissolve:
// fragments whose noise is below it are cut; 0 solid ... 1 gone) and "_CAlbedoC" (albedo factor, 1 when
// unset).

// Multiply darkens what is drawn already (projected shadows).
enum class BlendMode { Opaque, AlphaBlend, Additive, Multiply };
enum class CullMode { Back, Front, Off };

// Draw order buckets: lower first. Transparent ones draw back to front.
namespace RenderQueue {
inline constexpr int kBackground = 1000;
inline constexpr int kGeometry = 2000;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
}  // namespace RenderQueue

class Material {
public:
    struct Property {
        enum class Kind { Float, Color, Texture };
        std::string name;
        Kind kind = Kind::Float;
        float value = 0.0f;
        Color color{1.0f};
        std::shared_ptr<Texture> texture{};
    };

    explicit Material(std::string shader = Shaders::kLit, std::string name = "");
    Material(const Material&) = default;  // a copy shares textures and owns its own properties

    [[nodiscard]] const std::string& Shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }
    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Setting a property of another kind under the same name replaces it.
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, const Color& color);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    // The value, or fallback when the property is missing or of another kind.
    [[nodiscard]] float GetFloat(std::string_view name, float fallback = 0.0f) const;
    [[nodiscard]] Color GetColor(std::string_view name, const Color& fallback = Color(1.0f)) const;
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    [[nodiscard]] bool HasProperty(std::string_view name) const { return FindProperty(name) != nullptr; }
    [[nodiscard]] const std::vector<Property>& Properties() const { return properties_; }

    // Shortcuts for "_Color" (white when unset) and "_MainTex".
    [[nodiscard]] Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& color) { SetColor("_Color", color); }
    [[nodiscard]] std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    int renderQueue = RenderQueue::kGeometry;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthTest = true;
    bool depthWrite = true;

    // Alpha blending, drawn after the opaque queue, no depth writes.
    void MakeTransparent();
    [[nodiscard]] bool IsTransparent() const { return blend != BlendMode::Opaque; }
    // How it draws: an opaque material whose "_Color" alpha is below 1 blends (fading cover), after the
    // opaque queue and without depth writes, as if it were transparent.
    [[nodiscard]] BlendMode EffectiveBlend() const;
    [[nodiscard]] int EffectiveQueue() const;
    [[nodiscard]] bool EffectiveDepthWrite() const;

    // Tags a replacement shader matches on ("RenderType"). Unset "RenderType" reads "Opaque" for opaque
    // and "Transparent" for blended materials; other unset tags read "".
    void SetTag(std::string_view key, std::string value);
    [[nodiscard]] std::string Tag(std::string_view key) const;

private:
    [[nodiscard]] const Property* FindProperty(std::string_view name) const;
    Property& Upsert(std::string_view name, Property::Kind kind);
    std::string shader_;
    std::string name_;
    std::vector<Property> properties_;  // few per material; a vector beats a map here
    std::vector<std::pair<std::string, std::string>> tags_;
};

// Built-in material resources, shared by everyone who asks. Change a copy, not the shared one.
namespace Materials {
// "Default/Lit", "Default/Unlit", "UI/Default" and the grey UI material "Gray/gray_image_001m";
// nullptr (with a warning) for other names.
[[nodiscard]] std::shared_ptr<Material> Find(std::string_view name);
[[nodiscard]] std::shared_ptr<Material> DefaultLit();
[[nodiscard]] std::shared_ptr<Material> DefaultUi();
[[nodiscard]] std::shared_ptr<Material> GreyUi();
// Shared effect materials (Particle shader, both faces, no depth writes, transparent queue): particles
// with a soft round dot, lines and trails plain. Additive for Additive, alpha blending for anything else.
[[nodiscard]] std::shared_ptr<Material> ParticleMaterial(BlendMode blend);
[[nodiscard]] std::shared_ptr<Material> LineMaterial(BlendMode blend);
// A new lit (or other shader) material with "_Color" set.
[[nodiscard]] std::shared_ptr<Material> MakeColored(const Color& color, std::string shader = Shaders::kLit);
}  // namespace Materials

}  // namespace engine
