#pragma once
// TextCopyLine: a tappable text line that copies its text to the clipboard, shows a toast
// and plays the press animation.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace app {

class TextCopyLine : public engine::Component {
public:
    std::string stringShowAlertMain = "Copied to clipboard";
    /// Runs after a copy with the copied text (the generator records it in its history).
    std::function<void(const std::string&)> OnCopied;

    /// The text as given; the line shows it cleaned (DisplayText) and copies it as given.
    const std::string& GetText() const;
    void SetText(const std::string& text);
    /// What a tap does.
    void Copy();

    std::string TypeName() const override { return "TextCopyLine"; }

protected:
    void OnCreated() override;

private:
    engine::TweenHandle _press;
    std::string _text;
};

}  // namespace app
