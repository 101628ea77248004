#pragma once
// What both pack writers put in a new manifest: the pack's name, and a fresh UUID for the
// header and for its one module (the game tells packs apart by them).
#include "engine/encoding/Uuid.h"

#include <string>

namespace app {

template <typename Manifest>
Manifest MakePackManifest(const std::string& packName) {
    Manifest manifest;
    manifest.Header.Name = packName;
    manifest.Header.Uuid = engine::Uuid::NewV4().ToString();
    typename decltype(manifest.Modules)::value_type module;
    module.Uuid = engine::Uuid::NewV4().ToString();
    manifest.Modules.push_back(module);
    return manifest;
}

}  // namespace app
