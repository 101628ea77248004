#pragma once
// A stand-in opener: a shell script that records its argument vector (each argument
// followed by a NUL) to a file, so tests see exactly what the program was given.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace platform_test {

struct OpenerScript {
    std::filesystem::path Program;
    std::filesystem::path Output;

    explicit OpenerScript(const std::filesystem::path& dir) : Program(dir / "record-opener"), Output(dir / "argv.bin") {
        std::ofstream script(Program);
        // Written whole, then renamed, so a reader never sees half of it.
        script << "#!/bin/sh\n"
               << "out='" << Output.string() << "'\n"
               << "{ printf '%s\\0' \"$0\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } > \"$out.tmp\"\n"
               << "mv \"$out.tmp\" \"$out\"\n";
        script.close();
        ::chmod(Program.c_str(), 0755);
    }

    /// The recorded argv, once the script has run (waits up to 20 s for it).
    std::vector<std::string> Wait() const {
        for (int i = 0; i < 2000 && !std::filesystem::exists(Output); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(Output, std::ios::binary);
        std::string all(std::istreambuf_iterator<char>(in), {});
        std::vector<std::string> argv;
        size_t start = 0;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] == '\0') {
                argv.push_back(all.substr(start, i - start));
                start = i + 1;
            }
        return argv;
    }
};

}  // namespace platform_test
