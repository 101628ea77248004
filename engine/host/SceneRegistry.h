/*
 * Maps names to functions that build a scene from a SceneContext; Names lists them in sorted
 * order, as the map keeps them.
 */
#pragma once
// Named scene builders the binary can open with --scene NAME.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class AutomationDriver;
class Runtime;

struct SceneContext {
    Runtime& runtime;
    AutomationDriver* automation;  // null when not automated
};

class SceneRegistry {
public:
    using Builder = std::function<void(SceneContext&)>;

    // Registering a name again replaces its earlier builder.
    void Register(const std::string& name, Builder builder) { _builders[name] = std::move(builder); }
    // Null for an unknown name; otherwise points into the map and stays valid as other names are
    // added.
    const Builder* Find(const std::string& name) const {
        auto it = _builders.find(name);
        return it == _builders.end() ? nullptr : &it->second;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto& [n, b] : _builders) names.push_back(n);
        return names;
    }

private:
    std::map<std::string, Builder> _builders;
};

}  // namespace engine
