#pragma once
// Addresses objects by their path of names from the scene root: "Canvas/Panels/Menu";
// "Name[2]" picks the third sibling of that name; the empty path is the root.
#include <string>

namespace engine {

class GameObject;

class ObjectPath {
public:
    /// The object at `path` under `root`, or nullptr.
    static GameObject* Find(GameObject& root, const std::string& path);
    /// The path that Find resolves back to this object.
    static std::string Of(const GameObject& object);
};

}  // namespace engine
