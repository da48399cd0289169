/*
 * Builds the shared particle and line materials on first use and hands the same objects to every
 * caller, so a change to one shows wherever it is used. Blend modes other than Additive get the
 * alpha version.
 */
#include <array>
#include <cmath>

#include "engine/render/material.h"

namespace engine::Materials {
namespace {

// A soft round dot, so particle quads read as puffs and sparks rather than squares.
std::shared_ptr<Texture> SoftDot() {
    static const std::shared_ptr<Texture> dot = [] {
        constexpr int kSize = 32;
        // RGB is white even where alpha is 0, so filtering does not pull dark fringes into the
        // edge.
        Image image = Image::Filled(kSize, kSize, {255, 255, 255, 0});
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Samples at pixel centres, mapped to -1..1: x = 0 gives -0.96875 and x = 16 gives
                // 0.03125.
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
                // Alpha falls linearly to 0 at radius 1; the max handles the corners, where the
                // distance exceeds 1.
                const float fall = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
                image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(fall * 255.0f))});
            }
        }
        return Texture::FromImage(image, "ParticleDot");
    }();
    return dot;
}

std::shared_ptr<Material> MakeEffect(const char* name, BlendMode blend, bool dot) {
    auto m = std::make_shared<Material>(Shaders::kParticle, name);
    m->SetMainColor(Color(1.0f));
    if (dot) m->SetMainTexture(SoftDot());
    m->blend = blend;
    // Overlapping see-through quads must not hide one another through the depth buffer.
    m->depthWrite = false;
    m->cull = CullMode::Off;
    m->renderQueue = RenderQueue::kTransparent;
    return m;
}

}  // namespace

std::shared_ptr<Material> ParticleMaterial(BlendMode blend) {
    static const std::shared_ptr<Material> additive =
        MakeEffect("Particles/Additive", BlendMode::Additive, true);
    static const std::shared_ptr<Material> alpha = MakeEffect("Particles/Alpha", BlendMode::AlphaBlend, true);
    return blend == BlendMode::Additive ? additive : alpha;
}

std::shared_ptr<Material> LineMaterial(BlendMode blend) {
    static const std::shared_ptr<Material> additive =
        MakeEffect("Lines/Additive", BlendMode::Additive, false);
    static const std::shared_ptr<Material> alpha = MakeEffect("Lines/Alpha", BlendMode::AlphaBlend, false);
    return blend == BlendMode::Additive ? additive : alpha;
}

}  // namespace engine::Materials
