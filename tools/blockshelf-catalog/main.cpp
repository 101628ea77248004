// blockshelf-catalog: the publisher's tool. build turns a source folder into the app
// folder, check reads an app folder as the app will, publish uploads what changed
// (docs/publishing.md).
#include <unistd.h>

#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "app/remote/StorageSettings.h"
#include "engine/core/Log.h"
#include "engine/version/BuildVersion.h"
#include "tools/blockshelf-catalog/CatalogBuilder.h"
#include "tools/blockshelf-catalog/CatalogChecker.h"
#include "tools/blockshelf-catalog/CheckReport.h"
#include "tools/blockshelf-catalog/Publisher.h"
#include "tools/blockshelf-catalog/RemoteFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace catalog_tool;

// Exit code 2 means the command could not be carried out as asked: bad arguments, a missing
// folder, a configuration error or failed access to the storage. Code 1 is for a run that ended
// with errors and for other exceptions.
constexpr int USAGE_OR_ACCESS = 2;

/// --config when given (it must exist), else the user's default configuration file.
engine::Configuration LoadConfiguration(const std::string& file) {
    if (!file.empty()) return engine::Configuration::Load(file, true);
    return engine::Configuration::Load(engine::Configuration::DefaultFile());
}

// The three caps are passed by position, JSON first, then file, then image, so a change to the
// order in FileLimits has to be repeated here. Local and remote checks both use them, which holds
// a built folder to the same limits as the storage folder.
FileLimits LimitsOf(const app::StorageSettings& settings) {
    return {settings.MaxJsonBytes, settings.MaxFileBytes, settings.MaxImageBytes};
}

// Warnings leave the exit code at 0, while a single error makes it 1. Messages go to stderr and
// the summary line to stdout, so a script can read the counts without filtering.
int RunBuild(const std::string& source, const std::string& out, const std::string& config, unsigned jobs) {
    BuildOptions options;
    options.Source = source;
    options.Out = out;
    options.Files = CatalogFiles::From(LoadConfiguration(config));
    options.Jobs = jobs;
    BuildResult result = CatalogBuilder::Build(options, std::cerr, isatty(STDERR_FILENO) == 1);
    for (const auto& warning : result.Warnings) std::cerr << "warning: " << warning << '\n';
    for (const auto& error : result.Errors) std::cerr << "error: " << error << '\n';
    // With two errors the line reads like "written 3, unchanged 10, removed 1, 2 errors"; without
    // errors it ends after the removed count.
    std::cout << "written " << result.Written << ", unchanged " << result.Unchanged << ", removed " << result.Removed
              << (result.Errors.empty() ? "" : ", " + std::to_string(result.Errors.size()) + " errors") << '\n';
    return result.Errors.empty() ? 0 : 1;
}

int RunCheck(const std::string& dir, bool remote, const std::string& config, bool json) {
    // True when both or neither are given. With --remote and a folder it compares true with true,
    // with neither it compares false with false, and both cases are turned away.
    if (remote == !dir.empty()) {
        std::cerr << "check: give a built folder or --remote, not both\n";
        return USAGE_OR_ACCESS;
    }
    if (!remote && !fs::is_directory(dir)) {
        std::cerr << "check: " << dir << " is not a folder\n";
        return USAGE_OR_ACCESS;
    }
    engine::Configuration configuration = LoadConfiguration(config);
    app::StorageSettings settings = app::StorageSettings::FromConfiguration(configuration);
    // Names the configuration leaves unset come from the built folder's manifest.
    CatalogFiles files = CatalogFiles::From(configuration, remote ? CatalogFiles{} : CatalogFiles::OfBuiltFolder(dir));
    std::vector<Finding> findings;
    if (remote) {
        // The client is declared before the folder built on it, so it is destroyed after it.
        StorageClient client(settings);
        RemoteFolder folder(client);
        engine::Log::SetQuiet(true);  // every problem is a finding; the readers' log lines would repeat them
        findings = CatalogChecker(folder, files, LimitsOf(settings)).Run();
    } else {
        LocalFolder folder(dir);
        engine::Log::SetQuiet(true);
        findings = CatalogChecker(folder, files, LimitsOf(settings)).Run();
    }
    if (json) CheckReport::PrintJson(std::cout, findings);
    else CheckReport::PrintText(std::cout, findings);
    return CheckReport::Errors(findings) ? 1 : 0;
}

