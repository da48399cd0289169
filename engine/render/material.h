// engine/render/material.h: materials (a shader name, named properties, blend and depth state) and the
// built-in materials by name.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
}  // namespace Shaders

enum class BlendMode { Opaque, AlphaBlend, Additive };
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

private:
    [[nodiscard]] const Property* FindProperty(std::string_view name) const;
    Property& Upsert(std::string_view name, Property::Kind kind);
    std::string shader_;
    std::string name_;
    std::vector<Property> properties_;  // few per material; a vector beats a map here
};

// Built-in material resources, shared by everyone who asks. Change a copy, not the shared one.
namespace Materials {
// "Default/Lit", "Default/Unlit", "UI/Default" and the grey UI material "Gray/gray_image_001m";
// nullptr (with a warning) for other names.
[[nodiscard]] std::shared_ptr<Material> Find(std::string_view name);
[[nodiscard]] std::shared_ptr<Material> DefaultLit();
[[nodiscard]] std::shared_ptr<Material> DefaultUi();
[[nodiscard]] std::shared_ptr<Material> GreyUi();
// A new lit (or other shader) material with "_Color" set.
[[nodiscard]] std::shared_ptr<Material> MakeColored(const Color& color, std::string shader = Shaders::kLit);
}  // namespace Materials

}  // namespace engine
