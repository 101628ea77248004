/*
 * Reads five catalog JSON files through a FileSource and collects what is wrong with them, and
 * with the files they name, as findings. Four of the five checks first hand the text to the app's
 * own reader and stop if it refuses; otherwise the text is parsed again as raw JSON to find what a
 * successful read does not report. Paths found there go through NamedFile, which remembers each
 * file's problems in _checked for all five checks. Run calls the checks in a fixed order, which
 * settles the order of the findings and which item a shared broken file is reported under.
 */
#include "tools/blockshelf-catalog/CatalogChecker.h"

#include "app/catalog/AddonMakerContent.h"
#include "app/catalog/ContentError.h"
#include "app/catalog/ContentReader.h"
#include "app/catalog/JsonSupport.h"
#include "app/catalog/ServersParser.h"
#include "app/catalog/WallpapersParser.h"
#include "app/packs/PackNames.h"
#include "app/remote/StoragePath.h"
#include "tools/blockshelf-catalog/SourceLayout.h"

#include <arpa/inet.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

namespace catalog_tool {

namespace fs = std::filesystem;

namespace {

// The skins' subgroups the app leaves out.
const std::set<std::string> SKIPPED_SKIN_SUBGROUPS = {"Capes", "Wings", "Elytras"};

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string and no
// error, so LoadCatalogFile calls this only after Fetch has succeeded.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Host names (RFC 1123 labels) and IPv4 or IPv6 literals.
bool ValidAddress(const std::string& address) {
    // Sixteen bytes hold an IPv6 result, the larger of the two forms. The bytes are not used; only
    // whether inet_pton accepts the text counts.
    unsigned char buffer[16];
    // IPv6 comes first because its colons would fail the label test below.
    if (inet_pton(AF_INET6, address.c_str(), buffer) == 1) return true;
    if (address.empty() || address.size() > 253) return false;
    size_t start = 0;
    bool allDigits = true;
    // The <= gives a trailing dot one more round: in "example.com." the last start is 12, equal to
    // the size, so the label is empty and the name is refused. Without such a dot, start ends one
    // past the size and the loop stops.
    while (start <= address.size()) {
        size_t dot = address.find('.', start);
        if (dot == std::string::npos) dot = address.size();
        std::string label = address.substr(start, dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (char c : label) {
            bool digit = c >= '0' && c <= '9';
            // Dots are not part of a label, so "1.2.3" still counts as all digits. It is no full
            // IPv4 address and fails at the end, while one letter or hyphen anywhere makes the
            // text a host name.
            allDigits = allDigits && digit;
            if (!digit && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && c != '-') return false;
        }
        start = dot + 1;
    }
    // All-digit names are meant as IPv4 and must read as one.
    return !allDigits || inet_pton(AF_INET, address.c_str(), buffer) == 1;
}

// The length limit comes before stoi, so the largest number converted is 99999, which cannot
// overflow. Signs and spaces fail the digit test. Leading zeros pass, so "00080" reads as 80,
// while "0" and "65536" fail the range.
bool ValidPort(const std::string& text) {
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    int port = std::stoi(text);
    return port >= 1 && port <= 65535;
}

// The last choice is for what the four tests leave over, such as a null in a list of pictures.
// Text deals with strings and nulls before it calls this.
std::string KindName(const nlohmann::ordered_json& value) {
    return value.is_boolean() ? "a boolean" : value.is_number() ? "a number" : value.is_object() ? "an object" : value.is_array() ? "a list" : "not text";
}

}  // namespace

void CatalogChecker::Add(const std::string& file, const std::string& item, const std::string& rule, Severity level,
                         const std::string& message) {
    _findings.push_back({file, item, rule, level, message});
}

// Fetch has to come first, because the file is then read from the source's folder. The size is
// compared before the text is read, so a file over the cap is not loaded; one of exactly
// MaxJsonBytes passes. Callers can simply return on nullopt, since the finding has been added.
std::optional<std::string> CatalogChecker::LoadCatalogFile(const std::string& name) {
    if (!_source.Fetch(name)) {
        Add(name, "", "missing-file", Severity::Error, "the catalog file is absent; the app shows nothing of it");
        return std::nullopt;
    }
    fs::path local = _source.Folder() / name;
    std::error_code ec;
    uint64_t size = fs::file_size(local, ec);
    if (size > _limits.MaxJsonBytes) {
        Add(name, "", "json-too-large", Severity::Error,
            "its " + std::to_string(size) + " bytes pass the app's cap of " + std::to_string(_limits.MaxJsonBytes) + " (http.max_json_bytes)");
        return std::nullopt;
    }
    return ReadText(local);
}

CatalogChecker::Json CatalogChecker::ParseRaw(const std::string& file, const std::string& text) {
    // The parser's key events show a key that an object already holds: the app's reader
    // keeps the last one, so the earlier item or member is lost.
    struct Frame {
        // The keys met so far in this object.
        std::set<std::string> Keys;
        // The key whose value is being parsed, kept to name the place of a duplicate deeper down.
        std::string Current;
    };
    // One frame for each object or array that is open at this point of the parse, the innermost
    // last. Arrays get one too, so that an end event pops what its own start pushed; their Keys
    // and Current stay empty.
    std::vector<Frame> frames;
    auto callback = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                frames.emplace_back();
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                if (!frames.empty()) frames.pop_back();
                break;
            case Json::parse_event_t::key: {
                std::string key = parsed.get<std::string>();
                if (!frames.empty()) {
                    if (!frames.back().Keys.insert(key).second) {
                        std::string where;
                        // Joins the current keys of the enclosing frames, without the innermost,
                        // whose key is added below. Array frames have no key and are passed over:
                        // the second "b" in {"a": [{"b": 1, "b": 2}]} is reported as a/b.
                        for (size_t i = 0; i + 1 < frames.size(); ++i)
                            if (!frames[i].Current.empty()) where += frames[i].Current + "/";
                        Add(file, where + key, "duplicate-key", Severity::Error,
                            "'" + key + "' appears twice in the same object; the app keeps only the last");
                    }
                    frames.back().Current = key;
                }
                break;
            }
            default:
                break;
        }
        // True keeps the value; false would drop it from the parsed result.
        return true;
    };
    // The last argument turns exceptions off. Text that does not parse gives a discarded value,
    // which fails the is_object or is_array test the callers make.
    return Json::parse(text, callback, false);
}

