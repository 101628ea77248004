// account-emulator: serves sample players as the game publisher's account and session
// services on loopback. The first line of standard output is the base URL.
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "tools/account-emulator/AccountEmulator.h"
#include "engine/version/BuildVersion.h"

namespace {
// _exit may be called from a signal handler, unlike exit. It ends the process at once, with no
// destructors run and no streams flushed.
void OnSignal(int) { _exit(0); }
}  // namespace

int main(int argc, char** argv) {
    tools::AccountEmulatorOptions o;
    std::string playersFile, writeSample;
    CLI::App app{"Loopback stand-in for the game publisher's account and session services"};
    app.set_version_flag("--version", engine::BuildVersion::Line("account-emulator"));
    app.add_option("--players", playersFile, "JSON file of players (default: the built-in sample players)")
        ->check(CLI::ExistingFile);
    app.add_option("--write-sample-players", writeSample, "Write the built-in sample players to this file and exit");
    app.add_option("--port", o.Port, "Port on 127.0.0.1 (default: any free port)");
    app.add_option("--threads", o.Threads, "Worker threads");
    app.add_option("--delay-ms", o.DelayMs, "Delay before every answer");
    app.add_option("--request-log", o.RequestLog, "Append one JSON line per request to this file");
    CLI11_PARSE(app, argc, argv);

    // The sample is written before any players are read or a port is taken, so this mode starts no
    // server.
    if (!writeSample.empty()) {
        std::ofstream(writeSample) << tools::SamplePlayersDocument().dump(2) << '\n';
        return 0;
    }
    std::vector<tools::Player> players;
    try {
        players = playersFile.empty() ? tools::ReadPlayers(tools::SamplePlayersDocument()) : tools::ReadPlayersFile(playersFile);
    } catch (const std::exception& e) {
        // A players file that cannot be used exits with 2; a failed bind, or Serve returning
        // false, exits with 1.
        std::cerr << "account-emulator: " << e.what() << '\n';
        return 2;
    }
    tools::AccountEmulator emulator(o, std::move(players));
    // Binding comes before the URL is printed, so the printed port is the one really taken, also
    // when any free port was asked for.
    const int port = emulator.Bind();
    if (port <= 0) {
        std::cerr << "account-emulator: cannot bind 127.0.0.1:" << o.Port << '\n';
        return 1;
    }
    // std::endl flushes. A program reading this through a pipe could otherwise wait for the URL as
    // long as Serve runs, and OnSignal would drop the buffered line.
    std::cout << "http://127.0.0.1:" << port << std::endl;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    return emulator.Serve() ? 0 : 1;
}
