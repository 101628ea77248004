/*
 * Starts the catalog program as a child process, waits for it and hands back its exit status and
 * printed text, with file helpers for preparing inputs and comparing results. Output travels
 * through two files in a scratch folder, which are read once the child has ended and vanish with
 * the folder. The shared sample is generated from source and built through the same run function,
 * then kept until the test program exits.
 */
#include "tests/catalogtool/ToolSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "CatalogGenerator.h"

extern char** environ;

namespace catalogtool_test {

namespace fs = std::filesystem;

ToolRun RunTool(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    ScratchFolder io("run");
    fs::path out = io / "out", err = io / "err";
    std::vector<std::string> all{std::string(BLOCKSHELF_BIN_DIR) + "/blockshelf-catalog"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of the vector, so neither vector may grow or change
    // between here and the spawn.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The caller's entries go in front of the inherited ones, so a lookup that takes the first
    // match for a repeated name finds the caller's value.
    std::vector<std::string> environment(env);
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files rather than pipes: the child can print any amount without blocking while the parent
    // sits in waitpid.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start blockshelf-catalog");
    int status = 0;
    waitpid(pid, &status, 0);
    ToolRun run;
    // A child ended by a signal has no exit code and is reported as -1.
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = ReadFile(out);
    run.Err = ReadFile(err);
    return run;
}

ScratchFolder::ScratchFolder(const std::string& tag) {
    std::random_device device;
    _path = fs::temp_directory_path() / ("blockshelf-cattool-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(device()));
    fs::create_directories(_path);
}

ScratchFolder::~ScratchFolder() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(_path, ec);
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::map<std::string, std::string> ReadTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->path().filename().string()[0] == '.') continue;
        // Keys use forward slashes and are relative to root, so two trees in different places can
        // be compared as maps.
        if (it->is_regular_file()) files[fs::relative(it->path(), root).generic_string()] = ReadFile(it->path());
    }
    return files;
}

const BuiltSample& SharedSample() {
    static ScratchFolder folder("sample");
    // If the build throws, the static stays uninitialised and the next call tries again in the
    // same folder.
    static BuiltSample sample = [] {
        BuiltSample s{folder / "source", folder / "out"};
        catalog_gen::CatalogGenerator::GenerateSource(s.Source, 1);
        ToolRun run = RunTool({"build", s.Source.string(), "-o", s.Out.string()});
        if (run.Status != 0) throw std::runtime_error("the sample does not build: " + run.Err);
        return s;
    }();
    return sample;
}

}  // namespace catalogtool_test
