// storage-emulator: serves a folder as the storage service's app folder on loopback.
// The first line of standard output is the base URL, e.g. "http://127.0.0.1:40123".
#include <unistd.h>

#include <csignal>
#include <iostream>

#include <CLI/CLI.hpp>

#include "tools/storage-emulator/StorageEmulator.h"
#include "engine/version/BuildVersion.h"

namespace {
// Every log line is flushed as it is written, so a signal may end the process at once
// (a graceful stop would wait for idle keep-alive connections).
void OnSignal(int) { _exit(0); }
}  // namespace

// Exit codes: 0 for a normal end, 1 when binding or serving fails, 2 when the credentials can't be
// loaded. Option errors return the parser's own code.
int main(int argc, char** argv) {
    tools::EmulatorOptions o;
    std::string credentials;
    CLI::App app{"Loopback stand-in for the storage service (token and download endpoints)"};
    app.set_version_flag("--version", engine::BuildVersion::Line("storage-emulator"));
    app.add_option("--root", o.Root, "Folder served as the app folder")->check(CLI::ExistingDirectory);
    app.add_option("--port", o.Port, "Port on 127.0.0.1 (default: any free port)");
    app.add_option("--threads", o.Threads, "Worker threads (one per open connection)");
    app.add_option("--app-key", o.AppKey, "App key expected in the token request");
    app.add_option("--app-secret", o.AppSecret, "App secret expected in the token request");
    app.add_option("--refresh-token", o.RefreshToken, "Refresh token expected in the token request");
    app.add_option("--credentials", credentials, "JSON file with app_key, app_secret, refresh_token (flat or under \"storage\")")
        ->check(CLI::ExistingFile);
    app.add_option("--request-log", o.RequestLog, "Append one JSON line per request to this file");
    // Uploads and folder listings roll against this rate too, since their handlers share
    // InjectFault.
    app.add_option("--fail-rate", o.FailRate, "Share of downloads answered with 500 (0..1)")->check(CLI::Range(0.0, 1.0));
    app.add_option("--seed", o.Seed, "Seed of the fault dice");
    // Paths are matched exactly and without a leading slash, as in "a/b.txt". For a listing of the
    // app folder itself the key is "/".
    app.add_option("--fail-path", o.FailPaths, "Storage-relative path answered with 500 (repeatable)");
    app.add_option("--truncate-path", o.TruncatePaths, "Storage-relative path whose body is cut off halfway (repeatable)");
    app.add_option("--truncate-rate", o.TruncateRate, "Share of downloads cut off halfway (0..1)")->check(CLI::Range(0.0, 1.0));
    app.add_option("--delay-ms", o.DelayMs, "Delay before every answer");
    app.add_option("--token-ttl", o.TokenTtlSeconds, "Seconds until an access token expires");
    app.add_option("--clock-file", o.ClockFile,
                   "Token lifetimes run on the seconds written in this file (missing or unreadable: 0) "
                   "instead of the real clock");
    app.add_option("--token-fault", o.TokenFault,
                   "Token endpoint fault: refuse (400 JSON), empty (500, no body), text (503, plain text), "
                   "leak (401 JSON that carries an access_token all the same)")
        ->check(CLI::IsMember({"", "refuse", "empty", "text", "leak"}));
    // Uploads and listings of the path count towards the same total as each other: with a count of
    // 1, a failed listing leaves the next upload to succeed.
    app.add_option("--flaky-path", o.FlakyPaths, "Storage-relative path whose first --flaky-count downloads fail (repeatable)");
    app.add_option("--flaky-count", o.FlakyCount, "How many downloads of each flaky path fail (default 1)");
    app.add_option("--flaky-status", o.FlakyStatus, "Status of the failing answers of a flaky path (default 503)");
    // 0 sends the header with "0"; a negative value leaves it out.
    app.add_option("--retry-after", o.RetryAfterSeconds, "Retry-After seconds sent with the failing answers of a flaky path");
    // The upload and listing handlers don't consult this list, nor those for stalled, truncated
    // and gzip paths.
    app.add_option("--hang-path", o.HangPaths,
                   "Storage-relative path whose requests get no answer at all (held open, repeatable)");
    app.add_option("--stall-path", o.StallPaths,
                   "Storage-relative path whose body stops halfway while the connection stays open (repeatable)");
    app.add_option("--gzip-bomb", o.GzipBombPaths, "Storage-relative path answered with gzip that unpacks to --gzip-bomb-mb MB (repeatable)");
    app.add_option("--gzip-bomb-mb", o.GzipBombMegabytes, "Unpacked size of the gzip bomb in MB (default 64)");
    // Returns from main on a bad option and also after --help or --version. Before this line o
    // holds only its defaults, so anything that reads it must come later.
    CLI11_PARSE(app, argc, argv);

    try {
        // Runs after parsing because the file name is itself an option. A load error is reported
        // on standard error, which keeps standard output free for the URL.
        if (!credentials.empty()) o.LoadCredentials(credentials);
    } catch (const std::exception& e) {
        std::cerr << "storage-emulator: " << e.what() << '\n';
        return 2;
    }
    // The emulator takes the options by value, so later changes to o would not reach it.
    tools::StorageEmulator emulator(o);
    // Use the returned port from here on, as o.Port may only ask for any free one.
    int port = emulator.Bind();
    if (port <= 0) {
        std::cerr << "storage-emulator: cannot bind 127.0.0.1:" << o.Port << '\n';
        return 1;
    }
    // Printed only once the port is bound, so a script that reads the line can connect to a port
    // that is already taken. endl flushes, without which the line could sit in the buffer of a
    // pipe while Serve blocks.
    std::cout << "http://127.0.0.1:" << port << std::endl;
    // Both handlers must be set before Serve, which doesn't return until the server stops. They
    // end the process with status 0, so a script that stops the emulator by SIGINT or SIGTERM sees
    // success.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    return emulator.Serve() ? 0 : 1;
}
