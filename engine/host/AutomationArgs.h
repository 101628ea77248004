#pragma once
// Reading a command's numbers with bounds: counts are JSON integers within a range,
// seconds and coordinates finite. A bad member throws, which becomes an error answer.
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::automation_args {

/// The most frames one command may run ("frames", "wait").
inline constexpr int64_t MAX_FRAMES = 10'000'000;
/// The longest real-time wait of "idle".
inline constexpr double MAX_IDLE_SECONDS = 3600;

inline int64_t Integer(const nlohmann::json& c, const char* key, int64_t min, int64_t max) {
    const nlohmann::json& v = c.at(key);
    if (!v.is_number_integer()) throw std::runtime_error(std::string(key) + " must be a whole number");
    // Non-negative numbers arrive unsigned and may be past the signed range.
    if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(max) : v.get<int64_t>() > max)
        throw std::runtime_error(std::string(key) + " must be at most " + std::to_string(max));
    const int64_t n = v.get<int64_t>();
    if (n < min) throw std::runtime_error(std::string(key) + " must be at least " + std::to_string(min));
    return n;
}

inline int64_t Integer(const nlohmann::json& c, const char* key, int64_t min, int64_t max, int64_t fallback) {
    return c.contains(key) ? Integer(c, key, min, max) : fallback;
}

inline double Number(const nlohmann::json& c, const char* key, double min, double max) {
    const nlohmann::json& v = c.at(key);
    if (!v.is_number()) throw std::runtime_error(std::string(key) + " must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) throw std::runtime_error(std::string(key) + " must be finite");
    if (d < min || d > max)
        throw std::runtime_error(std::string(key) + " must be between " + nlohmann::json(min).dump() + " and " +
                                 nlohmann::json(max).dump());
    return d;
}

inline double Number(const nlohmann::json& c, const char* key, double min, double max, double fallback) {
    return c.contains(key) ? Number(c, key, min, max) : fallback;
}

/// A screen coordinate or distance in pixels: finite and within float range.
inline float Coordinate(const nlohmann::json& c, const char* key, float fallback = 0) {
    return c.contains(key) ? static_cast<float>(Number(c, key, -1e9, 1e9)) : fallback;
}

}  // namespace engine::automation_args
