#include "app/yourskins/SkinNames.h"

#include "engine/encoding/Utf8.h"

namespace app {

std::string SkinNames::FileProblem(std::string_view name) {
    if (name.empty()) return "it is empty";
    if (name == "." || name == "..") return "it names a folder";
    if (!engine::Utf8::IsValid(name)) return "it is not UTF-8 text";
    for (char c : name) {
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
    if (!FileProblem(newName).empty()) return false;
    if (target && !target->name.empty() && target->name == newName) return true;
    if (newName.find(' ') != std::string_view::npos) return false;
    for (const DataYourSkins& r : list) {
        if (&r == target) continue;
        if (r.name == newName) return false;
    }
    return true;
}

}  // namespace app
