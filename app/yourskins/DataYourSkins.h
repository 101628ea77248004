#pragma once
// One saved skin's record and the list file's root, as "ContentYourSkins.json" holds them:
// compact JSON, keys in this order, so a file written by an earlier version reads back.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct DataYourSkins {
    std::string name;             // unique in the list, compared exactly
    std::string urlPathIcon;      // absolute path of the icon PNG
    std::string localPathSource;  // absolute path of the skin PNG
    int idPrefab = 0;             // model template the skin was made on

    bool operator==(const DataYourSkins&) const = default;
};

struct JsonContentYourSkins {
    std::vector<DataYourSkins> dataYourSkins;

    /// Compact JSON: {"dataYourSkins":[{"name":..,"urlPathIcon":..,"localPathSource":..,"idPrefab":..}]}.
    std::string ToJson() const;
    /// Throws std::runtime_error when the text is not such a document. Missing members
    /// read as empty (older writers left them out); members of another type are an error.
    static JsonContentYourSkins FromJson(const std::string& text);
};

}  // namespace app
