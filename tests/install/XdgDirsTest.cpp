// The XDG base folders: absolute values are used, relative ones ignored with a warning,
// and the defaults sit under the home folder.
#include <gtest/gtest.h>

#include <string>

#include "ScopedEnv.h"
#include "engine/core/Log.h"
#include "engine/io/XdgDirs.h"

using engine::XdgDirs;
using testing_support::ScopedEnv;

namespace {

// Looks only at warnings logged from the index since onwards, and text may stand anywhere in the
// line.
bool LoggedSince(uint64_t since, const std::string& text) {
    for (const auto& line : engine::Log::Since(since))
        if (line.Level == engine::LogLevel::Warning && line.Text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(XdgDirs, EachHomeTakesAnAbsoluteValueAndIgnoresARelativeOneWithAWarning) {
    struct Case {
        const char* Variable;
        // A pointer to the static getter lets one loop put all three folders through the same four
        // situations.
        std::filesystem::path (*Get)();
        const char* Default;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME", &XdgDirs::DataHome, "/home/u/.local/share"},
        {"XDG_CONFIG_HOME", &XdgDirs::ConfigHome, "/home/u/.config"},
        {"XDG_CACHE_HOME", &XdgDirs::CacheHome, "/home/u/.cache"},
    };
    // Pins the home folder so that the expected defaults are fixed strings; it stays set until the
    // whole loop is done.
    ScopedEnv home("HOME", "/home/u");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Variable);
        {
            // Each situation has its own block, so the variable is back at its old value before
            // the next one sets it.
            ScopedEnv set(c.Variable, "/srv/x");
            EXPECT_EQ(c.Get(), "/srv/x");
        }
        {
            ScopedEnv unset(c.Variable, nullptr);
            EXPECT_EQ(c.Get(), c.Default);
        }
        {
            // Set but empty is a different state from unset, yet it must lead to the same default.
            ScopedEnv empty(c.Variable, "");
            EXPECT_EQ(c.Get(), c.Default);
        }
        {
            ScopedEnv relative(c.Variable, "relative/place");
            // Taken before the getter runs, so a warning from an earlier step cannot satisfy the
            // check.
            const uint64_t since = engine::Log::NextIndex();
            EXPECT_EQ(c.Get(), c.Default);
            EXPECT_TRUE(LoggedSince(since, std::string(c.Variable) + " is not an absolute path"));
        }
    }
}

TEST(XdgDirs, ARelativeOrMissingHomeFallsBackToTheAccountsHomeFolder) {
    // The cast gives all three elements the type const char*; a bare nullptr would leave the list
    // without a common type to deduce.
    for (const char* value : {static_cast<const char*>(nullptr), "", "not/absolute"}) {
        ScopedEnv home("HOME", value);
        EXPECT_TRUE(XdgDirs::Home().is_absolute()) << (value ? value : "(unset)");
        // With its own variable unset, the cache folder has to be derived from the home folder
        // under test.
        ScopedEnv cache("XDG_CACHE_HOME", nullptr);
        EXPECT_TRUE(XdgDirs::CacheHome().is_absolute());
    }
}
