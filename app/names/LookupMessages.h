#pragma once
// What the lookup screen says when a lookup finds nobody or fails: which of the two
// (no connection, or the service refused) and what to do next.
#include "engine/net/HttpResponse.h"

#include <string>

namespace app::lookup {

inline constexpr const char* NO_PLAYER = "No player with this name";
inline constexpr const char* UNREADABLE = "The player service sent an answer that could not be read. Try again later.";

/// True when the answer says there is no player of that name (not found, or an empty body).
bool SaysNoSuchPlayer(const engine::HttpResponse& response);
/// The sentence for a failed request; `what` names what was asked for ("lookup", "skin").
std::string DescribeFailure(const engine::HttpResponse& response, const std::string& what);

}  // namespace app::lookup
