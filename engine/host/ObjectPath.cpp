/*
 * Translates between objects and textual paths in both directions. Find walks down from a given
 * root one path part at a time, while Of climbs the parents and writes the names in reverse. Both
 * count same-named living siblings from 0 in child order, and that shared numbering is what makes
 * a path from Of lead back to its object.
 */
#include "engine/host/ObjectPath.h"

#include <charconv>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        // Empty parts are dropped, so "/A//B/" gives the same two parts as "A/B".
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

}  // namespace

GameObject* ObjectPath::Find(GameObject& root, const std::string& path) {
    GameObject* current = &root;
    for (const std::string& part : Split(path)) {
        std::string name = part;
        int wanted = 0;
        if (part.size() > 2 && part.back() == ']') {
            size_t open = part.rfind('[');
            if (open != std::string::npos) {
                int n = 0;
                auto [ptr, ec] = std::from_chars(part.data() + open + 1, part.data() + part.size() - 1, n);
                // The brackets count as an index only if a number fills them: "Slot[2]" looks for
                // the third "Slot", while "Slot[a]" stays a literal name.
                if (ec == std::errc() && ptr == part.data() + part.size() - 1) {
                    name = part.substr(0, open);
                    wanted = n;
                }
            }
        }
        GameObject* next = nullptr;
        int seen = 0;
        for (auto& child : current->Children()) {
            if (!child->IsAlive() || child->Name() != name) continue;
            if (seen++ == wanted) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return current;
}

std::string ObjectPath::Of(const GameObject& object) {
    std::vector<std::string> parts;
    // Stops at the object without a parent, so the root's own name is left out.
    for (const GameObject* o = &object; o && o->Parent(); o = o->Parent()) {
        int index = 0;
        for (auto& sibling : o->Parent()->Children()) {
            if (sibling.get() == o) break;
            if (sibling->IsAlive() && sibling->Name() == o->Name()) ++index;
        }
        parts.push_back(index ? o->Name() + "[" + std::to_string(index) + "]" : o->Name());
    }
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return path;
}

}  // namespace engine
