#include "tests/net/EmulatorProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace fs = std::filesystem;

std::string EmulatorProcess::Binary() { return std::string(BLOCKSHELF_BIN_DIR) + "/storage-emulator"; }

EmulatorProcess::EmulatorProcess(const std::string& binary, const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> all{binary};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    _pid = fork();
    if (_pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // a crashed test leaves no emulator behind
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    if (_pid < 0) {
        close(out[0]);
        throw std::runtime_error("fork failed");
    }
    // The first line is the base URL; read it byte by byte so nothing else is consumed.
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    auto colon = line.rfind(':');
    if (line.rfind("http://127.0.0.1:", 0) != 0 || colon == std::string::npos) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
        throw std::runtime_error(binary + " did not start: '" + line + "'");
    }
    _baseUrl = line;
    _port = std::stoi(line.substr(colon + 1));
}

EmulatorProcess::~EmulatorProcess() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(_pid, nullptr, WNOHANG) == _pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
}

TempFolder::TempFolder() {
    std::random_device device;
    fs::path p = fs::temp_directory_path() / ("blockshelf-net-" + std::to_string(getpid()) + "-" + std::to_string(device()));
    fs::create_directories(p);
    _path = p.string();
}

TempFolder::~TempFolder() {
    std::error_code ec;
    fs::remove_all(_path, ec);
}

void TempFolder::Write(const std::string& relative, const std::string& content) const {
    fs::path p = fs::path(_path) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

int ClosedLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace testing_support
