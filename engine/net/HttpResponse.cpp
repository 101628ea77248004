/*
 * Finds a response header with ASCII case ignored; the first match in Headers wins.
 */
#include "engine/net/HttpResponse.h"

#include "engine/encoding/Ascii.h"

namespace engine {

const std::string* HttpResponse::FindHeader(std::string_view name) const {
    for (auto& [n, v] : Headers)
        if (Ascii::EqualsIgnoreCase(n, name)) return &v;
    return nullptr;
}

}  // namespace engine
