#pragma once
// Hands a file to the game. On the desktop the configured opener program is started
// with the path as its one argument; headless runs only record the hand-over.
#include <string>
#include <vector>

namespace engine {

struct HandOverRecord {
    std::string Path;
    std::string Opener;
    bool Launched = false;
};

class GameHandOver {
public:
    static constexpr const char* DEFAULT_OPENER = "xdg-open";

    explicit GameHandOver(std::string opener = DEFAULT_OPENER, bool headless = false);

    /// Starts the opener and returns at once (the child is reaped in the background).
    /// Returns whether the opener was started; every call is recorded.
    bool Open(const std::string& path);

    const std::vector<HandOverRecord>& Records() const { return _records; }
    const std::string& Opener() const { return _opener; }
    bool IsHeadless() const { return _headless; }
    void SetHeadless(bool headless) { _headless = headless; }

private:
    bool Launch(const std::string& path);

    std::string _opener;
    bool _headless;
    std::vector<HandOverRecord> _records;
};

}  // namespace engine
