#pragma once
// nlohmann parsing with the nesting limit of outside JSON: a text nested too deep fails
// as a parse error, like any other unreadable text, before the parser sees it.
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/io/JsonNesting.h"

namespace engine {

/// Throws nlohmann::json::parse_error for text that is not JSON or is nested deeper than
/// MAX_JSON_NESTING.
template <typename Json = nlohmann::json>
Json ParseJson(std::string_view text) {
    if (auto at = FindTooDeepNesting(text)) throw Json::parse_error::create(101, *at + 1, TooDeepReason(*at), nullptr);
    return Json::parse(text);
}

/// As ParseJson, but a discarded value instead of the exception.
template <typename Json = nlohmann::json>
Json ParseJsonOrDiscarded(std::string_view text) {
    if (FindTooDeepNesting(text)) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}

}  // namespace engine
