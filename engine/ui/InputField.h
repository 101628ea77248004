#pragma once
// InputField: editable text. Value-changed after every change (typing or code);
// end-edit once when an editing session ends (focus lost, Return on a single line,
// deactivated while focused). Shows a placeholder while empty and a caret while
// focused.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class Text;
class RectTransform;

/// Decimal: digits, one "." and a "-" in front only.
enum class ContentType { Standard, Digits, Decimal };
enum class LineType { SingleLine, MultiLine };

class InputField : public Selectable, public IPointerClickHandler, public IKeyboardFocus {
public:
    using Listener = std::function<void(const std::string&)>;

    const std::string& GetText() const { return _text; }
    /// Normalised first; raises value-changed when it differs.
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }

    ContentType Content() const { return _content; }
    void SetContentType(ContentType t) { _content = t; SetText(_text); }
    LineType Lines() const { return _lines; }
    void SetLineType(LineType t) { _lines = t; SetText(_text); }
    /// 0 = no limit; counted in characters.
    int CharacterLimit() const { return _limit; }
    void SetCharacterLimit(int n) { _limit = n < 0 ? 0 : n; SetText(_text); }

    void SetTextComponent(Text* t);
    void SetPlaceholder(Graphic* g);
    void SetCaret(RectTransform* caret);

    bool IsFocused() const;
    /// Takes the keyboard (as a tap on it does).
    void Focus();
    /// Ends the editing session (end-edit is raised if it was focused).
    void EndEdit();
    /// Replaces the text as typing would: value-changed if it changed.
    void TypeText(const std::string& text);
    int CaretPosition() const { return _caret; }

    std::vector<Listener> OnValueChanged;
    std::vector<Listener> OnEndEdit;
    /// Every key the field receives, by name, before the field acts on it.
    std::vector<Listener> OnKeyDown;

    void OnPointerClick(PointerData& e) override;
    void OnTextInput(const char* utf8) override;
    void OnKey(const char* key) override;
    void OnFocusLost() override;
    /// Editing keys and plain keys (their text comes as typed text); Tab, Up, Down, the
    /// page and function keys and Ctrl or Alt chords go on.
    bool WantsKey(const KeyPress& key) const override;
    std::string TypeName() const override { return "InputField"; }

protected:
    void OnDisabled() override;
    void OnFrame() override;

private:
    void Set(const std::string& text, bool notify);
    std::string Normalize(const std::string& text) const;
    void Raise(const std::vector<Listener>& list);
    void Show();
    void Edit(std::string text, int caret);
    bool MoveCaretVisually(int direction);

    std::string _text;
    ContentType _content = ContentType::Standard;
    LineType _lines = LineType::SingleLine;
    int _limit = 0;
    int _caret = 0;  // byte offset in _text
    Ref<Text> _display;
    Ref<Graphic> _placeholder;
    Ref<RectTransform> _caretRect;
};

}  // namespace engine::ui
