#pragma once
// Runtime permissions of the phone. The desktop has none to ask: every permission is
// held, and a request only notes once per run that nothing was asked.
#include <string_view>

namespace engine {

class Permissions {
public:
    static bool IsGranted(std::string_view permission);
    /// Returns at once; the answer is not awaited.
    static void Request(std::string_view permission);
};

}  // namespace engine
