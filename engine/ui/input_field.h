// engine/ui/input_field.h: a one-line text field. A tap selects it; typed text arrives through the event
// system (SDL text input when windowed, EventSystem::SendText in tests).
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace engine {

class InputField final : public ComponentBase<InputField, Selectable>,
                         public IPointerClickHandler,
                         public ITextInputHandler {
public:
    [[nodiscard]] const char* TypeName() const override { return "InputField"; }
    Handle<Text> textComponent;   // shows the text
    Handle<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;       // code points; 0 for no limit
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    [[nodiscard]] const std::string& GetText() const { return text_; }
    // Replaces the text (cut to the limit); the caret goes to the end.
    void SetText(std::string text);
    // Caret as a code-point index into the text.
    [[nodiscard]] int CaretPosition() const { return caret_; }
    void SetCaretPosition(int index);
    [[nodiscard]] bool IsFocused() const { return focused_; }

    void OnPointerClick(PointerEventData& e) override;
    void OnTextInput(std::string_view utf8) override;
    void OnEditKey(EditKey key) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

private:
    void Show();
    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
};

}  // namespace engine
