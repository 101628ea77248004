/*
 * Keeps the clipboard text in one page-wide variable that both SetText and the page's paste events
 * write and GetText reads. The constructor installs the paste listener, and the check for an
 * existing variable keeps further objects from adding another.
 */
#include "engine/platform/browser/BrowserClipboard.h"

#include <emscripten.h>

#include <cstdlib>

EM_JS(void, BlockshelfClipboardListen, (), {
    if (Module.blockshelfClipboard !== undefined) return;
    Module.blockshelfClipboard = '';
    document.addEventListener('paste', function(e) {
        const text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
        // A paste without plain text, such as a picture, leaves the earlier text in place.
        if (text) Module.blockshelfClipboard = text;
    });
});

EM_JS(void, BlockshelfClipboardWrite, (const char* text), {
    const value = UTF8ToString(text);
    Module.blockshelfClipboard = value;
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(value).catch(function(e) { console.warn('Clipboard write refused: ' + e); });
});

// Returns a malloc'ed UTF-8 copy, one byte longer for the final null; the caller owns it, and
// GetText frees it after copying.
EM_JS(char*, BlockshelfClipboardRead, (), {
    const value = Module.blockshelfClipboard || '';
    const size = lengthBytesUTF8(value) + 1;
    const at = _malloc(size);
    stringToUTF8(value, at, size);
    return at;
});

namespace engine {

BrowserClipboard::BrowserClipboard() { BlockshelfClipboardListen(); }

void BrowserClipboard::SetText(const std::string& text) { BlockshelfClipboardWrite(text.c_str()); }

std::string BrowserClipboard::GetText() const {
    char* raw = BlockshelfClipboardRead();
    std::string text = raw ? raw : "";
    std::free(raw);
    return text;
}

}  // namespace engine
