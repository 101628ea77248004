// texconv: pictures (PNG/JPEG) -> ready-texture files (ETC2 payload + width/height trailer).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/TextureConverter.h"
#include "engine/version/BuildVersion.h"

namespace fs = std::filesystem;
using namespace engine;

// Turns the pictures named on the command line into texture files in one output folder. The inputs
// are first flattened into a list of files, then each file gets an output name, passes two
// collision checks and goes to TextureConverter. A bad input or a failed conversion is counted and
// the run goes on, so one broken picture doesn't stop a batch. The result table goes to stdout and
// the progress line to stderr. The exit code is 0 when nothing failed, 1 when anything did, and 2
// for an extension with a path separator.
int main(int argc, char** argv) {
    CLI::App app{"Converts PNG / JPEG pictures into ready-texture files (ETC2, lower-left crop to multiples of 4)."};
    app.set_version_flag("--version", engine::BuildVersion::Line("texconv"));
    std::vector<std::string> inputs;
    std::string outDir, format = "auto", quality = "normal";
    unsigned threads = 0;
    app.add_option("inputs", inputs, "Picture files or folders (every file directly inside)")->required();
    bool keepNames = false;
    std::string extension = ".tex";
    app.add_option("-o,--output", outDir, "Output folder; each output is named after its input with the ready-texture extension")
        ->required();
    app.add_option("--extension", extension, "Extension of the outputs (default .tex)");
    app.add_flag("--keep-names", keepNames, "Outputs keep their input's file name, extension included");
    app.add_option("--format", format, "auto: RGBA when any pixel is transparent; rgb; rgba")
        ->check(CLI::IsMember({"auto", "rgb", "rgba"}));
    app.add_option("--quality", quality, "Encoder effort")->check(CLI::IsMember({"normal", "high"}));
    app.add_option("--threads", threads, "Encoder threads (0: all cores)");
    CLI11_PARSE(app, argc, argv);
    Log::SetQuiet(true);

    std::vector<fs::path> files;
    int failures = 0;
    for (const std::string& in : inputs) {
        std::error_code ec;
        if (fs::is_directory(in, ec)) {
            // Directory iteration has no specified order; sorting makes the table, and which file
            // wins a name clash, the same on every run. Subfolders are not entered.
            std::set<fs::path> sorted;
            for (const auto& entry : fs::directory_iterator(in, ec))
                if (entry.is_regular_file()) sorted.insert(entry.path());
            files.insert(files.end(), sorted.begin(), sorted.end());
        } else if (fs::is_regular_file(in, ec)) {
            files.emplace_back(in);
        } else {
            std::fprintf(stderr, "texconv: %s: no such file or folder\n", in.c_str());
            ++failures;
        }
    }

    // "tex" becomes ".tex"; an empty extension stays empty, so outputs are then named by the bare
    // stem.
    if (!extension.empty() && extension.front() != '.') extension.insert(extension.begin(), '.');
    if (extension.find_first_of("/\\") != std::string::npos) {
        std::fprintf(stderr, "texconv: --extension must not hold a path separator\n");
        return 2;
    }
    // An output must never replace an input: the picture would be lost under ETC2 bytes.
    std::set<fs::path> inputSet;
    // Canonical paths let different spellings of one file, such as "a/../b.png" and "b.png",
    // compare equal in the check before each conversion.
    for (const fs::path& in : files) inputSet.insert(fs::weakly_canonical(in));

    const ConvertKind kind = format == "rgb" ? ConvertKind::Rgb : format == "rgba" ? ConvertKind::Rgba : ConvertKind::Auto;
    Etc2EncodeOptions options{quality == "high" ? Etc2Effort::High : Etc2Effort::Normal, threads};
    std::map<std::string, fs::path> written;  // output name -> the input that produced it
    std::printf("%-32s %11s %11s %-10s %10s %8s\n", "file", "source", "texture", "format", "bytes", "PSNR dB");
    for (size_t i = 0; i < files.size(); ++i) {
        const fs::path& in = files[i];
        // For "cat.png" this gives "cat.tex", or "cat.png" with --keep-names, where the extension
        // option has no effect.
        const std::string name = keepNames ? in.filename().string() : in.stem().string() + extension;
        std::fprintf(stderr, "\r[%zu/%zu] %-40s", i + 1, files.size(), name.c_str());
        std::fflush(stderr);
        // All outputs share one folder, so "cat.png" and "cat.jpg" both want "cat.tex": the first
        // one converted keeps it. The same file listed twice is also caught here.
        if (auto clash = written.find(name); clash != written.end()) {
            std::printf("%-32s FAILED: same output name as %s\n", name.c_str(), clash->second.string().c_str());
            ++failures;
            continue;
        }
        const fs::path out = fs::path(outDir) / name;
        // The weak form is needed because the output usually doesn't exist yet, which plain
        // canonical would treat as an error.
        if (inputSet.count(fs::weakly_canonical(out))) {
            std::printf("%-32s FAILED: the output %s is one of the inputs\n", in.filename().string().c_str(), out.string().c_str());
            ++failures;
            continue;
        }
        ConvertResult r = TextureConverter::ConvertImageFile(in, out, kind, options);
        if (!r.Ok) {
            std::printf("%-32s FAILED: %s\n", name.c_str(), r.Error.c_str());
            ++failures;
            continue;
        }
        // Recorded only after success, so a failed picture leaves its name free for a later input,
        // and the map's size is the converted count.
        written.emplace(name, in);
        const std::string source = std::to_string(r.SourceWidth) + "x" + std::to_string(r.SourceHeight);
        const std::string size = std::to_string(r.Width) + "x" + std::to_string(r.Height);
        std::printf("%-32s %11s %11s %-10s %10zu %8.2f\n", name.c_str(), source.c_str(), size.c_str(),
                    std::string(FormatName(r.Format)).c_str(), r.Bytes, r.Psnr);
    }
    // Blanks out the progress line before the summary.
    std::fprintf(stderr, "\r%-60s\r", "");
    std::printf("%zu converted, %d failed\n", written.size(), failures);
    return failures ? 1 : 0;
}
