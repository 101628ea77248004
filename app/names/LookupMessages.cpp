/*
 * Sorts a lookup's HTTP answer into nobody found or a sentence about the failure. SaysNoSuchPlayer
 * has to be asked first, because DescribeFailure words a 404 as a refusal like any other error
 * status.
 */
#include "app/names/LookupMessages.h"

namespace app::lookup {

bool SaysNoSuchPlayer(const engine::HttpResponse& response) {
    // The service answers an unknown name with 404, or with 204 and no body.
    if (response.Ok()) return response.Status == 204 || response.Text().find_first_not_of(" \t\r\n") == std::string::npos;
    return response.Result == engine::HttpResult::ProtocolError && response.Status == 404;
}

std::string DescribeFailure(const engine::HttpResponse& response, const std::string& what) {
    if (response.Result == engine::HttpResult::ConnectionError)
        return "No connection to the player service. Check your connection, then press Search again.";
    if (response.Result == engine::HttpResult::ProtocolError && response.Status > 0)
        return "The player service refused the " + what + " (error " + std::to_string(response.Status) + "). Try again later.";
    // Left for every other result, including a protocol error that carries no status.
    return UNREADABLE;
}

}  // namespace app::lookup
