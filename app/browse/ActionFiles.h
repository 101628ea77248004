#pragma once
// Names the item actions derive from storage paths: a skin's pack name and the file
// name a picture is saved under.
#include <string>

namespace app {

class ActionFiles {
public:
    /// The text after the last "/" (the whole path when it has none).
    static std::string FileNamePart(const std::string& path);
    /// The part of a skin's storage path before its first ".png", after "skins/source/",
    /// reduced to its file-name part (a skin under a deeper folder). A path without
    /// "skins/source/" gives its file name without the extension.
    static std::string SkinPackName(const std::string& urlDownload);
};

}  // namespace app