// Only an absent or null member gives nullopt. The other findings still return a text, so the
// caller goes on to check the address, port or path it holds.
std::optional<std::string> CatalogChecker::Text(const std::string& file, const std::string& item, const Json& owner,
                                                const std::string& key, const std::string& what, bool required,
                                                bool numberIsText) {
    // On a value that is not an object, find returns end(), so an owner of the wrong type reads as
    // one that lacks the member.
    auto found = owner.find(key);
    if (found == owner.end() || found->is_null()) {
        // An optional member is passed over silently. Callers that cannot do without it, such as
        // CheckServers with the address, report it under a rule of their own.
        if (required)
            Add(file, item, "missing-member", Severity::Error,
                "member \"" + key + "\" (" + what + ") is missing or null; the app stops reading the file there");
        return std::nullopt;
    }
    std::string text;
    if (found->is_string()) {
        text = found->get<std::string>();
    } else {
        // With numberIsText, a port written as the number 19132 becomes the text "19132" without a
        // warning. Other values that are not strings are warned about and then replaced by their
        // JSON text.
        if (!(numberIsText && found->is_number()))
            Add(file, item, "not-text", Severity::Warning,
                "member \"" + key + "\" (" + what + ") is " + KindName(*found) + "; the app takes its JSON text " + found->dump());
        text = found->dump();
    }
    if (text.size() > app::json::MAX_TEXT_BYTES)
        Add(file, item, "text-too-long", Severity::Error,
            "member \"" + key + "\" (" + what + ") is longer than " + std::to_string(app::json::MAX_TEXT_BYTES) + " bytes; the app refuses it");
    return text;
}

void CatalogChecker::NamedFile(const std::string& file, const std::string& item, const std::string& path, FileKind kind) {
    bool control = false;
    // The cast matters where char is signed: the bytes of UTF-8 letters would be negative there,
    // compare below 0x20 and pass for control characters.
    for (char c : path) control = control || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    // A refused path is neither fetched nor put in _checked, so each item that names it gets its
    // own finding.
    if (control || !app::StoragePath::IsSafeRelative(path) || path.find("/./") != std::string::npos || path.starts_with("./")) {
        Add(file, item, "unsafe-path", Severity::Error,
            "the path '" + path + "' is absolute, leaves its folder or holds control characters; the app refuses it");
        return;
    }
    // An entry in _checked means the path has been dealt with, and an empty list means without
    // problems. That is why the outcome is stored in both cases: a picture shared by many items is
    // fetched and examined once.
    auto known = _checked.find(path);
    if (known == _checked.end()) {
        std::vector<FileProblem> problems;
        if (!_source.Fetch(path)) problems.push_back({"missing-file", Severity::Error, "names " + path + ", which is absent"});
        else problems = FileChecks::Check(_source.Folder() / path, kind, _limits);
        known = _checked.emplace(path, std::move(problems)).first;
    } else if (!known->second.empty()) {
        return;  // reported with the first item that named it
    }
    // An absent file is the naming file's finding; what is wrong inside a file is its own.
    for (const auto& problem : known->second)
        Add(problem.Rule == "missing-file" ? file : path, item, problem.Rule, problem.Level, problem.Message);
}

