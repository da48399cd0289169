/*
 * Turns sprites and textures into quads and fans for the image graphics, and looks them up by name
 * through one shared resolver. Setters and property reads store state and mark the graphic dirty;
 * geometry is made later, when Graphic::Mesh calls BuildMesh. UiImage::BuildMesh works out the
 * sprite's uv range and the target rectangle, then emits one quad, a nine-slice grid or a partial
 * fill. Radial fills take an angle window from RadialFor and trace its outline with RayExit.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/ui/detail/json_read.h"

namespace engine {

namespace {

// The function-local static is created on first use, so callers in other files do not depend on
// static initialization order. It stays null until SetUiAssetResolver installs something, so each
// use tests it first.
std::shared_ptr<UiAssetResolver>& Resolver() {
    static std::shared_ptr<UiAssetResolver> resolver;
    return resolver;
}

// Angle window [lo, hi] in degrees, measured at the fill's pivot (fraction of the rectangle).
struct RadialSetup {
    glm::vec2 pivot;
    float lo;
    float hi;
};

// Angles are in degrees, counter-clockwise from the positive x axis. For Radial90 with origin 0
// the pivot is the bottom-left corner and the window 0 to 90 spans the whole rectangle. Origins
// outside 0..3 are clamped so they cannot index past the tables.
RadialSetup RadialFor(FillMethod method, int origin) {
    origin = std::clamp(origin, 0, 3);
    switch (method) {
        case FillMethod::Radial90: {
            static const RadialSetup k[4] = {
                {{0, 0}, 0, 90}, {{0, 1}, -90, 0}, {{1, 1}, -180, -90}, {{1, 0}, 90, 180}};
            return k[origin];
        }
        case FillMethod::Radial180: {
            static const RadialSetup k[4] = {
                {{0.5f, 0}, 0, 180}, {{0, 0.5f}, -90, 90}, {{0.5f, 1}, -180, 0}, {{1, 0.5f}, 90, 270}};
            return k[origin];
        }
        // Serves Radial360, as BuildFilled handles the two linear methods before calling this.
        // Each window is a full turn whose two ends point at the origin side: -450 and -90 both
        // point down.
        default: {
            static const RadialSetup k[4] = {{{0.5f, 0.5f}, -450, -90},
                                             {{0.5f, 0.5f}, -360, 0},
                                             {{0.5f, 0.5f}, -270, 90},
                                             {{0.5f, 0.5f}, -180, 180}};
            return k[origin];
        }
    }
}

// Where a ray from p (inside or on the rectangle) at angle leaves it.
glm::vec2 RayExit(const UiRect& r, glm::vec2 p, float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec2 d(std::cos(a), std::sin(a));
    float t = 1e30f;
    // The nearest side the ray heads toward wins. The small threshold drops rounding noise: the
    // cosine of 90 degrees comes out near -4e-8 in float, and for a pivot on the left edge that
    // would give t = 0 and collapse an upward ray onto the pivot.
    if (d.x > 1e-6f) t = std::min(t, (r.max.x - p.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.min.x - p.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.max.y - p.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.min.y - p.y) / d.y);
    if (t > 1e29f) t = 0.0f;
    return p + d * t;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name,
                                            glm::vec4 border) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    // The size is read before texture is moved from on the next step; swapping the two would
    // dereference a null pointer.
    s->rect = {{0.0f, 0.0f}, {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}};
    s->texture = std::move(texture);
    s->border = border;
    return s;
}

void SetUiAssetResolver(std::shared_ptr<UiAssetResolver> resolver) {
    Resolver() = std::move(resolver);
}

std::shared_ptr<Sprite> FindUiSprite(std::string_view name) {
    std::shared_ptr<Sprite> found = Resolver() ? Resolver()->FindSprite(name) : nullptr;
    if (found) return found;
    // Before any sprite source is installed (panels opened while the sprite sets still load) a placeholder
    // is the normal answer, not a fault: those panels resolve their sprites again when the sets arrive.
    if (Resolver()) {
        Log::Warn("ui: no sprite named '{}'; showing the placeholder", name);
    } else {
        Log::Debug("ui: sprite '{}' asked for before any sprite set is loaded; placeholder for now", name);
    }
    // The placeholder keeps the requested name, so the sprite still tells which one was asked for.
    return Sprite::FromTexture(Texture::Placeholder(), std::string(name));
}

std::shared_ptr<Texture> FindUiTexture(std::string_view name) {
    return Resolver() ? Resolver()->FindTexture(name) : nullptr;
}

void UiImage::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    SetVerticesDirty();
}
void UiImage::SetType(ImageType type) {
    type_ = type;
    SetVerticesDirty();
}
void UiImage::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    SetVerticesDirty();
}
void UiImage::SetFillOrigin(int origin) {
    fillOrigin_ = origin;
    SetVerticesDirty();
}
void UiImage::SetFillAmount(float amount) {
    // NaN is caught first because std::clamp would hand it back, and NaN never equals the stored
    // amount, so every call would trigger a rebuild.
    const float clamped = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    SetVerticesDirty();
}
void UiImage::SetFillClockwise(bool clockwise) {
    fillClockwise_ = clockwise;
    SetVerticesDirty();
}
void UiImage::SetPreserveAspect(bool preserve) {
    preserveAspect_ = preserve;
    SetVerticesDirty();
}

void UiImage::SetNativeSize() {
    if (!sprite_) return;
    // Converts texture pixels to canvas units: at 200 pixels per unit the factor is 0.5, and a 64
    // pixel sprite becomes 32 units wide. The lower bound prevents a division by zero.
    const float unitsPerPixel = 100.0f / std::max(sprite_->pixelsPerUnit, 1e-3f);
    RectTransform& rt = Rect();
    rt.SetAnchors(rt.AnchorMin(), rt.AnchorMin());  // a native size has no stretch
    rt.SetSizeDelta(sprite_->Size() * unitsPerPixel);
    SetVerticesDirty();
}

const Texture* UiImage::MainTexture() const {
    return sprite_ ? sprite_->texture.get() : nullptr;
}

// Shrinks one axis to match the sprite's aspect. A square sprite in a 200 by 100 rectangle gets
// fitted.x = 100, and with a centred pivot min.x moves right by 50. Without a usable sprite or
// height the full rectangle is returned, which also avoids dividing by zero.
UiRect UiImage::DrawRect() const {
    UiRect r = Rect().Rect();
    if (!preserveAspect_ || !sprite_ || sprite_->Size().x <= 0.0f || sprite_->Size().y <= 0.0f) return r;
    const float spriteAspect = sprite_->Size().x / sprite_->Size().y;
    const glm::vec2 size = r.Size();
    if (size.y <= 0.0f) return r;
    const glm::vec2 pivot = Rect().Pivot();
    glm::vec2 fitted = size;
    if (size.x / size.y > spriteAspect) {
        fitted.x = size.y * spriteAspect;
    } else {
        fitted.y = size.x / spriteAspect;
    }
    // Keep the pivot where it was, as a shrink toward it.
    r.min += (size - fitted) * pivot;
    r.max = r.min + fitted;
    return r;
}

void UiImage::BuildMesh(UiMesh& mesh, const MeshContext&) const {
    glm::vec2 uv0(0.0f), uv1(1.0f);
    if (sprite_ && sprite_->texture) {
        const glm::vec2 texSize(static_cast<float>(sprite_->texture->Width()),
                                static_cast<float>(sprite_->texture->Height()));
        // The sprite rectangle is in texture pixels, so a sprite covering x 32 to 64 of a 128
        // pixel wide texture gets u from 0.25 to 0.5.
        uv0 = sprite_->rect.min / texSize;
        uv1 = sprite_->rect.max / texSize;
    }
    // Sliced images ignore preserveAspect, since their borders keep their size while the middle
    // stretches.
    const UiRect r = type_ == ImageType::Sliced ? Rect().Rect() : DrawRect();
    switch (type_) {
        case ImageType::Simple:
            mesh.AddQuad(r.min, r.max, Color(), uv0, uv1);
            break;
        case ImageType::Sliced:
            BuildSliced(mesh, r, uv0, uv1);
            break;
        case ImageType::Filled:
            BuildFilled(mesh, r, uv0, uv1);
            break;
    }
}

void UiImage::BuildSliced(UiMesh& mesh, const UiRect& r, glm::vec2 uv0, glm::vec2 uv1) const {
    if (!sprite_ || sprite_->border == glm::vec4(0.0f) || !sprite_->texture) {
        mesh.AddQuad(r.min, r.max, Color(), uv0, uv1);
        return;
    }
    const float unitsPerPixel = 100.0f / std::max(sprite_->pixelsPerUnit, 1e-3f);
    const glm::vec4 b = sprite_->border;  // left, bottom, right, top in texture pixels
    glm::vec4 local = b * unitsPerPixel;
    // A rectangle smaller than its borders shrinks them in proportion instead of folding over.
    const glm::vec2 size = r.Size();
    // Each axis has its own factor. Borders of 30 and 30 in a width of 40 are scaled by 40 / 60,
    // giving 20 each and leaving no width for the middle.
    const float sx =
        local.x + local.z > size.x && local.x + local.z > 0 ? size.x / (local.x + local.z) : 1.0f;
    const float sy =
        local.y + local.w > size.y && local.y + local.w > 0 ? size.y / (local.y + local.w) : 1.0f;
    local *= glm::vec4(sx, sy, sx, sy);
    const glm::vec2 texSize(static_cast<float>(sprite_->texture->Width()),
                            static_cast<float>(sprite_->texture->Height()));
    const float xs[4] = {r.min.x, r.min.x + local.x, r.max.x - local.z, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + local.y, r.max.y - local.w, r.max.y};
    // The uv cuts use the unscaled border, so a shrunken border still shows all of its art,
    // squeezed rather than cropped.
    const float us[4] = {uv0.x, uv0.x + b.x / texSize.x, uv1.x - b.z / texSize.x, uv1.x};
    const float vs[4] = {uv0.y, uv0.y + b.y / texSize.y, uv1.y - b.w / texSize.y, uv1.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Skips cells with no area, such as the column of a zero border.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, Color(), {us[i], vs[j]},
                         {us[i + 1], vs[j + 1]});
        }
    }
}

void UiImage::BuildFilled(UiMesh& mesh, const UiRect& r, glm::vec2 uv0, glm::vec2 uv1) const {
    const float amount = fillAmount_;
    if (amount <= 0.0f) return;
    const glm::vec2 size = r.Size();
    // Maps a point to its uv by its fraction of the full rectangle, so a partial fill crops the
    // sprite instead of squeezing it. An axis without size uses the uv0 side.
    auto uvAt = [&](glm::vec2 p) {
        const glm::vec2 f =
            glm::vec2(size.x > 0 ? (p.x - r.min.x) / size.x : 0, size.y > 0 ? (p.y - r.min.y) / size.y : 0);
        return uv0 + (uv1 - uv0) * f;
    };
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
        glm::vec2 min = r.min, max = r.max;
        // Origin 1 keeps the max side fixed and any other value keeps the min side. A width of 200
        // at amount 0.25 with origin 1 draws the rightmost 50 units, with the last quarter of the
        // u range.
        if (fillOrigin_ == 1) {
            min[axis] = r.max[axis] - size[axis] * amount;
        } else {
            max[axis] = r.min[axis] + size[axis] * amount;
        }
        mesh.AddQuad(min, max, Color(), uvAt(min), uvAt(max));
        return;
    }
    const RadialSetup setup = RadialFor(fillMethod_, fillOrigin_);
    const float sweep = (setup.hi - setup.lo) * amount;
    // A clockwise fill is anchored at hi and grows downward in angle. Radial90 with origin 0 at
    // amount 0.5 covers 45 to 90 when clockwise and 0 to 45 otherwise.
    const float start = fillClockwise_ ? setup.hi - sweep : setup.lo;
    const float end = fillClockwise_ ? setup.hi : setup.lo + sweep;
    const glm::vec2 pivot = r.min + size * setup.pivot;
    // The boundary points of the wedge: both edge rays, and every corner whose direction lies between them.
    std::vector<float> angles{start, end};
    const glm::vec2 corners[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
    // Without the corners, the straight edge between two ring points would cut across the
    // rectangle. atan2 gives -180 to 180, so each angle is shifted by whole turns into the first
    // turn from start: with start at -450, a corner at 135 becomes -225.
    for (glm::vec2 c : corners) {
        const glm::vec2 d = c - pivot;
        if (glm::length(d) < 1e-4f) continue;  // the pivot's own corner
        float a = glm::degrees(std::atan2(d.y, d.x));
        while (a < start) a += 360.0f;
        while (a - 360.0f >= start) a -= 360.0f;
        for (float k = a; k < end; k += 360.0f) {
            // Corners lying exactly on start or end are left out, as the edge rays already supply
            // those points.
            if (k > start) angles.push_back(k);
        }
    }
    // The fan joins neighbouring ring points, so they must be in angular order. A full turn closes
    // because its first and last rays meet the rectangle at the same place.
    std::sort(angles.begin(), angles.end());
    std::vector<Vertex2D> ring;
    ring.reserve(angles.size());
    for (float a : angles) {
        const glm::vec2 p = RayExit(r, pivot, a);
        ring.push_back({p, uvAt(p), Color()});
    }
    mesh.AddFan({pivot, uvAt(pivot), Color()}, ring);
}

void UiImage::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    ReadGraphicProperties(props, ctx);
    static const char* const kTypes[] = {"Simple", "Sliced", "Filled"};
    static const char* const kMethods[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
    detail::ReadEnum(props, "imageType", type_, kTypes, ctx);  // "type" names the component itself
    detail::ReadEnum(props, "fillMethod", fillMethod_, kMethods, ctx);
    detail::ReadInt(props, "fillOrigin", fillOrigin_, ctx);
    float amount = fillAmount_;
    // Goes through the setter for its clamping and NaN handling; the other fields are written
    // directly and covered by the SetVerticesDirty at the end.
    if (detail::ReadFloat(props, "fillAmount", amount, ctx)) SetFillAmount(amount);
    detail::ReadBool(props, "fillClockwise", fillClockwise_, ctx);
    detail::ReadBool(props, "fillCenter", fillCenter, ctx);
    detail::ReadBool(props, "preserveAspect", preserveAspect_, ctx);
    std::string sprite;
    if (detail::ReadString(props, "sprite", sprite, ctx) && !sprite.empty()) sprite_ = FindUiSprite(sprite);
    SetVerticesDirty();
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(glm::vec4 uv) {
    uvRect_ = uv;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    if (!texture_) return;
    RectTransform& rt = Rect();
    rt.SetAnchors(rt.AnchorMin(), rt.AnchorMin());
    // One texture pixel counts as one canvas unit here: a 256 by 128 texture with a uv width of
    // 0.5 and height of 1 gives 128 by 128.
    rt.SetSizeDelta({texture_->Width() * uvRect_.z, texture_->Height() * uvRect_.w});
}

void RawImage::BuildMesh(UiMesh& mesh, const MeshContext&) const {
    const UiRect r = Rect().Rect();
    // uvRect_ holds a position and a size, while AddQuad wants two corners, hence the sums.
    mesh.AddQuad(r.min, r.max, Color(), {uvRect_.x, uvRect_.y},
                 {uvRect_.x + uvRect_.z, uvRect_.y + uvRect_.w});
}

void RawImage::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    ReadGraphicProperties(props, ctx);
    detail::ReadVec4(props, "uvRect", uvRect_, ctx);
    std::string name;
    if (detail::ReadString(props, "texture", name, ctx) && !name.empty()) {
        texture_ = Resolver() ? Resolver()->FindTexture(name) : nullptr;
        if (!texture_) {
            ctx.Warn("no texture named '" + name + "'; showing the placeholder");
            texture_ = Texture::Placeholder();
        }
    }
    SetVerticesDirty();
}

}  // namespace engine
