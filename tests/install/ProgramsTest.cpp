// Every installed program answers --version with the project's version and --help with
// its options, and exits 0 for both.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Code holds the exit status from 0 to 255, or -1 if the command did not exit normally.
struct Output {
    int Code;
    std::string Text;
};

Output RunProgram(const std::string& program, const std::string& args) {
    // Merging stderr into stdout puts complaints into Text too, so a failed expectation that
    // streams Text shows them. The shell splits args into words, as they are pasted in unquoted.
    const std::string command = std::string(BLOCKSHELF_BIN_DIR) + "/" + program + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("popen failed");
    std::string text;
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) text.append(buffer.data(), n);
    // pclose waits for the command and returns its wait status. It comes after the read loop has
    // met end of file, since closing earlier could stop a program that is still writing.
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

const char* const PROGRAMS[] = {"blockshelf", "texconv", "catalog-gen", "storage-emulator", "account-emulator", "blockshelf-catalog"};

}  // namespace

TEST(Programs, EachPrintsItsNameAndTheProjectVersionAndTheCommitOfACheckout) {
    // exists accepts .git as a folder or as the file a linked worktree has. Without it no commit
    // is demanded of the version line.
    const bool checkout = std::filesystem::exists(std::string(BLOCKSHELF_SOURCE_DIR) + "/.git");
    for (const char* program : PROGRAMS) {
        const Output out = RunProgram(program, "--version");
        EXPECT_EQ(out.Code, 0) << program;
        const std::string expected = std::string(program) + " " + BLOCKSHELF_VERSION;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that leaves room for the commit after the version.
        EXPECT_EQ(out.Text.rfind(expected, 0), 0u) << out.Text;
        if (checkout) { EXPECT_NE(out.Text.find(" (commit "), std::string::npos) << out.Text; }
        EXPECT_EQ(out.Text.back(), '\n');
    }
}

TEST(Programs, EachExplainsItsOptionsWithHelp) {
    for (const char* program : PROGRAMS) {
        const Output out = RunProgram(program, "--help");
        EXPECT_EQ(out.Code, 0) << program;
        EXPECT_NE(out.Text.find("--version"), std::string::npos) << out.Text;
        EXPECT_NE(out.Text.find("--help"), std::string::npos) << out.Text;
    }
}