int RunPublish(const std::string& out, const std::string& config, bool dryRun) {
    if (!fs::is_directory(out)) {
        std::cerr << "publish: " << out << " is not a folder\n";
        return USAGE_OR_ACCESS;
    }
    // The credentials never come from the built folder, only from --config or the user's file.
    engine::Configuration configuration = LoadConfiguration(config);
    PublishOptions options{out, CatalogFiles::From(configuration, CatalogFiles::OfBuiltFolder(out)), dryRun};
    StorageClient client(app::StorageSettings::FromConfiguration(configuration));
    // The publisher's result becomes the exit code of the process unchanged.
    return Publisher::Publish(options, client, std::cout, std::cerr);
}

}  // namespace

// Parsing and running have separate try blocks, because a parse exception also carries the help
// and version requests and has to go back through CLI11. The option variables live here for the
// whole run, since CLI11 keeps references to them and fills them in during parse.
int main(int argc, char** argv) {
    CLI::App cli{"Builds, checks and publishes the catalog"};
    cli.set_version_flag("--version", engine::BuildVersion::Line("blockshelf-catalog"));
    // Exactly one subcommand must be present. The dispatch below relies on this when it takes
    // publish as the remaining case.
    cli.require_subcommand(1);
    // The three subcommands share this variable, which works because one of them is chosen per
    // run.
    std::string config;

    auto* build = cli.add_subcommand("build", "Turn a source folder into the app folder");
    std::string source, out;
    // Stays 0 when --jobs is absent, and 0 is handed on to the builder as it is.
    unsigned jobs = 0;
    build->add_option("SRC", source, "Source folder")->required();
    build->add_option("-o,--out", out, "Folder to write")->required();
    build->add_option("--config", config, "Configuration file whose catalog.* settings name the catalog files");
    build->add_option("--jobs", jobs, "Worker threads (default: every core)");

    auto* check = cli.add_subcommand("check", "Read an app folder as the app will and report findings");
    std::string dir;
    bool remote = false, json = false;
    // Not marked required, since --remote takes its place; RunCheck enforces that one of the two
    // is there.
    check->add_option("DIR", dir, "Built folder");
    check->add_flag("--remote", remote, "Check the storage folder through the service instead");
    check->add_option("--config", config, "Configuration file (catalog.* names, storage credentials, http caps)");
    check->add_flag("--json", json, "Print one JSON document");

    auto* publish = cli.add_subcommand("publish", "Upload the built folder's changed files, the catalog files last");
    std::string built;
    bool dryRun = false;
    publish->add_option("OUT", built, "Built folder")->required();
    publish->add_option("--config", config, "Configuration file with the storage settings and credentials");
    publish->add_flag("--dry-run", dryRun, "Print what would be uploaded; upload nothing");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the help, the version or the error text and returns 0 for the first two. The
        // library's other codes are folded into 2, so callers see just 0, 1 and 2.
        int code = cli.exit(e);
        return code == 0 ? 0 : USAGE_OR_ACCESS;
    }
    try {
        if (*build) return RunBuild(source, out, config, jobs);
        if (*check) return RunCheck(dir, remote, config, json);
        return RunPublish(built, config, dryRun);
    } catch (const engine::ConfigurationError& e) {
        // The specific handlers come before the one for std::exception, because handlers are tried
        // in order and a general one placed first would turn code 2 into 1 for types derived from
        // it.
        std::cerr << "blockshelf-catalog: " << e.what() << '\n';
        return USAGE_OR_ACCESS;
    } catch (const AccessError& e) {
        std::cerr << "blockshelf-catalog: " << e.what() << '\n';
        return USAGE_OR_ACCESS;
    } catch (const std::exception& e) {
        std::cerr << "blockshelf-catalog: " << e.what() << '\n';
        return 1;
    }
}
