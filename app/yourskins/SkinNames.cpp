/*
 * Checks skin names at two levels: whether a name can serve as a file name at all, and whether
 * this list accepts it for a given record. CanSaveUnder only asks whether Problem found a reason,
 * so the yes-or-no answer and the user's message cannot disagree.
 */
#include "app/yourskins/SkinNames.h"

#include "engine/encoding/Utf8.h"

namespace app {

// The length limit counts bytes, not characters: "icon" and ".png" add 8, so a name may take at
// most 247 bytes.
std::string SkinNames::FileProblem(std::string_view name) {
    if (name.empty()) return "it is empty";
    if (name == "." || name == "..") return "it names a folder";
    if (!engine::Utf8::IsValid(name)) return "it is not UTF-8 text";
    for (char c : name) {
        // A plain char may be signed, and then the bytes of non-English letters would be negative
        // and pass for control characters.
        auto b = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\') return "it holds a path separator";
        if (b < 0x20 || b == 0x7F) return "it holds a control character";
    }
    // The icon's file name is the longest of the two.
    if (name.size() + 8 > MAX_FILE_NAME) return "it is too long";
    return "";
}

bool SkinNames::CanSaveUnder(const std::vector<DataYourSkins>& list, const DataYourSkins* target,
                             std::string_view newName) {
    return Problem(list, target, newName).empty();
}

std::string SkinNames::Problem(const std::vector<DataYourSkins>& list, const DataYourSkins* target,
                               std::string_view newName) {
    if (newName.empty()) return "Type a name for the skin";
    const std::string fileProblem = FileProblem(newName);
    // Comes before the space rule so that a record whose name already holds a space can be saved
    // again unchanged.
    if (fileProblem.empty() && target && target->name == newName) return "";
    // The user's words for each rule, the likeliest first.
    if (newName.find(' ') != std::string_view::npos) return "Names cannot contain spaces";
    if (newName.find_first_of("/\\") != std::string_view::npos) return "Names cannot contain slashes";
    if (fileProblem.empty()) {
        // The target is recognised by its address, so it must point into `list` itself and not to
        // a copy.
        for (const DataYourSkins& r : list)
            if (&r != target && r.name == newName) return "A skin with this name already exists";
        return "";
    }
    if (newName == "." || newName == "..") return "Names cannot be only dots";
    if (!engine::Utf8::IsValid(newName)) return "Names must be plain text";
    for (char c : newName)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "Names cannot contain tabs or control characters";
    // Every other reason FileProblem can give was handled above, so only the length remains.
    return "Name too long";
}

}  // namespace app
