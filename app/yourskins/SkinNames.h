#pragma once
// The name check of a saved skin. A skin's name becomes two file names
// ("NAME.png" and "iconNAME.png"), so besides the list's own rules it must be a
// single plain file name.
#include "app/yourskins/DataYourSkins.h"

#include <string>
#include <string_view>
#include <vector>

namespace app {

class SkinNames {
public:
    static constexpr size_t MAX_FILE_NAME = 255;  // bytes

    /// Why `name` can never name a skin's files, or "" when it can.
    static std::string FileProblem(std::string_view name);

    /// Whether the edit target may be saved under `newName`: a plain file name, not empty,
    /// no space, used by no other record (exact, case-sensitive). The target's own
    /// unchanged name passes even with a space. `target` may be null (a new skin).
    static bool CanSaveUnder(const std::vector<DataYourSkins>& list, const DataYourSkins* target,
                             std::string_view newName);
    /// Why CanSaveUnder refuses `newName`, in words for the user ("Names cannot contain
    /// spaces"); "" when it is accepted.
    static std::string Problem(const std::vector<DataYourSkins>& list, const DataYourSkins* target,
                               std::string_view newName);
};

}  // namespace app
