// The publishing side of the emulator: files/upload and files/list_folder, with the same
// token rule, path rules and faults as the download endpoint.
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "tools/content-hash/ContentHash.h"
#include "tools/storage-emulator/StorageEmulator.h"

namespace tools {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Shared by every handler here and by InjectFault, so all JSON answers get their status and
// content type in one place. The plain-text 400 answers set both by hand instead.
void Answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// Changes only A to Z and leaves all other bytes alone, so a multi-byte UTF-8 name passes through
// intact: "/Été/A.TXT" becomes "/Été/a.txt".
std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

/// The upload's path error, in the form the service gives for writes.
json WriteError(const std::string& tag) {
    return {{"error_summary", "path/" + tag + "/"}, {"error", {{".tag", "path"}, {"reason", {{".tag", tag}}}}}};
}

// Differs from WriteError in the key that holds the tag: "path" for lookups, "reason" for writes.
// A client that reads the nested tag depends on this.
json LookupError(const std::string& tag) {
    return {{"error_summary", "path/" + tag + "/"}, {"error", {{".tag", "path"}, {"path", {{".tag", tag}}}}}};
}

/// "/a/b" -> "a/b" when it is a plain storage path; "" when it could leave the root.
std::string RelativeOf(const std::string& path) {
    // Turns away "", "/" and paths without a leading slash, so the substr below always leaves at
    // least one character and back() is valid.
    if (path.size() < 2 || path[0] != '/') return "";
    std::string relative = path.substr(1);
    if (relative.find('\\') != std::string::npos || relative.find('\0') != std::string::npos) return "";
    // Checks whole components, so "a/../b" is refused while "a/..b" is a legal name.
    for (auto& part : fs::path(relative))
        if (part == ".." || part == "." || part.empty()) return "";
    if (relative.back() == '/') return "";
    return relative;
}

/// Whether `file` lies inside `root`, symbolic links resolved as far as they exist.
bool Inside(const fs::path& root, const fs::path& file) {
    // The error_code overloads keep a filesystem failure from throwing; a path that can't be
    // resolved counts as outside.
    std::error_code ec;
    fs::path canonicalRoot = fs::weakly_canonical(root, ec);
    if (ec) return false;
    fs::path resolved = fs::weakly_canonical(file, ec);
    if (ec) return false;
    // Compares component by component, not as text, so root /srv/app doesn't match /srv/app2/x.
    // The root must be used up with something left over in the file, which means the root itself
    // is not inside.
    auto [rootEnd, fileIt] = std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), resolved.begin(), resolved.end());
    return rootEnd == canonicalRoot.end() && fileIt != resolved.end();
}

// Used for both upload answers and listings. The id is a hash of the relative path, so both must
// pass the same form, without a leading slash, for one file to keep one id. The size falls back to
// 0 if it can't be read.
json FileMetadata(const fs::path& file, const std::string& display, const std::string& relative) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    return {{".tag", "file"},
            {"name", file.filename().string()},
            {"path_lower", LowerAscii(display)},
            {"path_display", display},
            {"id", "id:" + std::to_string(std::hash<std::string>{}(relative))},
            {"size", ec ? 0 : size},
            {"is_downloadable", true},
            {"content_hash", ContentHash::OfFile(file)}};
}

// Accepts both spellings of the mode, "overwrite" and {".tag": "overwrite"}, and defaults to "add"
// when absent. Any other shape gives "", which HandleUpload refuses as an unsupported mode.
std::string ModeOf(const json& arg) {
    if (!arg.contains("mode")) return "add";
    const json& mode = arg["mode"];
    if (mode.is_string()) return mode.get<std::string>();
    if (mode.is_object() && mode.contains(".tag") && mode[".tag"].is_string()) return mode[".tag"].get<std::string>();
    return "";
}

}  // namespace

std::string StorageEmulator::TokenError(const httplib::Request& req) {
    std::string auth = req.get_header_value("Authorization");
    // rfind with position 0 is a prefix test; 7 is the length of "Bearer " with its space. Another
    // scheme or a missing header leaves the token empty.
    std::string token = auth.rfind("Bearer ", 0) == 0 ? auth.substr(7) : "";
    std::lock_guard lock(_mutex);
    auto it = _tokens.find(token);
    if (token.empty() || it == _tokens.end()) return "invalid_access_token";
    // The expiry second itself already counts as expired: with expiry 100, a token works at 99.9
    // and fails at 100.
    if (Now() >= it->second) return "expired_access_token";
    return "";
}