// Walks the content file from group to subgroup to item to member, led by the GROUPS table, which
// gives each member's key and role. The role decides the check: pictures may be a list, icons and
// sources name files, and the rest are only tested as text.
void CatalogChecker::CheckContent() {
    const std::string& file = _files.Content;
    auto text = LoadCatalogFile(file);
    if (!text) return;
    // The reader runs before the walk. A file it refuses gets one finding, placed at the member
    // the error names, and is not examined further.
    try {
        (void)app::ContentReader::ReadText(*text, file);
    } catch (const app::ContentError& e) {
        Add(file, e.Member, "json-invalid", Severity::Error, std::string("the app cannot read the file: ") + e.Reason);
        return;
    }
    Json root = ParseRaw(file, *text);
    if (!root.is_object()) return;
    std::map<std::string, std::string> sources;  // source path -> first item's place
    for (const GroupLayout& group : GROUPS) {
        std::string category(group.Key);
        auto found = root.find(category);
        // A missing category does not end the check; the groups after it are still walked, so one
        // run reports them all.
        if (found == root.end() || found->is_null()) {
            Add(file, std::string(group.Folder), "missing-member", Severity::Error,
                "the category \"" + category + "\" (" + std::string(group.Folder) + ") is missing; the app stops reading the file there");
            continue;
        }
        for (auto sub = found->begin(); sub != found->end(); ++sub) {
            std::string subgroup = sub.key();
            // Tested before the empty check, so an empty "Capes" gives no warning either. The
            // names are skipped only among the skins; another group may use them and is checked as
            // usual.
            if (group.Folder == "skins" && SKIPPED_SKIN_SUBGROUPS.count(subgroup)) continue;
            if (sub->empty()) {
                Add(file, std::string(group.Folder) + "/" + subgroup, "empty-subgroup", Severity::Warning,
                    "the subgroup is named but holds no item; the app shows an empty list");
                continue;
            }
            for (auto entry = sub->begin(); entry != sub->end(); ++entry) {
                const Json& item = *entry;
                // The item is known by its source path (a seed's by its name).
                std::string id = std::string(group.Folder) + "/" + subgroup + "/" + entry.key();
                // The id needs a pass of its own. The source or name may come late in the member
                // table, and findings on earlier members must already carry the final id. An item
                // with neither as text keeps its place, folder/subgroup/key.
                for (size_t m = 0; m < group.MemberCount; ++m) {
                    const MemberLayout& member = group.Members[m];
                    auto value = item.find(std::string(member.Key));
                    if (member.Role == MemberRole::Source && value != item.end() && value->is_string()) id = value->get<std::string>();
                    if (member.Role == MemberRole::Name && group.Folder == "seeds" && value != item.end() && value->is_string())
                        id = value->get<std::string>();
                }
                for (size_t m = 0; m < group.MemberCount; ++m) {
                    const MemberLayout& member = group.Members[m];
                    std::string key(member.Key), what(FieldOf(member.Role));
                    if (member.Role == MemberRole::Pictures) {
                        auto value = item.find(key);
                        if (value == item.end() || value->is_null() || (value->is_array() && value->empty())) {
                            Add(file, id, "missing-member", Severity::Error,
                                "member \"" + key + "\" (pictures) is missing, null or an empty list; the app stops reading the file there");
                            continue;
                        }
                        if (!value->is_array()) {
                            Add(file, id, "not-text", Severity::Warning, "member \"" + key + "\" (pictures) is not a list; the app takes it as one picture");
                            // A lone path is still checked as a file; a value of another type gets
                            // only the warning.
                            if (value->is_string()) NamedFile(file, id, value->get<std::string>(), FileKind::Texture);
                            continue;
                        }
                        for (const auto& element : *value) {
                            if (!element.is_string()) {
                                Add(file, id, "not-text", Severity::Warning, "a picture of \"" + key + "\" is " + KindName(element) + ", not a path");
                                continue;
                            }
                            NamedFile(file, id, element.get<std::string>(), FileKind::Texture);
                        }
                        continue;
                    }
                    // The seed role alone lets a number stand for text without a warning.
                    auto text = Text(file, id, item, key, what, true, member.Role == MemberRole::Seed);
                    if (!text) continue;
                    if (member.Role == MemberRole::Icon) NamedFile(file, id, *text, FileKind::Texture);
                    if (member.Role == MemberRole::Source) {
                        bool skin = group.Folder == "skins";
                        NamedFile(file, id, *text, skin ? FileKind::Skin : FileKind::Pack);
                        if (skin) {
                            // The skin pack is named after the file: the text between the folder and ".png".
                            std::string name = fs::path(*text).stem().string();
                            // Problem gives an empty string for a usable name. For "skins/Fox.png"
                            // the stem tested is "Fox"; only the last extension is cut, so
                            // "Fox.v2.png" gives "Fox.v2".
                            if (std::string problem = app::PackNames::Problem(name); !problem.empty())
                                Add(file, id, "bad-pack-name", Severity::Error, "the skin pack name '" + name + "' cannot be a file name: " + problem);
                        }
                        // The group's folder is part of the key, so one path used in two groups is
                        // not a duplicate. emplace leaves an existing entry alone and reports that
                        // through fresh.
                        auto [first, fresh] = sources.emplace(std::string(group.Folder) + ":" + *text, id);
                        if (!fresh)
                            Add(file, id, "duplicate-item", Severity::Warning,
                                "the item is listed twice (also as " + std::string(group.Folder) + "/" + subgroup + "/" + entry.key() +
                                    "); favourites and downloads of both are shared");
                    }
                }
            }
        }
    }
}

