/*
 * Runs a local HTTP server that imitates a cloud storage service: it hands out expiring tokens,
 * serves files below a root folder and misbehaves on request. Bind comes before Serve, which then
 * runs until Stop. A download must carry a token issued by the token endpoint, and passes the
 * argument, path and fault checks before the disk is read. Handlers run on several pool threads,
 * so one mutex guards the tokens, the random generator, the gzip cache and the log.
 */
#include "tools/storage-emulator/StorageEmulator.h"

#include <httplib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>
#include <zlib.h>

#include "engine/encoding/Ascii.h"
#include "tools/content-hash/ContentHash.h"

namespace tools {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Three bytes become four characters: "Man" packs into 0x4D616E and gives "TWFu". The casts to
// uint8_t keep bytes above 127 from turning negative where char is signed.
std::string Base64(const std::string& in) {
    static constexpr char TABLE[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
        out += TABLE[v >> 18];
        out += TABLE[(v >> 12) & 63];
        out += TABLE[(v >> 6) & 63];
        out += TABLE[v & 63];
    }
    // One byte left over gives two characters and two pads, so "M" becomes "TQ=="; two bytes give
    // three and one pad, so "Ma" becomes "TWE=". A length that divides by three reaches neither
    // branch.
    if (i + 1 == in.size()) {
        uint32_t v = uint8_t(in[i]) << 16;
        out += TABLE[v >> 18];
        out += TABLE[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8);
        out += TABLE[v >> 18];
        out += TABLE[(v >> 12) & 63];
        out += TABLE[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

/// A revision that changes with the bytes: FNV-1a 64 of the content, as hex.
std::string RevisionOf(const std::string& data) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : data) hash = (hash ^ c) * 1099511628211ull;
    // Room for 16 hex digits and the closing zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

/// Whether an If-None-Match header names the revision (weak or strong, in a list, or "*").
bool MatchesEtag(const std::string& header, const std::string& rev) {
    if (header.empty()) return false;
    size_t start = 0;
    // The last tag ends at the header's size, which puts start one past it and ends the loop.
    while (start <= header.size()) {
        size_t end = header.find(',', start);
        if (end == std::string::npos) end = header.size();
        std::string tag = header.substr(start, end - start);
        while (!tag.empty() && tag.front() == ' ') tag.erase(tag.begin());
        while (!tag.empty() && tag.back() == ' ') tag.pop_back();
        // The weak mark is dropped, so W/"x" and "x" both match revision x.
        if (tag.rfind("W/", 0) == 0) tag = tag.substr(2);
        if (tag == "*" || tag == "\"" + rev + "\"") return true;
        start = end + 1;
    }
    return false;
}

std::string Lower(const std::string& s) { return engine::Ascii::ToLower(s); }

void SetJson(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// The tag shows up twice, in the summary and nested: "not_found" gives the summary
// "path/not_found/" and the same word under error, path.
json PathError(const std::string& tag) {
    return {{"error_summary", "path/" + tag + "/"}, {"error", {{".tag", "path"}, {"path", {{".tag", tag}}}}}};
}

/// The headers a log may show: credentials keep their scheme only.
json MaskedHeaders(const httplib::Headers& headers) {
    json out = json::object();
    for (auto& [name, value] : headers) {
        // The server library adds its own socket details as pseudo-headers.
        if (name == "LOCAL_ADDR" || name == "LOCAL_PORT" || name == "REMOTE_ADDR" || name == "REMOTE_PORT") continue;
        std::string shown = value;
        if (Lower(name) == "authorization") {
            // "Bearer abc" is shown as "Bearer ***". Without a blank there is no scheme to keep,
            // and the whole value becomes "***".
            auto blank = value.find(' ');
            shown = (blank == std::string::npos ? std::string() : value.substr(0, blank + 1)) + "***";
        }
        out[name] = shown;
    }
    return out;
}

/// Form fields in body order, values of secrets masked.
json MaskedForm(const std::string& body) {
    json out = json::array();
    std::istringstream in(body);
    std::string pair;
    while (std::getline(in, pair, '&')) {
        auto eq = pair.find('=');
        std::string name = httplib::detail::decode_url(pair.substr(0, eq), true);
        // The true argument also turns "+" into a blank, as form encoding asks. A field without
        // "=" keeps its name and gets an empty value.
        std::string value = eq == std::string::npos ? "" : httplib::detail::decode_url(pair.substr(eq + 1), true);
        // Every field but the grant type is masked, so a field nobody expected cannot put a secret
        // into the log.
        if (name != "grant_type") value = "***";
        out.push_back(json::array({name, value}));
    }
    return out;
}

/// A gzip stream of `bytes` zero bytes: a small answer that unpacks to a huge one.
std::string GzipOfZeros(size_t bytes) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // One MiB of zeros serves as input again and again, so the unpacked size is never held in
    // memory.
    std::string zeros(1 << 20, '\0');
    std::string out;
    char buffer[1 << 16];
    size_t left = bytes;
    int flush = Z_NO_FLUSH;
    do {
        // New input is given only when the last piece is used up. The piece that brings left to 0
        // switches to Z_FINISH, and from then on the loop just drains output until the stream
        // ends. A size of 0 finishes in the first round.
        if (z.avail_in == 0 && flush == Z_NO_FLUSH) {
            size_t take = std::min(left, zeros.size());
            z.next_in = reinterpret_cast<Bytef*>(zeros.data());
            z.avail_in = static_cast<uInt>(take);
            left -= take;
            if (left == 0) flush = Z_FINISH;
        }
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        int rc = deflate(&z, flush);
        out.append(buffer, sizeof buffer - z.avail_out);
        if (rc == Z_STREAM_END) break;
    } while (true);
    deflateEnd(&z);
    return out;
}

}  // namespace

/// How long a hanging or stalled answer holds its connection before it is closed.
constexpr std::chrono::seconds HOLD{120};

// Sets up the log, the thread pool and the routes, but opens no port; that is left to Bind.
StorageEmulator::StorageEmulator(EmulatorOptions options)
    : _options(std::move(options)), _server(std::make_unique<httplib::Server>()), _random(_options.Seed) {
    // Opened for appending, so a restarted emulator adds to the log of the run before.
    if (!_options.RequestLog.empty()) _log.open(_options.RequestLog, std::ios::app);
    // A hanging or stalled answer keeps its thread for the whole hold time, so the pool has to be
    // larger than the number of such requests at once.
    int threads = _options.Threads > 0 ? _options.Threads : 32;
    _server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    _server->set_keep_alive_max_count(100000);
    _server->set_keep_alive_timeout(5);
    // Headers and body go out in separate writes; Nagle would hold the body for a delayed ACK.
    _server->set_tcp_nodelay(true);
    _server->Post("/oauth2/token", [this](const httplib::Request& req, httplib::Response& res) { HandleToken(req, res); });
    _server->Post("/2/files/download", [this](const httplib::Request& req, httplib::Response& res) { HandleDownload(req, res); });
    _server->Get("/2/files/download", [this](const httplib::Request& req, httplib::Response& res) { HandleDownload(req, res); });
    _server->Post("/2/files/upload", [this](const httplib::Request& req, httplib::Response& res) { HandleUpload(req, res); });
    _server->Post("/2/files/list_folder", [this](const httplib::Request& req, httplib::Response& res) { HandleListFolder(req, res); });
    // Registered last, because the library takes the first route that matches and ".*" matches
    // every path. Unknown calls are logged like known ones.
    auto unknown = [this](const httplib::Request& req, httplib::Response& res) {
        SetJson(res, 404, {{"error_summary", "unknown endpoint"}});
        LogRequest(req, res);
    };
    _server->Get(".*", unknown);
    _server->Post(".*", unknown);
}

StorageEmulator::~StorageEmulator() = default;

// Listens on the loopback address only. Returns the port in use, which with port 0 is the free one
// the system chose, or -1 when binding fails.
int StorageEmulator::Bind() {
    if (_options.Port > 0) return _server->bind_to_port("127.0.0.1", _options.Port) ? _options.Port : -1;
    return _server->bind_to_any_port("127.0.0.1");
}

// Blocks the calling thread until the server stops, so Stop has to come from another one.
bool StorageEmulator::Serve() { return _server->listen_after_bind(); }

void StorageEmulator::Stop() { _server->stop(); }

// A rate of 0 or less returns before drawing, so a fault that is switched off does not shift the
// seeded sequence of the others. Draws lie in [0, 1), which makes a rate of 1 always hit.
bool StorageEmulator::Roll(double rate) {
    if (rate <= 0) return false;
    std::lock_guard lock(_mutex);
    return std::uniform_real_distribution<double>(0, 1)(_random) < rate;
}

// Takes its bits from the system and not from the seeded generator, so handing out tokens leaves
// the sequence of injected faults alone.
std::string StorageEmulator::NewToken() {
    static constexpr char CHARS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::random_device device;
    std::string token = "sl.";
    for (int i = 0; i < 60; ++i) token += CHARS[device() % 64];
    return token;
}

// Gives seconds on a scale of its own, good only for comparing with other results of this method.
// With a clock file, a missing, unreadable or non-finite number counts as 0.
double StorageEmulator::Now() const {
    if (_options.ClockFile.empty())
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _started).count();
    // Read at every use, so a test moves time on by writing the file and never waits.
    std::ifstream in(_options.ClockFile);
    double seconds = 0;
    if (!(in >> seconds) || !std::isfinite(seconds)) return 0;
    return seconds;
}

// Configured faults are tested before the credentials, so they answer even a correct request. Each
// branch only fills the answer and falls through to the log call at the end.
void StorageEmulator::HandleToken(const httplib::Request& req, httplib::Response& res) {
    if (_options.DelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(_options.DelayMs));
    std::string grant = req.has_param("grant_type") ? req.get_param_value("grant_type") : "";
    std::string refresh = req.has_param("refresh_token") ? req.get_param_value("refresh_token") : "";
    std::string expected = "Basic " + Base64(_options.AppKey + ":" + _options.AppSecret);
    if (_options.TokenFault == "empty") {
        res.status = 500;
    } else if (_options.TokenFault == "text") {
        res.status = 503;
        res.set_content("Service Unavailable", "text/plain");
    } else if (_options.TokenFault == "leak") {
        SetJson(res, 401, {{"error", "invalid_client"}, {"access_token", "sl.leaked-" + NewToken().substr(3)}});
    } else if (_options.TokenFault == "refuse") {
        SetJson(res, 400, {{"error", "invalid_grant"}, {"error_description", "refresh token is invalid or revoked"}});
    } else if (req.get_header_value("Authorization") != expected || _options.AppKey.empty()) {
        // An emulator without an app key refuses everyone; otherwise two empty credentials would
        // match the header "Basic Og==".
        SetJson(res, 400, {{"error", "invalid_client"}, {"error_description", "Invalid client_id or client_secret"}});
    } else if (grant != "refresh_token") {
        SetJson(res, 400, {{"error", "unsupported_grant_type"}, {"error_description", "grant_type must be refresh_token"}});
    } else if (refresh.empty() || refresh != _options.RefreshToken) {
        // An empty token is refused on its own, since it would equal a refresh token that was
        // never configured.
        SetJson(res, 400, {{"error", "invalid_grant"}, {"error_description", "refresh token is malformed"}});
    } else {
        std::string token = NewToken();
        {
            // The block frees the mutex before LogRequest takes it again below.
            std::lock_guard lock(_mutex);
            // Stored as a point in time on the scale of Now: issued at 100 with a lifetime of
            // 14400, the token expires at 14500.
            _tokens[token] = Now() + _options.TokenTtlSeconds;
        }
        SetJson(res, 200, {{"access_token", token}, {"token_type", "bearer"}, {"expires_in", _options.TokenTtlSeconds}});
    }
    LogRequest(req, res);
}

// The checks run in a fixed order: token, argument, path, injected faults, file on disk, revision,
// body. Each early exit goes through done, so refused requests reach the log too.
void StorageEmulator::HandleDownload(const httplib::Request& req, httplib::Response& res) {
    if (_options.DelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(_options.DelayMs));
    auto done = [&] { LogRequest(req, res); };

    std::string auth = req.get_header_value("Authorization");
    std::string token = auth.rfind("Bearer ", 0) == 0 ? auth.substr(7) : "";
    std::string tokenError;
    {
        // Expired tokens stay in the map, which is how they get a different error from unknown
        // ones. The comparison includes the expiry second itself, so a lifetime of 0 expires at
        // once.
        std::lock_guard lock(_mutex);
        auto it = _tokens.find(token);
        if (token.empty() || it == _tokens.end()) tokenError = "invalid_access_token";
        else if (Now() >= it->second) tokenError = "expired_access_token";
    }
    if (!tokenError.empty()) {
        SetJson(res, 401, {{"error_summary", tokenError + "/"}, {"error", {{".tag", tokenError}}}});
        return done();
    }

    json arg;
    try {
        // A missing header reads as an empty string, which is no valid JSON and ends in the same
        // 400 answer.
        arg = json::parse(req.get_header_value("Dropbox-API-Arg"));
    } catch (const std::exception&) {
        res.status = 400;
        res.set_content("Error in call to API function \"files/download\": HTTP header \"Dropbox-API-Arg\": could not decode input as JSON", "text/plain");
        return done();
    }
    if (!arg.is_object() || !arg.contains("path") || !arg["path"].is_string()) {
        res.status = 400;
        res.set_content("Error in call to API function \"files/download\": missing required field 'path'", "text/plain");
        return done();
    }
    std::string path = arg["path"].get<std::string>();
    if (path.empty() || path[0] != '/') {
        SetJson(res, 409, PathError("malformed_path"));
        return done();
    }
    std::string relative = path.substr(1);
    // Never leave the root: no "..", no backslash, no NUL, no absolute path.
    bool bad = relative.empty() || relative.find('\\') != std::string::npos || relative.find('\0') != std::string::npos;
    // Compares whole path parts, so "a/../b" is refused while a file called "a..b" passes.
    for (auto& part : fs::path(relative)) bad = bad || part == ".." || part == ".";
    if (bad) {
        SetJson(res, 409, PathError("malformed_path"));
        return done();
    }
    if (_options.GzipBombPaths.count(relative)) {
        {
            std::lock_guard lock(_mutex);
            // Built on the first request and kept, so later ones do not pay for compressing again.
            // Shifting by 20 turns megabytes into bytes.
            if (_gzipBomb.empty()) _gzipBomb = GzipOfZeros(size_t(_options.GzipBombMegabytes) << 20);
        }
        res.status = 200;
        res.set_header("Content-Encoding", "gzip");
        res.set_content(_gzipBomb, "application/octet-stream");
        return done();
    }
    if (_options.HangPaths.count(relative)) {
        // A service that took the request and went quiet: the client's own guard has to
        // give up. Closed unanswered at last, so no thread is held for good.
        std::this_thread::sleep_for(HOLD);
        res.status = 503;
        return done();
    }
    // Comes before the disk is touched, so a path given a fault need not exist as a file.
    if (InjectFault(relative, res)) return done();
    std::error_code ec;
    fs::path root = fs::weakly_canonical(_options.Root, ec);
    fs::path file = fs::weakly_canonical(root / relative, ec);
    // Both paths have their links resolved, so a link inside the root that leads outside is
    // caught. Comparing part by part matters as well: for the root "/srv/a", the file "/srv/ab/x"
    // shares the text but not the part.
    auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (ec || rootEnd != root.end()) {
        SetJson(res, 409, PathError("malformed_path"));
        return done();
    }
    if (!fs::is_regular_file(file, ec)) {
        // A folder and a missing file both fail the test above, and the second look tells the
        // client which it was.
        SetJson(res, 409, PathError(fs::is_directory(file, ec) ? "not_file" : "not_found"));
        return done();
    }
    std::ifstream in(file, std::ios::binary);
    // Shared, because the content providers below run after this handler has returned and their
    // captures must keep the bytes alive.
    auto data = std::make_shared<std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    json meta = {{"name", file.filename().string()},
                 {"path_lower", Lower(path)},
                 {"path_display", path},
                 {"id", "id:" + std::to_string(std::hash<std::string>{}(relative))},
                 {"size", data->size()},
                 {"rev", RevisionOf(*data)},
                 {"content_hash", ContentHash::OfBytes(*data)}};
    // As the service: the revision is the file's weak ETag, and a request that names it
    // in If-None-Match is answered 304 without a body.
    const std::string etag = "W/\"" + meta["rev"].get<std::string>() + "\"";
    // Set before the comparison, so the 304 answer carries the tag as well.
    res.set_header("ETag", etag);
    if (MatchesEtag(req.get_header_value("If-None-Match"), meta["rev"].get<std::string>())) {
        res.status = 304;
        return done();
    }
    res.status = 200;
    res.set_header("Dropbox-API-Result", meta.dump(-1, ' ', true));
    if (_options.StallPaths.count(relative)) {
        size_t half = data->size() / 2;
        // The full size is announced but only half is sent: of 10 bytes the client gets 5. The
        // library then calls again with offset 5, which takes the waiting branch.
        res.set_content_provider(data->size(), "application/octet-stream",
                                 [data, half](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset < half) {
                                         sink.write(data->data() + offset, half - offset);
                                         return true;
                                     }
                                     std::this_thread::sleep_for(HOLD);  // not a byte more
                                     return false;
                                 });
    } else if (_options.TruncatePaths.count(relative) || Roll(_options.TruncateRate)) {
        // The random draw happens only when the path is not listed, so listed paths use up nothing
        // of the seeded sequence. The body breaks off like the stalled one, but without the wait.
        size_t half = data->size() / 2;
        res.set_content_provider(data->size(), "application/octet-stream",
                                 [data, half](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset >= half) return false;  // drops the connection mid-body
                                     sink.write(data->data() + offset, half - offset);
                                     return true;
                                 });
    } else {
        res.set_content(*data, "application/octet-stream");
    }
    // Logged before the library sends the body, so a truncated or stalled answer appears in the
    // log with status 200.
    done();
}

// Writes one JSON object per line, with secrets masked. It takes the mutex itself, so a caller
// must have released it, and the status must be final by then.
void StorageEmulator::LogRequest(const httplib::Request& req, const httplib::Response& res) {
    if (!_log.is_open()) return;
    json line = {{"method", req.method}, {"path", req.path}, {"headers", MaskedHeaders(req.headers)}, {"status", res.status}};
    if (req.path == "/2/files/upload") {
        // The file's bytes are no form; its size tells the reader enough.
        line["upload_bytes"] = req.body.size();
    } else if (req.path == "/2/files/list_folder") {
        line["arg"] = req.body;  // JSON arguments, no secret in them
    } else if (req.method == "POST" && !req.body.empty()) {
        // Any other POST body is read as a form, requests to unknown endpoints included, so their
        // values are masked too.
        line["form"] = MaskedForm(req.body);
    }
    // Held only for the write: the line is built before, and lines from different threads cannot
    // mix.
    std::lock_guard lock(_mutex);
    _log << line.dump() << '\n';
    // Flushed each time, so a test can read the entry while the emulator is still running.
    _log.flush();
}

}  // namespace tools