// Callers must return at once when this is true, because the answer is already filled in. Flaky
// answers come first; once they are used up, the path still goes through the fail list and the
// dice.
bool StorageEmulator::InjectFault(const std::string& relative, httplib::Response& res) {
    if (_options.FlakyPaths.count(relative)) {
        bool flaky;
        {
            std::lock_guard lock(_mutex);
            // The counter starts at 0 and rises on each request, so a FlakyCount of 2 fails
            // requests one and two and lets the third through. The inner scope holds the lock for
            // the counter only, as std::mutex can't be locked again by a call made under it.
            flaky = _flakyServed[relative]++ < _options.FlakyCount;
        }
        if (flaky) {
            // A negative value means no header; 0 is still sent.
            if (_options.RetryAfterSeconds >= 0) res.set_header("Retry-After", std::to_string(_options.RetryAfterSeconds));
            Answer(res, _options.FlakyStatus, {{"error_summary", "too_many_requests/"}});
            return true;
        }
    }
    // A listed path short-circuits the dice, so it uses up no random number and doesn't shift the
    // later rolls.
    if (_options.FailPaths.count(relative) || Roll(_options.FailRate)) {
        Answer(res, 500, {{"error_summary", "internal_error/"}});
        return true;
    }
    return false;
}

void StorageEmulator::HandleUpload(const httplib::Request& req, httplib::Response& res) {
    if (_options.DelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(_options.DelayMs));
    // Every exit calls this after the answer is set, so that the log gets the final response.
    auto done = [&] { LogRequest(req, res); };
    if (std::string error = TokenError(req); !error.empty()) {
        Answer(res, 401, {{"error_summary", error + "/"}, {"error", {{".tag", error}}}});
        return done();
    }
    // Exceptions are off, so bad JSON comes back as a discarded value. A missing header reads as
    // "" and ends up there too.
    json arg = json::parse(req.get_header_value("Dropbox-API-Arg"), nullptr, false);
    if (arg.is_discarded()) {
        res.status = 400;
        res.set_content("Error in call to API function \"files/upload\": HTTP header \"Dropbox-API-Arg\": could not decode input as JSON", "text/plain");
        return done();
    }
    if (!arg.is_object() || !arg.contains("path") || !arg["path"].is_string()) {
        res.status = 400;
        res.set_content("Error in call to API function \"files/upload\": missing required field 'path'", "text/plain");
        return done();
    }
    std::string type = req.get_header_value("Content-Type");
    if (type != "application/octet-stream" && type != "text/plain; charset=dropbox-cors-hack") {
        res.status = 400;
        res.set_content("Error in call to API function \"files/upload\": Bad HTTP \"Content-Type\" header: \"" + type +
                            "\".  Expecting one of \"application/octet-stream\", \"text/plain; charset=dropbox-cors-hack\".",
                        "text/plain");
        return done();
    }
    std::string mode = ModeOf(arg);
    if (mode != "add" && mode != "overwrite") {
        res.status = 400;
        res.set_content("Error in call to API function \"files/upload\": mode: unknown or unsupported tag", "text/plain");
        return done();
    }
    std::string path = arg["path"].get<std::string>();
    std::string relative = RelativeOf(path);
    fs::path root = _options.Root;
    fs::path file = root / relative;
    // Both checks are needed: RelativeOf looks only at the text, while Inside resolves links and
    // judges the joined path. "//x" shows why: its relative part "/x" is absolute, and joining it
    // drops the root.
    if (relative.empty() || !Inside(root, file)) {
        Answer(res, 409, WriteError("malformed_path"));
        return done();
    }
    // Comes after the path check because faults are keyed by relative path, and before any disk
    // access, so a faulted upload changes nothing.
    if (InjectFault(relative, res)) return done();

    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        Answer(res, 409, WriteError("conflict"));
        return done();
    }
    std::string hash = ContentHash::OfBytes(req.body);
    // In add mode only different content conflicts. Repeating an upload with the same bytes
    // succeeds, which lets a client retry after a lost answer.
    if (mode == "add" && fs::exists(file, ec) && ContentHash::OfFile(file) != hash) {
        Answer(res, 409, WriteError("conflict"));
        return done();
    }
    // The return value is also false when the folders already exist, so ec alone tells failure.
    // The call also resets ec for the write below.
    fs::create_directories(file.parent_path(), ec);
    // Folders made just now could not have been links, but an old one may be: check again.
    if (ec || !Inside(root, file)) {
        Answer(res, 409, WriteError(ec ? "no_write_permission" : "malformed_path"));
        return done();
    }
    // A reader never sees half a file: the bytes land under a temporary name first.
    fs::path temporary = file;
    // The temporary stays in the target's folder so the rename doesn't cross filesystems. The
    // random suffix separates parallel uploads, and HandleListFolder hides names by the ".upload-"
    // marker, so change both together.
    temporary += ".upload-" + std::to_string(std::random_device{}());
    {
        // The block closes the stream before the rename. A failed open also leaves the stream in a
        // failed state, so the one test below covers both open and write.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(req.body.data(), std::streamsize(req.body.size()));
        if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) fs::rename(temporary, file, ec);
    if (ec) {
        // Reusing ec is harmless here, since the failure branch has already been chosen.
        fs::remove(temporary, ec);
        Answer(res, 507, {{"error_summary", "insufficient_space/"}});
        return done();
    }
    Answer(res, 200, FileMetadata(file, path, relative));
    done();
}

