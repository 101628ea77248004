#include "engine/net/HttpResponse.h"

#include <cctype>

namespace engine {

const std::string* HttpResponse::FindHeader(std::string_view name) const {
    for (auto& [n, v] : Headers) {
        if (n.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < n.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(n[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return &v;
    }
    return nullptr;
}

}  // namespace engine
