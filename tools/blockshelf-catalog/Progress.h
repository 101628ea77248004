#pragma once
// Progress of a long run on standard error: a bar with counts and time left when it is a
// terminal, a plain line at every tenth otherwise (logs and CI stay readable).
#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <mutex>
#include <string>

namespace catalog_tool {

class Progress {
public:
    Progress(std::ostream& out, bool terminal, size_t total, std::string what);
    /// Thread-safe: one more of the total is done.
    void Step();
    /// Ends the bar's line.
    void Finish();

private:
    void Draw(size_t done);

    std::ostream& _out;
    bool _terminal;
    size_t _total;
    std::string _what;
    std::mutex _mutex;
    size_t _done = 0;
    size_t _nextLine = 0;  // plain output: the count at which the next line is printed
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point _lastDraw{};
};

}  // namespace catalog_tool
