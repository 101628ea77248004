/*
 * Gives each test a runtime over its own temporary folder and makes catalog JSON with short calls.
 * The runtime's constructor creates the folder, starts the engine on it and resets the path state;
 * its destructor undoes this in the reverse order. The builders return ordered JSON, so entries
 * keep the order in which a test adds them. Item builders are meant to be handed to SubGroup,
 * whose result goes under one of the keys that EmptyContent lays out.
 */
#pragma once
// A runtime with a fresh data folder (for Local.Path and the settings store) and small
// builders of catalog JSON for the parser tests.
#include "app/catalog/Local.h"
#include "engine/core/Runtime.h"
#include "engine/io/Files.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace appcore_test {

inline std::filesystem::path MakeTempDir(const std::string& tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("bs-" + tag + "-XXXXXX")).string();
    // mkdtemp fills in the X characters within pattern itself and returns a pointer into it, so
    // the buffer must be writable and live until the path is built from it on return.
    char* made = mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    return made;
}

struct DataFolderRuntime {
    // Declared before Runtime so that the folder exists by the time the constructor passes it on.
    std::filesystem::path Dir = MakeTempDir("appcore");
    std::unique_ptr<engine::Runtime> Runtime;

    DataFolderRuntime() {
        engine::RuntimeOptions options;
        options.DataFolder = Dir;
        options.OpenLogFile = false;
        Runtime = std::make_unique<engine::Runtime>(std::move(options));
        // Local's state is shared by the whole process, so it is reset on both ends to keep one
        // test's folder from reaching the next.
        app::Local::ResetForTests();
    }
    ~DataFolderRuntime() {
        // The runtime goes first because it works in Dir. The removal takes an error code, as
        // throwing from a destructor would end the process.
        Runtime.reset();
        app::Local::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
    }
    engine::SettingsStore& Settings() { return Runtime->Settings(); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        auto file = Dir / name;
        engine::Files::WriteAllText(file, text);
        return file;
    }
};

using Json = nlohmann::ordered_json;

// The images are plain Json, so a test can pass an empty list or a value of the wrong type.
inline Json Mod(const std::string& name, Json images = Json::array({"mods/images/a_0.tex"})) {
    return {{"ppj55a1", name}, {"s2n32zr", "mods/source/" + name + ".mcaddon"}, {"b0av", images}, {"lt2c5vyd2", "d " + name}};
}
inline Json Map(const std::string& name) {
    return {{"a5miwp-553", name}, {"8prckf", "maps/source/" + name + ".mcworld"}, {"r7s", {"maps/images/" + name + ".tex"}}, {"9-wd93v", "d"}};
}
inline Json Skin(const std::string& name) {
    return {{"b-u2dq25wy", "skins/source/" + name + ".png"}, {"p2slf_5zwf", "skins/icons/" + name + ".tex"}};
}
inline Json Texture(const std::string& name) {
    return {{"4t_", name}, {"3vfdfv", "textures/source/" + name + ".mcpack"}, {"g4m8e5", "textures/icons/" + name + ".tex"}, {"cnu", "d"}};
}
inline Json Seed(const std::string& name, Json seed) {
    return {{"73d0hib", name}, {"c6jfb2", seed}, {"okgv", "seeds/icons/" + name + ".tex"}, {"wt814l0j", "d"}};
}

/// A subgroup of n items made by make(i).
template <typename F>
Json SubGroup(int n, F make) {
    // Keys are k0, k1 and so on in insertion order, so k10 comes after k9 and not after k1; n = 0
    // gives an empty object.
    Json items = Json::object();
    for (int i = 0; i < n; ++i) items["k" + std::to_string(i)] = make(i);
    return items;
}

/// All five categories present and empty.
inline Json EmptyContent() {
    return {{"9cuc-", Json::object()}, {"ftkp", Json::object()}, {"-easo", Json::object()}, {"9_jaxyhi", Json::object()}, {"5tr7f7bj0", Json::object()}};
}

}  // namespace appcore_test
