// Deployment settings: unusable files are errors by file, line and column, never by their
// text; values of the wrong type are errors naming the key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TestRuntime.h"
#include "engine/io/Configuration.h"
#include "engine/io/Files.h"

namespace fs = std::filesystem;
using engine::Configuration;
using engine::ConfigurationError;

namespace {

// Planted in each broken file below, so that its appearance in an error message can be searched
// for.
const std::string SECRET = "s3cret-Value-0042";

// Gives the message of the configuration error, or an empty text when loading succeeds. An
// exception of another type passes through and fails the test.
std::string LoadError(const fs::path& file, bool mustExist) {
    try {
        Configuration::Load(file, mustExist);
    } catch (const ConfigurationError& e) {
        return e.what();
    }
    return "";
}

TEST(Configuration, UnusableFilesAreErrorsThatNeverQuoteTheirText) {
    auto dir = testing_support::MakeTempDir("config");
    struct Case {
        const char* Label;
        std::string Text;  // empty: no file is written
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"mistake after the secret", "{\"storage\": {\"app_secret\": \"" + SECRET + "\" \"x\": 1}}", "line 1, column"},
        {"control character inside the secret", "{\n \"storage.app_secret\": \"" + SECRET + "\x01\"}", "line 2, column"},
        {"cut off inside the secret", "{\"refresh_token\": \"" + SECRET, "not valid JSON"},
        {"root is an array", "[\"" + SECRET + "\"]", "must hold a JSON object"},
        {"root is a text", "\"" + SECRET + "\"", "must hold a JSON object"},
    };
    for (const auto& c : cases) {
        engine::Files::WriteAllText(dir / "config.json", c.Text);
        // With mustExist false an absent file is accepted, but a file that is there and cannot be
        // used must still be an error.
        const std::string error = LoadError(dir / "config.json", false);
        EXPECT_NE(error.find(c.Expected), std::string::npos) << c.Label << ": " << error;
        EXPECT_NE(error.find("config.json"), std::string::npos) << c.Label;
        // Searching for the first six characters, "s3cret", also catches a message that quotes
        // only the beginning of the value.
        EXPECT_EQ(error.find(SECRET.substr(0, 6)), std::string::npos) << c.Label << ": " << error;
    }
    EXPECT_NE(LoadError(dir / "absent.json", true).find("does not exist"), std::string::npos);
    EXPECT_EQ(LoadError(dir / "absent.json", false), "");  // the default file may be absent
    // A folder under the expected name is not the same as an absent file, so it is refused even
    // with mustExist false.
    fs::create_directory(dir / "folder.json");
    EXPECT_NE(LoadError(dir / "folder.json", false).find("is not a file"), std::string::npos);
    fs::remove_all(dir);
}

// Shows which conversions are accepted: the text "0.5" reads as a double, while the text "soon" or
// the number 2.5 does not read as an integer, nor 3 as a boolean, nor a boolean or number as text.
TEST(Configuration, AValueOfTheWrongTypeIsAnErrorNamingTheKeyAndNotTheValue) {
    auto dir = testing_support::MakeTempDir("config");
    engine::Files::WriteAllText(dir / "config.json", R"({"http": {"connect_timeout_s": "soon", "stall_timeout_s": 2.5,
        "retries": 3, "fast": true, "ratio": "0.5"}, "storage": {"app_key": 12345678, "list": ["a"]}})");
    const Configuration config = Configuration::Load(dir / "config.json", true);
    EXPECT_EQ(config.GetInt("http.retries"), 3);
    EXPECT_EQ(config.GetBool("http.fast"), true);
    EXPECT_DOUBLE_EQ(config.GetDouble("http.ratio"), 0.5);
    EXPECT_DOUBLE_EQ(config.GetDouble("http.stall_timeout_s"), 2.5);
    // The fallback is for a key that is absent; a present value of the wrong type throws in the
    // cases below.
    EXPECT_EQ(config.GetInt("http.absent", 7), 7);
    // Each read is wrapped in a function so that it runs, and throws, inside the try block of the
    // loop.
    const std::vector<std::pair<std::string, std::function<void()>>> wrong = {
        {"http.connect_timeout_s", [&] { config.GetInt("http.connect_timeout_s"); }},
        {"http.stall_timeout_s", [&] { config.GetInt("http.stall_timeout_s"); }},
        {"http.retries", [&] { config.GetBool("http.retries"); }},
        {"http.fast", [&] { config.GetString("http.fast"); }},
        {"storage.app_key", [&] { config.GetString("storage.app_key"); }},
        {"storage.list", [&] { config.GetDouble("storage.list"); }},
    };
    for (const auto& [key, read] : wrong) {
        try {
            read();
            ADD_FAILURE() << key << ": no error";
        } catch (const ConfigurationError& e) {
            EXPECT_NE(std::string(e.what()).find("'" + key + "'"), std::string::npos) << e.what();
            // The number is the value of storage.app_key, which the message for that key must
            // leave out while still naming the key in quotes.
            EXPECT_EQ(std::string(e.what()).find("12345678"), std::string::npos) << e.what();
        }
    }
    // An environment variable overrides the file and is looked up at each read, since the
    // configuration was loaded before it was set. An unusable override is an error and does not
    // fall back to the file's 3.
    setenv("BLOCKSHELF_HTTP_RETRIES", "many", 1);
    EXPECT_THROW(config.GetInt("http.retries"), ConfigurationError);
    setenv("BLOCKSHELF_HTTP_RETRIES", "5", 1);
    EXPECT_EQ(config.GetInt("http.retries"), 5);
    // The environment belongs to the whole process, so the variable must go before other tests
    // read the same key.
    unsetenv("BLOCKSHELF_HTTP_RETRIES");
    fs::remove_all(dir);
}

}  // namespace
