#pragma once
// SIGTERM, SIGINT and SIGHUP as a request to quit: the handler only notes the request
// (and wakes a reader waiting on WakeFd()); the hosts then quit as the user would, so the
// scene is destroyed and the settings written. The quit waits for the frame running
// then; so that no frame, however long, keeps the process from answering, a process
// still there GraceSeconds() after the request ends at once with status 128 + the
// signal's number.
namespace engine {

class StopSignals {
public:
    /// Installs the handlers (once per process).
    static void Install();
    static constexpr double DEFAULT_GRACE_SECONDS = 10;
    /// How long an orderly quit may take after a request (before or after Install()).
    static void SetGraceSeconds(double seconds);
    static double GraceSeconds();
    static bool Requested();
    /// Readable once a stop was requested; -1 before Install().
    static int WakeFd();
    /// For tests: forget a request.
    static void Reset();
};

}  // namespace engine
