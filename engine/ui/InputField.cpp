/*
 * Keeps a UTF-8 string and a caret held as a byte offset, and edits them from keys, typed text and
 * code. New text passes through Normalize first; Set then puts the caret at the end, while Edit
 * carries it along with the typing. Both refresh the label and placeholder through Show before
 * value-changed is raised. Focus is held by the scene's event system: Focus and EndEdit change it
 * there, and end-edit is raised from OnFocusLost.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; skipping them keeps the caret out of the middle
// of a character.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CharCount(const std::string& s) {
    int n = 0;
    for (char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

}  // namespace

// Takes the text one UTF-8 character at a time. Only kept characters count towards the limit, and
// the point and minus rules look at the output so far, so with Decimal "-1.2.3" becomes "-1.23"
// and "a-5" becomes "-5".
std::string InputField::Normalize(const std::string& text) const {
    std::string out;
    out.reserve(text.size());
    int chars = 0;
    for (size_t i = 0; i < text.size();) {
        size_t len = 1;
        while (i + len < text.size() && IsContinuation(text[i + len])) ++len;
        std::string ch = text.substr(i, len);
        i += len;
        if (_lines == LineType::SingleLine && (ch == "\n" || ch == "\r")) continue;
        if (_content == ContentType::Digits && !(ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9')) continue;
        if (_content == ContentType::Decimal) {
            const bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
            const bool point = ch == "." && out.find('.') == std::string::npos;
            const bool minus = ch == "-" && out.empty();
            if (!digit && !point && !minus) continue;
        }
        if (_limit > 0 && chars >= _limit) break;
        out += ch;
        ++chars;
    }
    return out;
}

// The setters in the header pass _text itself, so the result is built apart before _text is
// replaced. Equal text returns early and leaves the caret where it was.
void InputField::Set(const std::string& text, bool notify) {
    std::string n = Normalize(text);
    if (n == _text) return;
    _text = std::move(n);
    _caret = static_cast<int>(_text.size());
    Show();
    if (notify) Raise(OnValueChanged);
}

// Works on copies, since a listener may change the list or the text while the loop runs.
void InputField::Raise(const std::vector<Listener>& list) {
    auto copy = list;
    std::string value = _text;
    for (auto& fn : copy) fn(value);
}

void InputField::SetTextComponent(Text* t) { _display = t; Show(); }
void InputField::SetPlaceholder(Graphic* g) { _placeholder = g; Show(); }
void InputField::SetCaret(RectTransform* caret) { _caretRect = caret; Show(); }

void InputField::Show() {
    if (Text* t = _display.Get()) t->SetText(_text);
    if (Graphic* p = _placeholder.Get()) p->SetEnabled(_text.empty());
}

bool InputField::IsFocused() const {
    return IsAlive() && UiSystem::Of(const_cast<InputField*>(this)->GetScene()).Events().Focus() == this;
}

void InputField::Focus() {
    if (!IsInteractable()) return;
    UiSystem::Of(GetScene()).Events().SetFocus(this);
    _caret = static_cast<int>(_text.size());
}

void InputField::EndEdit() {
    if (IsFocused()) UiSystem::Of(GetScene()).Events().SetFocus(nullptr);
}

void InputField::OnFocusLost() {
    if (RectTransform* c = _caretRect.Get()) c->Owner().SetActive(false);
    Raise(OnEndEdit);
}

void InputField::OnDisabled() {
    Selectable::OnDisabled();
    EndEdit();
}

void InputField::OnPointerClick(PointerData&) { Focus(); }

// The caret comes in as a byte offset into the text before normalising. It is turned into a
// character count and walked back to a byte offset in the new text, stopping at its end: "éa" with
// caret 2 is one character, which gives offset 2 again.
void InputField::Edit(std::string text, int caret) {
    std::string n = Normalize(text);
    if (n == _text) return;
    // Keep the caret after the edit even when normalising dropped characters.
    int keep = CharCount(text.substr(0, static_cast<size_t>(std::clamp(caret, 0, static_cast<int>(text.size())))));
    _text = std::move(n);
    size_t pos = 0;
    for (int c = 0; pos < _text.size() && c < keep; ++c) {
        ++pos;
        while (pos < _text.size() && IsContinuation(_text[pos])) ++pos;
    }
    _caret = static_cast<int>(pos);
    Show();
    Raise(OnValueChanged);
}

void InputField::TypeText(const std::string& text) {
    Focus();
    Edit(text, static_cast<int>(text.size()));
}

// Pasted text and the line break of a multi-line field come through here too, so the same filter
// applies to them.
void InputField::OnTextInput(const char* utf8) {
    if (!IsInteractable()) return;
    std::string s = _text;
    int caret = std::clamp(_caret, 0, static_cast<int>(s.size()));
    std::string in = utf8;
    s.insert(static_cast<size_t>(caret), in);
    Edit(s, caret + static_cast<int>(in.size()));
}

// The size check lets a plain "F" through as text while "F1" to "F12" are declined.
bool InputField::WantsKey(const KeyPress& key) const {
    if (key.Mods.Ctrl || key.Mods.Alt) return false;
    const std::string& k = key.Key;
    if (k == "Tab" || k == "Up" || k == "Down" || k == "PageUp" || k == "PageDown") return false;
    return !(k.size() >= 2 && k[0] == 'F' && k[1] >= '1' && k[1] <= '9');
}

void InputField::OnKey(const char* keyName) {
    std::string key = keyName;
    {
        Ref<InputField> self(this);
        auto listeners = OnKeyDown;  // a listener may hide or destroy the field
        for (auto& fn : listeners) fn(key);
        if (!self) return;
    }
    // Read only after the listeners have run, since they may have changed the text or the caret.
    int caret = std::clamp(_caret, 0, static_cast<int>(_text.size()));
    if (key == "Escape") {
        EndEdit();
    } else if (key == "Return") {
        if (_lines == LineType::SingleLine) EndEdit();
        else OnTextInput("\n");
    } else if (key == "Backspace" && caret > 0) {
        // Steps back over continuation bytes so the whole character goes: in "aé" with the caret
        // at 3, start moves from 2 to 1 and two bytes are erased.
        int start = caret - 1;
        while (start > 0 && IsContinuation(_text[start])) --start;
        std::string s = _text;
        s.erase(static_cast<size_t>(start), static_cast<size_t>(caret - start));
        Edit(s, start);
    } else if (key == "Delete" && caret < static_cast<int>(_text.size())) {
        int end = caret + 1;
        while (end < static_cast<int>(_text.size()) && IsContinuation(_text[end])) ++end;
        std::string s = _text;
        s.erase(static_cast<size_t>(caret), static_cast<size_t>(end - caret));
        Edit(s, caret);
    } else if ((key == "Left" || key == "Right") && MoveCaretVisually(key == "Left" ? -1 : 1)) {
    } else if (key == "Left" && caret > 0) {
        --caret;
        while (caret > 0 && IsContinuation(_text[caret])) --caret;
        _caret = caret;
    } else if (key == "Right" && caret < static_cast<int>(_text.size())) {
        ++caret;
        while (caret < static_cast<int>(_text.size()) && IsContinuation(_text[caret])) ++caret;
        _caret = caret;
    } else if (key == "Home") {
        _caret = 0;
    } else if (key == "End") {
        _caret = static_cast<int>(_text.size());
    } else if (key == "Paste") {
        OnTextInput(UiSystem::Of(GetScene()).GetClipboard().GetText().c_str());
    } else if (key == "Copy") {
        UiSystem::Of(GetScene()).GetClipboard().SetText(_text);
    }
}

// Compares the x of the other character boundaries with the caret's and takes the nearest on the
// wanted side: from x 20 with direction 1, out of 10, 35 and 50 it picks 35. False lets OnKey step
// in text order instead; true is returned even with nowhere to go, so that OnKey does not take
// that step at the edge.
bool InputField::MoveCaretVisually(int direction) {
    // Arrows move on screen: in right-to-left text Left goes on in the text. Only when
    // the label shows the text as it is (not masked).
    Text* t = _display.Get();
    if (!t || t->GetText() != _text || _text.empty()) return false;
    int caret = std::clamp(_caret, 0, static_cast<int>(_text.size()));
    float here = t->CaretX(caret);
    int best = -1;
    float bestX = 0;
    for (int i = 0; i <= static_cast<int>(_text.size()); ++i) {
        if (i < static_cast<int>(_text.size()) && IsContinuation(_text[i])) continue;
        if (i == caret) continue;
        float x = t->CaretX(i);
        float d = (x - here) * static_cast<float>(direction);
        if (d <= 0.01f) continue;
        if (best < 0 || d < (bestX - here) * static_cast<float>(direction)) {
            best = i;
            bestX = x;
        }
    }
    if (best >= 0) _caret = best;
    return true;
}

void InputField::OnFrame() {
    RectTransform* caret = _caretRect.Get();
    if (!caret) return;
    bool focused = IsFocused();
    // Blink at about 1 Hz while focused.
    bool visible = focused && std::fmod(GetScene().Clock().UnscaledTime(), 1.0) < 0.6;
    if (caret->Owner().ActiveSelf() != visible) caret->Owner().SetActive(visible);
    if (!visible) return;
    Text* t = _display.Get();
    if (!t) return;
    int at = std::clamp(_caret, 0, static_cast<int>(_text.size()));
    // A label showing something other than _text has no matching positions, so the text before the
    // caret is measured instead.
    float x = t->GetText() == _text ? t->CaretX(at) : FontCache::Instance().Measure(_text.substr(0, static_cast<size_t>(at)), t->FontSize(), t->Bold());
    UiRect r = t->Rect().Rect();
    caret->SetAnchors({0, 0.5f}, {0, 0.5f});
    caret->SetSizeDelta({3, t->FontSize() * 1.1f});
    caret->SetAnchoredPosition({std::min(x, r.w), 0});
}

}  // namespace engine::ui