void CatalogChecker::CheckServers() {
    const std::string& file = _files.Servers;
    auto text = LoadCatalogFile(file);
    if (!text) return;
    try {
        (void)app::ServersParser::ReadText(*text, file);
    } catch (const app::ContentError& e) {
        Add(file, e.Member, "json-invalid", Severity::Error, std::string("the app cannot read the file: ") + e.Reason);
        return;
    }
    Json root = ParseRaw(file, *text);
    if (!root.is_array()) return;
    size_t index = 0;
    for (const Json& server : root) {
        // A server without a text name is known by its position. The index grows for named servers
        // too, so "server 2" is the third entry of the list.
        std::string id = server.contains("hbqf7p") && server["hbqf7p"].is_string() ? server["hbqf7p"].get<std::string>()
                                                                                  : "server " + std::to_string(index);
        ++index;
        // The address is read as optional so that its absence gives one finding,
        // bad-server-address, and not a missing-member beside it. The port below works the same
        // way.
        auto address = Text(file, id, server, "u82qygu47g", "address", false, false);
        if (!address || !ValidAddress(*address))
            Add(file, id, "bad-server-address", Severity::Error,
                address ? "'" + *address + "' is not a host name or IP address" : "the server has no address");
        // A port may be a number or a string of digits; both arrive here as text, and ValidPort
        // judges them alike.
        auto port = Text(file, id, server, "cxn", "port", false, true);
        if (!port || !ValidPort(*port))
            Add(file, id, "bad-server-port", Severity::Error, port ? "'" + *port + "' is not a port (1 to 65535)" : "the server has no port");
        // The results are not needed: these two calls only report values that are not text or are
        // too long. A server may lack a name or a description.
        Text(file, id, server, "hbqf7p", "name", false, false);
        Text(file, id, server, "s1-w", "description", false, false);
        if (auto icon = Text(file, id, server, "q0w0ee5nw", "icon", false, false)) NamedFile(file, id, *icon, FileKind::Texture);
    }
}

