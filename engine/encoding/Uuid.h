#pragma once
// Random (version 4) UUIDs from the kernel's random source, in the 36-character form.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Uuid {
public:
    Uuid() = default;  // the nil UUID
    explicit Uuid(const std::array<uint8_t, 16>& bytes) : _bytes(bytes) {}

    /// A fresh random UUID (getrandom); throws std::system_error when there is no random source.
    static Uuid NewV4();
    /// Reads the 36-character form (either case); nothing when it is not one.
    [[nodiscard]] static std::optional<Uuid> Parse(std::string_view text);

    /// 32 lower-case hexadecimal digits in groups of 8-4-4-4-12.
    std::string ToString() const;
    const std::array<uint8_t, 16>& Bytes() const { return _bytes; }
    int Version() const { return _bytes[6] >> 4; }
    bool operator==(const Uuid&) const = default;

private:
    std::array<uint8_t, 16> _bytes{};
};

}  // namespace engine
