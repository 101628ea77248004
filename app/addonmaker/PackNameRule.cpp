/*
 * Derives a pack's header name and file name from one source text and checks whether the file name
 * can be used. Both names are filled in even when a problem is reported, and only the first
 * problem found is kept.
 */
#include "app/addonmaker/PackNameRule.h"

#include "app/packs/PackNames.h"
#include "engine/encoding/Utf8.h"

namespace app {

bool PackNameRule::IsBlank(const std::string& text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
    return true;
}

std::string PackNameRule::ToFileName(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        // Where char is signed, the bytes of non-ASCII UTF-8 characters are negative and would
        // pass for control characters without this cast.
        auto b = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || b < 0x20 || b == 0x7F) c = '_';
    }
    return out;
}

PackNameChoice PackNameRule::Choose(const std::optional<std::string>& typed, const std::optional<std::string>& displayName) {
    PackNameChoice choice;
    choice.HeaderName = typed && !IsBlank(*typed) ? *typed : displayName.value_or("");
    // A header name "a/b" stays as it is, while the file name becomes "a_b".
    choice.FileName = ToFileName(choice.HeaderName);
    if (choice.HeaderName.empty()) {
        choice.Problem = "the pack has no name";
    } else if (choice.FileName == "." || choice.FileName == "..") {
        choice.Problem = "\"" + choice.FileName + "\" names a folder itself";
    } else if (!engine::Utf8::IsValid(choice.FileName)) {
        choice.Problem = "the name is not UTF-8 text";
    } else if (choice.FileName.size() + 7 > PackNames::MAX_FILE_NAME) {  // + ".mcpack"
        choice.Problem = "the name is too long for a file name";
    }
    return choice;
}

}  // namespace app
