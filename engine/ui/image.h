// engine/ui/image.h: sprites, the image graphic (UiImage, "Image" in templates; engine::Image is a CPU
// picture) (simple, sliced, filled) and the RawImage graphic.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/ui/graphic.h"

namespace engine {

// A region of a texture with nine-slice borders. Sizes are texture pixels; 100 pixels per unit make one
// sprite pixel one canvas unit.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    UiRect rect;             // bottom-left origin
    glm::vec4 border{0.0f};  // left, bottom, right, top
    float pixelsPerUnit = 100.0f;

    // The whole texture as one sprite (nullptr texture gives nullptr).
    [[nodiscard]] static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                                             std::string name = "",
                                                             glm::vec4 border = glm::vec4(0.0f));
    [[nodiscard]] glm::vec2 Size() const { return rect.Size(); }
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// fillOrigin per method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom-left,
// 1 top-left, 2 top-right, 3 bottom-right; Radial180 0 bottom, 1 left, 2 top, 3 right; Radial360 0 bottom,
// 1 right, 2 top, 3 left.

class UiImage final : public ComponentBase<UiImage, Graphic> {
public:
    [[nodiscard]] const char* TypeName() const override { return "Image"; }

    [[nodiscard]] const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    [[nodiscard]] ImageType Type() const { return type_; }
    void SetType(ImageType type);
    [[nodiscard]] FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    [[nodiscard]] int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    [[nodiscard]] float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN reads as 0.
    void SetFillAmount(float amount);
    [[nodiscard]] bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);
    [[nodiscard]] bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);
    bool fillCenter = true;  // sliced: draw the middle

    // Sizes the rectangle to the sprite's size in canvas units (nothing without a sprite).
    void SetNativeSize();

    [[nodiscard]] const Texture* MainTexture() const override;
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

protected:
    void BuildMesh(UiMesh& mesh, const MeshContext& ctx) const override;

private:
    [[nodiscard]] UiRect DrawRect() const;
    void BuildSliced(UiMesh& mesh, const UiRect& r, glm::vec2 uv0, glm::vec2 uv1) const;
    void BuildFilled(UiMesh& mesh, const UiRect& r, glm::vec2 uv0, glm::vec2 uv1) const;

    std::shared_ptr<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

// A texture (or render texture) shown through a uv rectangle.
class RawImage final : public ComponentBase<RawImage, Graphic> {
public:
    [[nodiscard]] const char* TypeName() const override { return "RawImage"; }
    [[nodiscard]] const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    // x, y, width, height in uv units.
    [[nodiscard]] glm::vec4 UvRect() const { return uvRect_; }
    void SetUvRect(glm::vec4 uv);
    // Sizes the rectangle to the texture's pixel size times the uv rectangle.
    void SetNativeSize();

    [[nodiscard]] const Texture* MainTexture() const override { return texture_.get(); }
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

protected:
    void BuildMesh(UiMesh& mesh, const MeshContext& ctx) const override;

private:
    std::shared_ptr<Texture> texture_;
    glm::vec4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

// Where templates find sprites and textures by name (the game's sprite atlas service installs one). With none
// installed (the sets still loading) a template gets the magenta placeholder quietly; an unknown name gets
// the placeholder and a warning.
class UiAssetResolver {
public:
    virtual ~UiAssetResolver() = default;
    [[nodiscard]] virtual std::shared_ptr<Sprite> FindSprite(std::string_view name) = 0;
    [[nodiscard]] virtual std::shared_ptr<Texture> FindTexture(std::string_view name) = 0;
};
void SetUiAssetResolver(std::shared_ptr<UiAssetResolver> resolver);
[[nodiscard]] std::shared_ptr<Sprite> FindUiSprite(std::string_view name);
// The texture of that name; nullptr (without a warning) when none is installed or the name is unknown.
[[nodiscard]] std::shared_ptr<Texture> FindUiTexture(std::string_view name);

}  // namespace engine
