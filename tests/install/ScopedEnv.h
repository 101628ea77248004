#pragma once
// Sets (or, with nullptr, unsets) an environment variable for one test; the old value
// comes back when the object goes.
#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

struct ScopedEnv {
    std::string Name;
    std::optional<std::string> Old;
    ScopedEnv(std::string name, const char* value) : Name(std::move(name)) {
        if (const char* v = std::getenv(Name.c_str())) Old = v;
        value ? setenv(Name.c_str(), value, 1) : unsetenv(Name.c_str());
    }
    ~ScopedEnv() { Old ? setenv(Name.c_str(), Old->c_str(), 1) : unsetenv(Name.c_str()); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
};

}  // namespace testing_support
