/*
 * Stores each catalog file as one kept file made of a JSON header line followed by the unchanged
 * body. Keep joins the two parts, Find returns only the header, and Restore writes only the body
 * back to a local file. Both readers go through ReadHeader, and a copy whose header it rejects is
 * renamed by SetAside, so the next lookup finds nothing under that name.
 */
#include "app/catalog/KeptCatalog.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace app {

namespace {

struct Split {
    KeptCatalog::Entry Header;
    size_t BodyStart = 0;
};

// Finds the line end within the first 4097 bytes, so a damaged file without one is not searched to
// its end. Parsing is told not to throw: bad JSON gives a discarded value, which fails the object
// test. A missing or non-text member becomes an empty string and does not make the header
// unreadable.
std::optional<Split> ReadHeader(const engine::Bytes& bytes) {
    size_t end = 0;
    while (end < bytes.size() && end < 4096 && bytes[end] != '\n') ++end;
    if (end >= bytes.size() || bytes[end] != '\n') return std::nullopt;
    nlohmann::json header = nlohmann::json::parse(bytes.begin(), bytes.begin() + long(end), nullptr, false);
    if (!header.is_object()) return std::nullopt;
    auto text = [&header](const char* key) {
        auto member = header.find(key);
        return member != header.end() && member->is_string() ? member->get<std::string>() : std::string();
    };
    Split split;
    split.Header.Revision = text("rev");
    split.Header.FetchedAt = text("fetchedAt");
    // The body begins right after the line end: with the newline at index 40 it starts at 41. For
    // an empty body this equals the file size.
    split.BodyStart = end + 1;
    return split;
}

}  // namespace

std::filesystem::path KeptCatalog::PathOf(const std::string& storagePath) const {
    // One flat folder: the storage path's separators become "%2F", so no kept copy can
    // reach outside it.
    std::string name;
    // The percent sign is escaped as well, so that two storage paths cannot share a name: "a/b"
    // becomes "a%2Fb", while a literal "a%2Fb" becomes "a%252Fb".
    for (char c : storagePath) name += c == '/' ? std::string("%2F") : c == '%' ? std::string("%25") : std::string(1, c);
    return _folder / name;
}

std::optional<KeptCatalog::Entry> KeptCatalog::Find(const std::string& storagePath) const {
    const std::filesystem::path file = PathOf(storagePath);
    if (!engine::Files::Exists(file)) return std::nullopt;
    try {
        auto split = ReadHeader(engine::Files::ReadAllBytes(file));
        if (split) return split->Header;
        engine::Log::Error("The kept copy of {} has no readable header", storagePath);
    } catch (const std::exception& e) {
        engine::Log::Error("The kept copy of {} cannot be read: {}", storagePath, e.what());
    }
    SetAside(storagePath);
    return std::nullopt;
}

void KeptCatalog::Keep(const std::string& storagePath, const std::filesystem::path& localFile,
                       const Entry& entry) const {
    const engine::Bytes body = engine::Files::ReadAllBytes(localFile);
    // dump without an indent writes a single line and escapes newlines inside strings, so the
    // first newline in the file is the one added here. ReadHeader relies on that to find the body.
    const std::string header = nlohmann::json{{"rev", entry.Revision}, {"fetchedAt", entry.FetchedAt}}.dump() + "\n";
    engine::Bytes whole(header.begin(), header.end());
    whole.insert(whole.end(), body.begin(), body.end());
    if (!engine::Files::DirectoryExists(_folder)) engine::Files::CreateDirectory(_folder);
    engine::Files::WriteAllBytes(PathOf(storagePath), whole);
}

// The header is checked before anything is written, so a damaged copy leaves the local file as it
// was. Unlike in Find, an exception from reading or writing reaches the caller.
std::optional<KeptCatalog::Entry> KeptCatalog::Restore(const std::string& storagePath,
                                                       const std::filesystem::path& localFile) const {
    const std::filesystem::path file = PathOf(storagePath);
    if (!engine::Files::Exists(file)) return std::nullopt;
    engine::Bytes bytes = engine::Files::ReadAllBytes(file);
    auto split = ReadHeader(bytes);
    if (!split) {
        engine::Log::Error("The kept copy of {} has no readable header", storagePath);
        SetAside(storagePath);
        return std::nullopt;
    }
    engine::Files::WriteAllBytes(localFile, bytes.data() + split->BodyStart, bytes.size() - split->BodyStart);
    return split->Header;
}

void KeptCatalog::SetAside(const std::string& storagePath) const {
    const std::filesystem::path file = PathOf(storagePath);
    std::error_code ec;
    // The error-code overloads keep a failed rename or removal from throwing. Removal is the
    // fallback when the copy cannot be renamed.
    std::filesystem::rename(file, file.string() + ".damaged", ec);
    if (ec) std::filesystem::remove(file, ec);
    engine::Log::Error("The kept copy of {} is damaged; set aside", storagePath);
}

std::string KeptCatalog::NowIso() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace app