void CatalogChecker::CheckWallpapers() {
    const std::string& file = _files.Wallpapers;
    auto text = LoadCatalogFile(file);
    if (!text) return;
    try {
        (void)app::WallpapersParser::ReadText(*text, file);
    } catch (const app::ContentError& e) {
        Add(file, e.Member, "json-invalid", Severity::Error, std::string("the app cannot read the file: ") + e.Reason);
        return;
    }
    Json root = ParseRaw(file, *text);
    if (!root.is_object() || !root.contains(WALLPAPERS_LIST)) return;
    size_t index = 0;
    for (const Json& entry : root[std::string(WALLPAPERS_LIST)]) {
        // The number grows before an entry can be skipped, so it stays the entry's place in the
        // list, counted from 0.
        std::string id = "wallpaper " + std::to_string(index++);
        auto path = Text(file, id, entry, std::string(WALLPAPER_PATH_KEY), "picture", false, false);
        if (!path) {
            Add(file, id, "missing-member", Severity::Error, "the wallpaper has no picture path; the app leaves it out");
            continue;
        }
        // From here on the path itself serves as the item, as it tells more than the position.
        NamedFile(file, *path, *path, FileKind::Wallpaper);
    }
}

// A mob names no files directly. Its internal name is put into two fixed path patterns, so the
// name is settled first and the files are looked up afterwards.
void CatalogChecker::CheckMobs() {
    const std::string& file = _files.AddonMaker;
    auto text = LoadCatalogFile(file);
    if (!text) return;
    try {
        (void)app::AddonMakerContent::FromJson(*text, file);
    } catch (const app::ContentError& e) {
        Add(file, e.Member, "json-invalid", Severity::Error, std::string("the app cannot read the file: ") + e.Reason);
        return;
    }
    Json root = ParseRaw(file, *text);
    if (!root.is_object() || !root.contains(MOBS_LIST) || !root[std::string(MOBS_LIST)].is_array()) return;
    size_t index = 0;
    for (const Json& mob : root[std::string(MOBS_LIST)]) {
        std::string id = "mob " + std::to_string(index++);
        auto name = Text(file, id, mob, std::string(MOB_NAME_KEY), "internal name", false, false);
        if (!name) {
            Add(file, id, "missing-member", Severity::Error, "the mob has no internal name; the app leaves it out");
            continue;
        }
        id = *name;
        // The name becomes part of two paths below, so one that cannot be a file name ends this
        // mob's checks before a path is built from it.
        if (std::string problem = app::PackNames::Problem(*name); !problem.empty()) {
            Add(file, id, "bad-pack-name", Severity::Error, "the internal name cannot be a file name (" + problem + "); the app leaves the mob out");
            continue;
        }
        Text(file, id, mob, std::string(MOB_LABEL_KEY), "label", false, false);
        // A mob called "fox" needs fox.json in the entities folder and fox.png in the images
        // folder. Each is looked up on its own, so both can be reported.
        NamedFile(file, id, std::string(MOB_ENTITIES_OUT) + "/" + *name + ".json", FileKind::Json);
        NamedFile(file, id, std::string(MOB_IMAGES_OUT) + "/" + *name + ".png", FileKind::Picture);
    }
}

// No reader of the app runs first here, so the text may be broken JSON and the shape is tested at
// each level: root, language list, language, entry. A fault in one language or entry leaves the
// others to be checked.
void CatalogChecker::CheckNames() {
    const std::string& file = _files.Names;
    auto text = LoadCatalogFile(file);
    if (!text) return;
    Json root = ParseRaw(file, *text);
    if (!root.is_object()) {
        Add(file, "", "json-invalid", Severity::Error, "the file is not a JSON object");
        return;
    }
    auto list = root.find(std::string(NAMES_LIST));
    if (list == root.end() || !list->is_object()) {
        Add(file, "", "missing-member", Severity::Error, "member \"" + std::string(NAMES_LIST) + "\" (languages) is missing or not an object");
        return;
    }
    for (auto language = list->begin(); language != list->end(); ++language) {
        if (!language->is_array()) {
            Add(file, language.key(), "json-invalid", Severity::Error, "the language's names are not a list");
            continue;
        }
        size_t index = 0;
        for (const Json& entry : *language) {
            // Entries are known by language key and position from 0, such as "en 0". Entries that
            // are not objects are counted too.
            std::string id = language.key() + " " + std::to_string(index++);
            if (!entry.is_object()) {
                Add(file, id, "json-invalid", Severity::Error, "a name entry is not an object");
                continue;
            }
            Text(file, id, entry, std::string(NAME_KEY), "name", true, false);
        }
    }
}

// The result is a copy; the findings also stay in the object until the next call clears them.
std::vector<Finding> CatalogChecker::Run() {
    _findings.clear();
    CheckContent();
    CheckServers();
    CheckWallpapers();
    CheckMobs();
    CheckNames();
    return _findings;
}

}  // namespace catalog_tool
