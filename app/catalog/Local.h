#pragma once
// The local root of every catalog file: the cache folder followed by "/". The copy of
// the storage path P is Path() + P.
#include <string>

namespace app {

class Local {
public:
    /// Computed once, at first use, from the current runtime's cache folder.
    static const std::string& Path();
    /// Forgets the computed path so the next Path() reads the runtime again (tests).
    static void ResetForTests();
};

}  // namespace app
