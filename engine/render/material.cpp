/*
 * Stores materials as a shader name, a small list of typed properties, tags and draw state, and
 * supplies the shared built-in ones. Setters go through one find-or-add helper, and getters fall
 * back when the name or kind does not match. The Effective methods derive the draw state from the
 * main colour's alpha without changing the stored fields, so fading a material out and back in
 * needs no reset. Shader aliases and built-in materials live in tables created on first use.
 */
#include "engine/render/material.h"

#include <array>

#include "engine/core/log.h"

namespace engine {

Material::Material(std::string shader, std::string name)
    : shader_(std::move(shader)), name_(std::move(name)) {}

// A linear search by exact name. The pointer goes stale as soon as a new property is added, since
// the vector may reallocate.
const Material::Property* Material::FindProperty(std::string_view name) const {
    for (const Property& p : properties_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// Returns the slot to write to, adding it if needed. The reference is only good until the next
// property is added, so setters use it at once.
Material::Property& Material::Upsert(std::string_view name, Property::Kind kind) {
    for (Property& p : properties_) {
        if (p.name == name) {
            if (p.kind != kind) {
                // Resetting the whole slot clears what the old kind held; a texture replaced by a
                // float gives up its reference here.
                p = Property{};
                p.name = std::string(name);
                p.kind = kind;
            }
            return p;
        }
    }
    Property added;
    added.name = std::string(name);
    added.kind = kind;
    properties_.push_back(std::move(added));
    return properties_.back();
}

void Material::SetFloat(std::string_view name, float value) {
    Upsert(name, Property::Kind::Float).value = value;
}
void Material::SetColor(std::string_view name, const Color& color) {
    Upsert(name, Property::Kind::Color).color = color;
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Upsert(name, Property::Kind::Texture).texture = std::move(texture);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const Property* p = FindProperty(name);
    // The kind is checked as well as the name, so asking for a float under a colour's name gives
    // the fallback and not the unused value field.
    return p != nullptr && p->kind == Property::Kind::Float ? p->value : fallback;
}

Color Material::GetColor(std::string_view name, const Color& fallback) const {
    const Property* p = FindProperty(name);
    return p != nullptr && p->kind == Property::Kind::Color ? p->color : fallback;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const Property* p = FindProperty(name);
    return p != nullptr && p->kind == Property::Kind::Texture ? p->texture : nullptr;
}

void Material::MakeTransparent() {
    blend = BlendMode::AlphaBlend;
    depthWrite = false;
    // Only raises the queue: 2000 becomes 3000, while a material already at 4000 stays there.
    if (renderQueue < RenderQueue::kTransparent) renderQueue = RenderQueue::kTransparent;
}

// Only opaque materials are switched; additive and multiply keep their mode at any alpha. An unset
// "_Color" reads as white, so it stays opaque.
BlendMode Material::EffectiveBlend() const {
    if (blend == BlendMode::Opaque && MainColor().a < 1.0f) return BlendMode::AlphaBlend;
    return blend;
}

int Material::EffectiveQueue() const {
    // Uses the same alpha test as EffectiveBlend and EffectiveDepthWrite; change the three
    // together. At alpha 0.5, an opaque material in queue 2000 draws blended in 3000 without depth
    // writes, and at alpha 1 it is back to its stored state.
    if (blend == BlendMode::Opaque && MainColor().a < 1.0f && renderQueue < RenderQueue::kTransparent) {
        return RenderQueue::kTransparent;
    }
    return renderQueue;
}

bool Material::EffectiveDepthWrite() const {
    return blend == BlendMode::Opaque && MainColor().a < 1.0f ? false : depthWrite;
}

void Material::SetTag(std::string_view key, std::string value) {
    for (auto& [k, v] : tags_) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    tags_.emplace_back(std::string(key), std::move(value));
}

std::string Material::Tag(std::string_view key) const {
    for (const auto& [k, v] : tags_) {
        if (k == key) return v;
    }
    // Reached only when no tag was set, so an explicit "RenderType" wins. The default follows the
    // stored blend mode and not the effective one: an opaque material fading at alpha 0.5 still
    // reads "Opaque".
    if (key == "RenderType") return IsTransparent() ? "Transparent" : "Opaque";
    return {};
}

namespace Shaders {
namespace {
// A function-local static is built on first call, so aliases can be added even during static
// initialisation of other units.
std::vector<std::pair<std::string, std::string>>& Aliases() {
    static std::vector<std::pair<std::string, std::string>> aliases;
    return aliases;
}
}  // namespace

void AddAlias(std::string alias, std::string builtIn) {
    for (auto& [a, target] : Aliases()) {
        if (a == alias) {
            target = std::move(builtIn);
            return;
        }
    }
    Aliases().emplace_back(std::move(alias), std::move(builtIn));
}

// Follows one step only. With "A" to "B" and "B" to "Lit", resolving "A" gives "B".
std::string Resolve(std::string_view name) {
    for (const auto& [a, target] : Aliases()) {
        if (a == name) return target;
    }
    return std::string(name);
}
}  // namespace Shaders

namespace Materials {
namespace {

struct BuiltIn {
    const char* name;
    std::shared_ptr<Material> material;
};

std::shared_ptr<Material> Make(const char* shader, const char* name, bool ui) {
    auto m = std::make_shared<Material>(shader, name);
    m->SetMainColor(Color(1.0f));
    // UI materials draw over the scene in call for the overlay queue, ignore depth and show both
    // faces. MakeTransparent raises the queue only to 3000, so the overlay value is set after it.
    if (ui) {
        m->MakeTransparent();
        m->renderQueue = RenderQueue::kOverlay;
        m->depthTest = false;
        m->cull = CullMode::Off;
    }
    return m;
}

// Built once and shared from then on. The Default and Grey getters below pick entries by position,
// so reordering the table means updating their indices.
const std::array<BuiltIn, 4>& BuiltIns() {
    static const std::array<BuiltIn, 4> table = {{
        {"Default/Lit", Make(Shaders::kLit, "Default/Lit", false)},
        {"Default/Unlit", Make(Shaders::kUnlit, "Default/Unlit", false)},
        {"UI/Default", Make(Shaders::kUi, "UI/Default", true)},
        {"Gray/gray_image_001m", Make(Shaders::kUiGrey, "Gray/gray_image_001m", true)},
    }};
    return table;
}

}  // namespace

std::shared_ptr<Material> Find(std::string_view name) {
    for (const BuiltIn& b : BuiltIns()) {
        if (name == b.name) return b.material;
    }
    Log::Warn("render: no built-in material named '{}'", name);
    return nullptr;
}

std::shared_ptr<Material> DefaultLit() {
    return BuiltIns()[0].material;
}
std::shared_ptr<Material> DefaultUi() {
    return BuiltIns()[2].material;
}
std::shared_ptr<Material> GreyUi() {
    return BuiltIns()[3].material;
}

// Makes a new material on every call, so the caller can change it without touching the shared
// built-ins.
std::shared_ptr<Material> MakeColored(const Color& color, std::string shader) {
    auto m = std::make_shared<Material>(std::move(shader));
    m->SetMainColor(color);
    return m;
}

}  // namespace Materials
}  // namespace engine
