#pragma once
// Running blockshelf-catalog in a test: its exit status and what it printed, temporary
// folders, and the built sample every test starts from.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace catalogtool_test {

struct ToolRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

/// Runs build/bin/blockshelf-catalog with the arguments; `env` entries ("NAME=value") are
/// added to the environment of that run only.
ToolRun RunTool(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

/// A fresh folder under the system temp folder, removed with the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag);
    ~ScratchFolder();
    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& relative) const { return _path / relative; }

private:
    std::filesystem::path _path;
};

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& bytes);
/// Relative path -> bytes of every regular file below root, hidden files left out.
std::map<std::string, std::string> ReadTree(const std::filesystem::path& root);

/// The sample as a source folder and its build, made once per test program.
struct BuiltSample {
    std::filesystem::path Source;
    std::filesystem::path Out;
};
const BuiltSample& SharedSample();

}  // namespace catalogtool_test
