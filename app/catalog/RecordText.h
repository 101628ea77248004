#pragma once
// A record's text or image list, or none: a view into storage that the record's catalog
// keeps (Catalog::KeepText, Catalog::KeepStorage) or into a literal. A std::string is
// refused at compile time, since the view would outlive it.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class RecordText : public std::optional<std::string_view> {
public:
    constexpr RecordText() = default;
    constexpr RecordText(std::nullopt_t) {}
    constexpr RecordText(std::string_view text) : std::optional<std::string_view>(text) {}
    constexpr RecordText(const char* text) : std::optional<std::string_view>(std::string_view(text)) {}
    RecordText(const std::string&) = delete;
    RecordText(std::string&&) = delete;
    RecordText(const std::optional<std::string>&) = delete;

    void emplace(const std::string&) = delete;

    /// The text, or "" when there is none.
    constexpr std::string_view Or(std::string_view fallback = {}) const { return value_or(fallback); }
    /// A copy, for what outlives the record or needs a std::string.
    std::string Copy() const { return std::string(value_or(std::string_view())); }

    friend bool operator==(const RecordText& a, const RecordText& b) {
        return static_cast<const std::optional<std::string_view>&>(a) == static_cast<const std::optional<std::string_view>&>(b);
    }
};

class RecordList : public std::optional<std::span<const std::string_view>> {
public:
    constexpr RecordList() = default;
    constexpr RecordList(std::nullopt_t) {}
    constexpr RecordList(std::span<const std::string_view> texts)
        : std::optional<std::span<const std::string_view>>(texts) {}
    RecordList(const std::vector<std::string_view>&) = delete;
    RecordList(std::vector<std::string_view>&&) = delete;

    /// A copy of the texts (none when there is no list).
    std::vector<std::string> Copy() const {
        if (!has_value()) return {};
        return std::vector<std::string>((*this)->begin(), (*this)->end());
    }
};

}  // namespace app
