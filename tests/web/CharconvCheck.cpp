// Prints to_chars and from_chars of a table of doubles and texts, one result a line. Built
// with the desktop's compiler and with emcc, the two outputs must be the same: emcc's
// library takes the floating-point forms from web/compat/charconv.
#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>

int main() {
    const double values[] = {0.0,   -0.0,    1.0,   100.0,    0.1,    -2.5,    1e21,    1e-4,   0.001,    123456789012.0,
                             1e22,  1.5e-7,  3.14159, 1.0 / 3, 2e-308, 1.7976931348623157e308, 5e-324, 65536.0,
                             0.30000000000000004, 12.5, 1e15, 1e16, 123e-20};
    for (double v : values) {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
        std::printf("to_chars %s\n", ec == std::errc() ? std::string(buffer, end).c_str() : "error");
    }
    const char* texts[] = {"0", "-1.5", "1e3", "1E3", "+1", " 1", "abc", "1.5x", ".5", "5.", "-", "1e400", "1e-400",
                           "inf", "-inf", "nan", "0x10", "123456789012345678901234567890", "1e", "2.5e-3"};
    for (const char* t : texts) {
        double v = -7;
        const std::string s = t;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        std::printf("from_chars '%s' used %d %s %.17g\n", t, static_cast<int>(end - s.data()),
                    ec == std::errc() ? "ok" : ec == std::errc::result_out_of_range ? "range" : "invalid", v);
    }
    return 0;
}
