/*
 * Counts finished steps from several threads and shows them on a stream. Step and Finish take the
 * same mutex, and Draw runs only under it, so the counters and the output stay whole.
 */
#include "tools/blockshelf-catalog/Progress.h"

#include <cstdio>
#include <ostream>

namespace catalog_tool {

Progress::Progress(std::ostream& out, bool terminal, size_t total, std::string what)
    : _out(out), _terminal(terminal), _total(total), _what(std::move(what)) {
    _nextLine = _total / 10;
}

void Progress::Step() {
    std::lock_guard lock(_mutex);
    ++_done;
    auto now = std::chrono::steady_clock::now();
    if (_terminal) {
        // A few redraws a second are enough for the eye and cost nothing.
        if (now - _lastDraw < std::chrono::milliseconds(100) && _done != _total) return;
        _lastDraw = now;
        Draw(_done);
    } else if (_done >= _nextLine && _total >= 10) {
        // With a total of 95 the tenth is 9, so lines come at 9, 18, 27 and so on up to 90.
        _out << _what << ": " << _done << " of " << _total << '\n';
        _nextLine = _done + _total / 10;
    }
}

void Progress::Draw(size_t done) {
    constexpr int WIDTH = 30;
    int filled = _total ? int(double(done) / double(_total) * WIDTH) : WIDTH;
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    // Assumes the average pace so far: 50 of 200 done in 10 seconds leaves 150 at 0.2 seconds
    // each, shown as 0:30.
    double left = done ? elapsed / double(done) * double(_total - done) : 0;
    char line[160];
    std::snprintf(line, sizeof line, "\r[%-*s] %zu/%zu %s, %d:%02d left ", WIDTH, std::string(size_t(filled), '#').c_str(),
                  done, _total, _what.c_str(), int(left) / 60, int(left) % 60);
    _out << line << std::flush;
}

void Progress::Finish() {
    std::lock_guard lock(_mutex);
    if (_terminal && _total > 0) {
        Draw(_done);
        _out << '\n';
    }
}

}  // namespace catalog_tool
