#pragma once
// Starts build/bin/storage-emulator as a child process for a test, reads its base URL
// from the first line and kills it when the object goes.
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

class EmulatorProcess {
public:
    /// Throws std::runtime_error when the emulator does not come up.
    explicit EmulatorProcess(const std::vector<std::string>& args) : EmulatorProcess(Binary(), args) {}
    /// Another emulator binary that prints its base URL the same way.
    EmulatorProcess(const std::string& binary, const std::vector<std::string>& args);
    ~EmulatorProcess();
    EmulatorProcess(const EmulatorProcess&) = delete;
    EmulatorProcess& operator=(const EmulatorProcess&) = delete;

    const std::string& BaseUrl() const { return _baseUrl; }
    int Port() const { return _port; }

    static std::string Binary();

private:
    pid_t _pid = -1;
    std::string _baseUrl;
    int _port = 0;
};

/// A fresh folder under the system temp folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return _path; }
    /// Writes a file under the folder, creating its parent folders.
    void Write(const std::string& relative, const std::string& content) const;

private:
    std::string _path;
};

/// A free TCP port on 127.0.0.1 with nothing listening (bound, then released).
int ClosedLoopbackPort();

}  // namespace testing_support
