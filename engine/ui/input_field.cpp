/*
 * Keeps a single line of editable text and passes edits on to a text component, a placeholder and
 * listeners. Text is stored as UTF-8, but each edit decodes it to code points, changes those and
 * encodes the result, so the caret and the character limit count code points rather than bytes.
 * Clicking or selecting gives focus, which typing and edit keys require. A change is stored and
 * shown before onValueChanged fires.
 */
#include "engine/ui/input_field.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/ui/detail/json_read.h"

namespace engine {

namespace {

// The leading byte marks the sequence length and each later byte carries six bits. U+20AC takes
// the three-byte branch and becomes E2 82 AC.
std::string EncodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace

// With a limit of 3, "ab", a line break and "cd" become "abc" with the caret at 3. The cleaned
// text is what gets compared, so input that differs only in removed characters does not fire
// onValueChanged.
void InputField::SetText(std::string text) {
    std::u32string cps = DecodeUtf8(text);
    std::erase_if(cps, [](char32_t c) { return c == U'\n' || c == U'\r'; });  // one line only
    if (characterLimit > 0 && static_cast<int>(cps.size()) > characterLimit) cps.resize(characterLimit);
    std::string clean = EncodeUtf8(cps);
    caret_ = static_cast<int>(cps.size());
    if (clean == text_) {
        Show();
        return;
    }
    text_ = std::move(clean);
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int index) {
    // The upper bound is the code point count itself, which places the caret after the last
    // character.
    caret_ = std::clamp(index, 0, static_cast<int>(DecodeUtf8(text_).size()));
}

void InputField::Show() {
    if (Text* t = textComponent.Get()) t->SetText(text_);
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) focused_ = true;
}

void InputField::OnSelect() {
    if (IsInteractable()) focused_ = true;
}

void InputField::OnDeselect() {
    // After Submit has cleared the focus, a later deselect stops here, so onEndEdit does not fire
    // twice for one edit.
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_ || !IsInteractable()) return;
    std::u32string cps = DecodeUtf8(text_);
    std::u32string add = DecodeUtf8(utf8);
    // Drops control characters such as tabs and line breaks.
    std::erase_if(add, [](char32_t c) { return c < 0x20; });
    if (characterLimit > 0) {
        // With a limit of 5 and 4 characters present, a paste of 3 keeps only its first. The max
        // covers text that is already over a lowered limit.
        const int room = std::max(0, characterLimit - static_cast<int>(cps.size()));
        if (static_cast<int>(add.size()) > room) add.resize(room);
    }
    if (add.empty()) return;
    caret_ = std::clamp(caret_, 0, static_cast<int>(cps.size()));
    cps.insert(static_cast<std::size_t>(caret_), add);
    // The caret ends up after the inserted text: "bc" typed at 1 in "ad" gives "abcd" and caret 3.
    const int caret = caret_ + static_cast<int>(add.size());
    text_ = EncodeUtf8(cps);
    caret_ = caret;
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::OnEditKey(EditKey key) {
    if (!focused_) return;
    std::u32string cps = DecodeUtf8(text_);
    const int n = static_cast<int>(cps.size());
    caret_ = std::clamp(caret_, 0, n);
    bool changed = false;
    switch (key) {
        case EditKey::Backspace:
            if (caret_ > 0) {
                cps.erase(static_cast<std::size_t>(caret_ - 1), 1);
                // The caret steps back with the removed character, whereas Delete removes the one
                // after it and leaves the caret in place.
                --caret_;
                changed = true;
            }
            break;
        case EditKey::Delete:
            if (caret_ < n) {
                cps.erase(static_cast<std::size_t>(caret_), 1);
                changed = true;
            }
            break;
        case EditKey::Left:
            caret_ = std::max(0, caret_ - 1);
            break;
        case EditKey::Right:
            caret_ = std::min(n, caret_ + 1);
            break;
        case EditKey::Home:
            caret_ = 0;
            break;
        case EditKey::End:
            caret_ = n;
            break;
        case EditKey::Submit:
            // Focus is dropped before the listeners run, so one that deselects this field does not
            // end the edit again.
            focused_ = false;
            onEndEdit.Invoke(text_);
            return;
    }
    if (changed) {
        text_ = EncodeUtf8(cps);
        Show();
        onValueChanged.Invoke(text_);
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    ReadSelectableProperties(props, ctx);
    // The limit and both component references are read before the text, because SetText applies
    // the limit and updates those components.
    detail::ReadInt(props, "characterLimit", characterLimit, ctx);
    std::string path;
    if (detail::ReadString(props, "textComponent", path, ctx))
        textComponent = ctx.ResolveComponent<Text>(path);
    if (detail::ReadString(props, "placeholder", path, ctx))
        placeholder = ctx.ResolveComponent<Graphic>(path);
    std::string text;
    if (detail::ReadString(props, "text", text, ctx)) {
        // Clearing first makes non-empty text count as a change, so listeners are told even if it
        // matches the previous value; empty text only refreshes the display.
        text_.clear();
        SetText(text);
    }
}

}  // namespace engine
