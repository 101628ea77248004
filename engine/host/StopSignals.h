#pragma once
// SIGTERM, SIGINT and SIGHUP as a request to quit: the handler only notes the request
// (and wakes a reader waiting on WakeFd()); the hosts then quit as the user would, so the
// scene is destroyed and the settings written.
namespace engine {

class StopSignals {
public:
    /// Installs the handlers (once per process).
    static void Install();
    static bool Requested();
    /// Readable once a stop was requested; -1 before Install().
    static int WakeFd();
    /// For tests: forget a request.
    static void Reset();
};

}  // namespace engine
