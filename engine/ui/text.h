// engine/ui/text.h: the Text graphic: FreeType glyphs (CJK included), size, alignment, wrapping, overflow,
// rich-text size and colour tags, preferred size and per-character positions.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Text final : public ComponentBase<Text, Graphic> {
public:
    [[nodiscard]] const char* TypeName() const override { return "Text"; }

    [[nodiscard]] const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // nullptr: the default system font (CJK-capable).
    [[nodiscard]] Font& GetFont() const;
    void SetFont(std::shared_ptr<Font> font);
    [[nodiscard]] int FontSize() const { return settings_.fontSize; }
    void SetFontSize(int size);  // clamped to 1..256
    [[nodiscard]] TextAnchor Alignment() const { return settings_.alignment; }
    void SetAlignment(TextAnchor alignment);
    [[nodiscard]] HorizontalWrapMode HorizontalOverflow() const { return settings_.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    [[nodiscard]] VerticalWrapMode VerticalOverflow() const { return settings_.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    [[nodiscard]] float LineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float spacing);
    [[nodiscard]] bool RichText() const { return settings_.richText; }
    void SetRichText(bool rich);

    // Width of the text on one line per '\n' and its height, in canvas units.
    [[nodiscard]] float PreferredWidth() const;
    // Height of the text wrapped at the rectangle's width.
    [[nodiscard]] float PreferredHeight() const;
    // The preferred width of another string under this text's settings (canvas units).
    [[nodiscard]] float PreferredWidthOf(std::string_view text) const;
    // Screen pixels per canvas unit where this text is drawn (its canvas's scale factor).
    [[nodiscard]] float PixelsPerUnit() const;

    // The layout in the current rectangle (cached until text, settings or size change).
    [[nodiscard]] const TextLayout& Layout() const;

    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

protected:
    void BuildMesh(UiMesh& mesh, const MeshContext& ctx) const override;

private:
    [[nodiscard]] TextSettings Settings() const;
    void Changed();

    std::string text_;
    std::shared_ptr<Font> font_;
    TextSettings settings_;
    mutable TextLayout layout_;
    mutable UiRect layoutRect_;
    mutable glm::vec4 layoutColor_{1.0f};  // the layout carries colours (tags fall back to this one)
    mutable bool layoutDirty_ = true;
};

}  // namespace engine
