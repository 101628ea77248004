// catalog-gen: writes the sample catalog's app folder (see docs/catalog.md).
#include <iostream>

#include <CLI/CLI.hpp>

#include "CatalogGenerator.h"
#include "engine/version/BuildVersion.h"

// Returns 0 on success, 1 when generating throws and 2 when the target options do not fit
// together. Help, version and parse errors return from inside the parse macro with the library's
// own code.
int main(int argc, char** argv) {
    CLI::App cli{"Writes the sample catalog's app folder"};
    cli.set_version_flag("--version", engine::BuildVersion::Line("catalog-gen"));
    catalog_gen::GeneratorOptions options;
    std::string out;
    bool largeOnly = false;
    std::string source;
    cli.add_option("--out", out, "App folder to write (created if missing)");
    cli.add_option("--source", source, "Write the sample as a publisher's source folder instead (see docs/publishing.md)");
    cli.add_option("--seed", options.Seed, "Seed; the same seed writes the same bytes");
    cli.add_option("--large", options.Large, "Also write content-large.json with this many items (with --source: a source of this many items instead of the sample)");
    cli.add_flag("--large-only", largeOnly, "Write only content-large.json and the manifest");
    CLI11_PARSE(cli, argc, argv);
    // The two sides are equal when both options are given or both are missing, so this one test
    // demands exactly one target.
    if (out.empty() == source.empty()) {
        std::cerr << "catalog-gen: give --out or --source\n";
        return 2;
    }
    // The source form is handled in full here and returns, so --large-only has no effect on it. A
    // count above 0 replaces the sample by the large source.
    if (!source.empty()) {
        try {
            if (options.Large > 0) catalog_gen::CatalogGenerator::GenerateLargeSource(source, options.Seed, options.Large);
            else catalog_gen::CatalogGenerator::GenerateSource(source, options.Seed);
        } catch (const std::exception& e) {
            std::cerr << "catalog-gen: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    options.Out = out;
    // With --large-only the ordinary sample files are switched off.
    options.SampleFiles = !largeOnly;
    try {
        // The summary goes to standard output and errors to standard error, so the JSON can be
        // piped on.
        std::cout << catalog_gen::CatalogGenerator::Generate(options).dump(2) << "\n";
    } catch (const std::exception& e) {
        std::cerr << "catalog-gen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