void StorageEmulator::HandleListFolder(const httplib::Request& req, httplib::Response& res) {
    if (_options.DelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(_options.DelayMs));
    auto done = [&] { LogRequest(req, res); };
    if (std::string error = TokenError(req); !error.empty()) {
        Answer(res, 401, {{"error_summary", error + "/"}, {"error", {{".tag", error}}}});
        return done();
    }
    json arg = json::parse(req.body, nullptr, false);
    // A discarded parse result is not an object, so this test covers broken JSON as well.
    if (!arg.is_object() || !arg.contains("path") || !arg["path"].is_string()) {
        res.status = 400;
        res.set_content("Error in call to API function \"files/list_folder\": request body: could not decode input as JSON", "text/plain");
        return done();
    }
    std::string path = arg["path"].get<std::string>();
    bool recursive = arg.value("recursive", false);
    // "" is the app folder itself; anything else names a folder inside it.
    std::string relative = path.empty() ? "" : RelativeOf(path);
    fs::path root = _options.Root;
    fs::path folder = relative.empty() ? root : root / relative;
    // An empty relative part has two meanings: path "" asks for the app folder, while "/" or
    // "/a/../b" was refused by RelativeOf. Testing path as well tells them apart.
    if ((!path.empty() && relative.empty()) || (!relative.empty() && !Inside(root, folder))) {
        Answer(res, 409, LookupError("malformed_path"));
        return done();
    }
    // The app folder has no relative path, so its faults are configured under "/".
    if (InjectFault(relative.empty() ? "/" : relative, res)) return done();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Answer(res, 409, LookupError(fs::exists(folder, ec) ? "not_folder" : "not_found"));
        return done();
    }
    json entries = json::array();
    auto add = [&](const fs::directory_entry& entry) {
        // Taken from the root, not the listed folder, so listing "/a" reports "/a/b.txt" rather
        // than "/b.txt".
        std::string inside = fs::relative(entry.path(), root, ec).generic_string();
        if (ec || inside.find(".upload-") != std::string::npos) return;
        std::string display = "/" + inside;
        if (entry.is_symlink(ec)) return;  // never followed, so never listed
        if (entry.is_directory(ec)) {
            entries.push_back({{".tag", "folder"}, {"name", entry.path().filename().string()},
                               {"path_lower", LowerAscii(display)}, {"path_display", display},
                               {"id", "id:" + std::to_string(std::hash<std::string>{}(inside))}});
        } else if (entry.is_regular_file(ec)) {
            entries.push_back(FileMetadata(entry.path(), display, inside));
        }
    };
    if (recursive) {
        // Entries come in the filesystem's order, unsorted, and the listed folder itself is not
        // among them. An iteration error ends the loop, and what was collected so far is still
        // answered.
        for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            add(*it);
    } else {
        for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) add(*it);
    }
    // One page holds everything, so a cursor is never needed.
    Answer(res, 200, {{"entries", entries}, {"cursor", "emulator-cursor"}, {"has_more", false}});
    done();
}

}  // namespace tools
