#pragma once
// The page's clipboard: a copy goes to the browser's clipboard (it may refuse without a
// tap); a paste reads the text the page last saw copied or pasted, as reading the
// browser's clipboard needs a permission and an await the frame cannot wait for.
#include <string>

#include "engine/ui/Clipboard.h"

namespace engine {

class BrowserClipboard : public Clipboard {
public:
    BrowserClipboard();
    void SetText(const std::string& text) override;
    std::string GetText() const override;
};

}  // namespace engine
