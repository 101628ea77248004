/*
 * Turns a source folder into the catalog's output folder and rewrites only what changed. Planner
 * walks the source once on the calling thread, composing the JSON documents and queueing a FileJob
 * for each file they need. JobRunner then copies or encodes those files on a thread pool, and
 * Build writes the documents, removes outputs that are no longer made and saves the new record.
 * Two BuildState objects carry the comparison: the previous one is read, the next one is filled as
 * outputs are handled. Problems with single items are collected in BuildResult while the rest of
 * the build goes on.
 */
#include "tools/blockshelf-catalog/CatalogBuilder.h"

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <ostream>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/async/ThreadPool.h"
#include "engine/gfx/TextureConverter.h"
#include "tools/blockshelf-catalog/BuildState.h"
#include "tools/blockshelf-catalog/FolderOrder.h"
#include "tools/blockshelf-catalog/Progress.h"
#include "tools/blockshelf-catalog/SourceLayout.h"
#include "tools/content-hash/ContentHash.h"

namespace catalog_tool {

namespace fs = std::filesystem;
using tools::ContentHash;
using Json = nlohmann::ordered_json;

namespace {

// Bumped when the encoder's output for the same picture changes, so old textures are remade.
constexpr const char* TEXTURE_RECIPE = ":etc2-rgb-normal-1";

// Encode false copies the bytes as they are; true turns the picture into a texture first.
struct FileJob {
    fs::path From;
    std::string To;  // storage-relative
    bool Encode = false;
};

// A file that cannot be opened reads as empty text, which ReadMetadata then rejects because empty
// text is not JSON.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only the last extension goes: "oak.v2.png" gives "oak.v2". A name whose only dot comes first,
// such as ".png", is kept whole.
std::string Stem(const std::string& name) {
    auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

/// A single plain name of a file beside the metadata file, or why not.
std::string NameProblem(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return "is not a file name";
    // Refusing both slashes keeps the joined path inside the metadata's folder. The cast matters
    // where char is signed: bytes of 0x80 and up, as in UTF-8 names, would otherwise be negative
    // and count as control characters.
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "is not a single plain file name";
    return "";
}

/// Reads the source, collects the file jobs and composes the JSON documents.
class Planner {
public:
    Planner(const BuildOptions& options, BuildResult& result) : _options(options), _result(result) {}

    std::vector<FileJob> Jobs;
    std::vector<std::pair<std::string, std::string>> Texts;  // (storage path, bytes)

    // Each composing call also fills Jobs, the claims and the errors, so Jobs is complete only
    // once Plan has returned. The manifest goes in last and is therefore the last document Build
    // writes.
    void Plan() {
        Texts.emplace_back(_options.Files.Content, Content().dump(2));
        Texts.emplace_back(_options.Files.Servers, Servers().dump(2));
        Texts.emplace_back(_options.Files.Wallpapers, Wallpapers().dump(2));
        Texts.emplace_back(_options.Files.AddonMaker, Mobs().dump(2));
        Texts.emplace_back(_options.Files.Names, Names().dump(2));
        Texts.emplace_back(MANIFEST_FILE, _options.Files.ManifestJson());
        // The documents claim their paths after all the files have, so a source file that lands on
        // a catalog path is reported as a clash here.
        for (const auto& [path, text] : Texts) Claim(path, "the catalog files");
        for (const auto& problem : _orderProblems) _result.Warnings.push_back(problem);
    }

private:
    void Error(const fs::path& where, const std::string& message) { _result.Errors.push_back(where.string() + ": " + message); }
    void Warn(const fs::path& where, const std::string& message) { _result.Warnings.push_back(where.string() + ": " + message); }

    // A folder that does not exist counts as empty, so a source may leave out whole groups,
    // servers, wallpapers, mobs or names without an error.
    std::vector<std::string> Entries(const fs::path& folder, EntryKind kind) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) return {};
        return FolderOrder::Entries(folder, kind, _orderProblems);
    }

    // Keeps one writer per output path; the first claim wins and a later one is an error naming
    // both. Outputs are shared by a whole group, so icons "a.png" and "a.jpg" of two items clash,
    // because Stem makes both "a" plus the texture suffix.
    bool Claim(const std::string& output, const std::string& by) {
        auto [it, fresh] = _claimed.emplace(output, by);
        if (!fresh) _result.Errors.push_back(by + ": writes " + output + ", as " + it->second + " does");
        return fresh;
    }

    /// Queues a file beside `metadata` for `output`; false (with an error) when it cannot be.
    bool AddFile(const fs::path& metadata, const std::string& name, const std::string& output, bool encode) {
        // The name is joined to the metadata file's own folder. The existence test comes before
        // Claim, so a missing file does not reserve an output that another item could fill.
        fs::path from = metadata.parent_path() / name;
        std::error_code ec;
        if (!fs::is_regular_file(from, ec)) {
            Error(metadata, "names '" + name + "', which is not a file beside it");
            return false;
        }
        if (!Claim(output, metadata.string())) return false;
        Jobs.push_back({from, output, encode});
        return true;
    }

    // Gives nullopt after recording the error, and the callers skip that entry and go on, so one
    // build can report several bad files. A missing file is reported against its folder, an
    // unusable one against the file itself.
    std::optional<Json> ReadMetadata(const fs::path& file) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) {
            Error(file.parent_path(), "has no " + file.filename().string());
            return std::nullopt;
        }
        Json value = Json::parse(ReadText(file), nullptr, false);
        if (value.is_discarded() || !value.is_object()) {
            Error(file, "is not a JSON object");
            return std::nullopt;
        }
        return value;
    }

    /// The file name in `field` of `metadata`, checked; "" when unusable.
    std::string FileField(const fs::path& metadataFile, const Json& value, std::string_view field) {
        if (!value.is_string()) {
            Error(metadataFile, std::string(field) + " must be a file name (text)");
            return "";
        }
        std::string name = value.get<std::string>();
        if (std::string problem = NameProblem(name); !problem.empty()) {
            Error(metadataFile, std::string(field) + " '" + name + "' " + problem);
            return "";
        }
        return name;
    }

    // The caller passes the fields it understands. Others only cause a warning and never reach the
    // output, which catches a misspelt optional field.
    void WarnUnknownFields(const fs::path& file, const Json& metadata, const std::set<std::string>& known) {
        for (auto it = metadata.begin(); it != metadata.end(); ++it)
            if (!known.count(it.key())) Warn(file, "unknown field '" + it.key() + "' is left out");
    }

    // Builds one item by walking the group's member table, not the metadata. The ordered JSON type
    // keeps insertion order, so members come out in table order however the author arranged them.
    // A null result means the metadata was unusable, and Content then leaves the item out.
    Json Item(const GroupLayout& group, const fs::path& folder) {
        fs::path file = folder / ITEM_FILE;
        auto metadata = ReadMetadata(file);
        if (!metadata) return nullptr;
        std::set<std::string> known;
        Json item = Json::object();
        std::string groupFolder(group.Folder);
        for (size_t m = 0; m < group.MemberCount; ++m) {
            const MemberLayout& member = group.Members[m];
            std::string field(FieldOf(member.Role));
            known.insert(field);
            auto found = metadata->find(field);
            if (found == metadata->end()) continue;  // left out: check names what the app will miss
            std::string key(member.Key);
            switch (member.Role) {
                case MemberRole::Name:
                case MemberRole::Description:
                case MemberRole::Seed:
                    // Copied with whatever JSON type the source has; no check is made here.
                    item[key] = *found;
                    break;
                case MemberRole::Source: {
                    std::string name = FileField(file, *found, field);
                    if (name.empty()) break;
                    std::string out = groupFolder + "/" + std::string(SOURCE_FOLDER) + "/" + name;
                    // The member is set only when the file was queued, so the document does not
                    // point to an output this item failed to claim.
                    if (AddFile(file, name, out, false)) item[key] = out;
                    break;
                }
                case MemberRole::Icon: {
                    std::string name = FileField(file, *found, field);
                    if (name.empty()) break;
                    std::string out = groupFolder + "/" + std::string(ICONS_FOLDER) + "/" + Stem(name) + std::string(TEXTURE_SUFFIX);
                    if (AddFile(file, name, out, true)) item[key] = out;
                    break;
                }
                case MemberRole::Pictures: {
                    if (!found->is_array()) {
                        Error(file, "pictures must be a list of file names");
                        break;
                    }
                    Json pictures = Json::array();
                    // A bad entry is skipped and the others keep their order. The list is written
                    // even when no picture is left, so the member is then an empty array.
                    for (const auto& element : *found) {
                        std::string name = FileField(file, element, field);
                        if (name.empty()) continue;
                        std::string out = groupFolder + "/" + std::string(IMAGES_FOLDER) + "/" + Stem(name) + std::string(TEXTURE_SUFFIX);
                        if (AddFile(file, name, out, true)) pictures.push_back(out);
                    }
                    item[key] = pictures;
                    break;
                }
            }
        }
        WarnUnknownFields(file, *metadata, known);
        return item;
    }

    // Nests group, subgroup and item key, the last two being folder names. The order Entries
    // returns is kept in the document because the objects preserve insertion order.
    Json Content() {
        Json root = Json::object();
        for (const GroupLayout& group : GROUPS) {
            fs::path groupFolder = _options.Source / group.Folder;
            Json subgroups = Json::object();
            for (const auto& subgroup : Entries(groupFolder, EntryKind::Folders)) {
                Json items = Json::object();
                for (const auto& key : Entries(groupFolder / subgroup, EntryKind::Folders)) {
                    Json item = Item(group, groupFolder / subgroup / key);
                    // A skipped item leaves its subgroup in place, even if that subgroup ends up
                    // empty.
                    if (!item.is_null()) items[key] = std::move(item);
                }
                subgroups[subgroup] = std::move(items);
            }
            // An absent group is written empty: a missing category would stop the app's parse.
            root[std::string(group.Key)] = std::move(subgroups);
        }
        return root;
    }

    // Servers form an array, so their order is the order of Entries, and the folder name is used
    // only to find the metadata.
    Json Servers() {
        Json servers = Json::array();
        fs::path folder = _options.Source / SERVERS_FOLDER;
        for (const auto& name : Entries(folder, EntryKind::Folders)) {
            fs::path file = folder / name / SERVER_FILE;
            auto metadata = ReadMetadata(file);
            if (!metadata) continue;
            Json server = Json::object();
            std::set<std::string> known;
            for (const auto& [key, field] : SERVER_MEMBERS) {
                known.insert(std::string(field));
                auto found = metadata->find(std::string(field));
                if (found == metadata->end()) continue;
                // The icon is the one member that names a file; the others are copied as they are.
                // A server whose icon is unusable is still listed, just without that member.
                if (key == SERVER_ICON_KEY) {
                    std::string icon = FileField(file, *found, field);
                    if (icon.empty()) continue;
                    std::string out = std::string(SERVERS_FOLDER) + "/" + std::string(ICONS_FOLDER) + "/" + Stem(icon) + std::string(TEXTURE_SUFFIX);
                    if (AddFile(file, icon, out, true)) server[std::string(key)] = out;
                } else {
                    server[std::string(key)] = *found;
                }
            }
            WarnUnknownFields(file, *metadata, known);
            servers.push_back(std::move(server));
        }
        return servers;
    }

    // Wallpapers have no metadata: each listed file is copied under its own name and its path goes
    // into the list.
    Json Wallpapers() {
        Json list = Json::array();
        fs::path folder = _options.Source / WALLPAPERS_FOLDER;
        for (const auto& name : Entries(folder, EntryKind::Files)) {
            std::string out = std::string(WALLPAPERS_FOLDER) + "/" + name;
            // Claim is called directly because Entries has just listed the file, so AddFile's
            // lookup beside a metadata file does not apply.
            if (!Claim(out, (folder / name).string())) continue;
            Jobs.push_back({folder / name, out, false});
            list.push_back({{std::string(WALLPAPER_PATH_KEY), out}});
        }
        // The outer braces hold one pair that starts with text, which nlohmann reads as an object
        // with one member and not as an array. The same form closes Mobs and Names.
        return {{std::string(WALLPAPERS_LIST), list}};
    }

    Json Mobs() {
        Json list = Json::array();
        fs::path folder = _options.Source / MOBS_FOLDER;
        for (const auto& internal : Entries(folder, EntryKind::Folders)) {
            fs::path file = folder / internal / MOB_FILE;
            auto metadata = ReadMetadata(file);
            if (!metadata) continue;
            WarnUnknownFields(file, *metadata, {"label"});
            // Both source files have fixed names, and the internal name tells the outputs apart.
            // The results are not needed: the list entry holds no path, and a file that cannot be
            // queued is already recorded as an error.
            AddFile(file, std::string(MOB_ENTITY_FILE), std::string(MOB_ENTITIES_OUT) + "/" + internal + ".json", false);
            AddFile(file, std::string(MOB_PICTURE_FILE), std::string(MOB_IMAGES_OUT) + "/" + internal + ".png", false);
            Json mob = {{std::string(MOB_NAME_KEY), internal}};
            if (metadata->contains("label")) mob[std::string(MOB_LABEL_KEY)] = (*metadata)["label"];
            list.push_back(std::move(mob));
        }
        return {{std::string(MOBS_LIST), list}};
    }

    // Each .txt file becomes one member keyed by its stem, so "en.txt" gives "en", holding one
    // object per line that is not empty.
    Json Names() {
        Json languages = Json::object();
        fs::path folder = _options.Source / NAMES_FOLDER;
        for (const auto& file : Entries(folder, EntryKind::Files)) {
            if (fs::path(file).extension() != ".txt") {
                Warn(folder / file, "is not a .txt list of names and is left out");
                continue;
            }
            Json names = Json::array();
            std::istringstream lines(ReadText(folder / file));
            std::string line;
            while (std::getline(lines, line)) {
                // Opened as binary, a file with Windows line ends keeps its carriage returns. They
                // are cut before the empty test, so a blank line there is skipped too.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (!line.empty()) names.push_back({{std::string(NAME_KEY), line}});
            }
            languages[Stem(file)] = std::move(names);
        }
        return {{std::string(NAMES_LIST), languages}};
    }

    // Both are references, so the options and the result must outlive the planner.
    const BuildOptions& _options;
    BuildResult& _result;
    std::map<std::string, std::string> _claimed;  // output -> what writes it
    // Filled by Entries while the folders are read; Plan passes them on as warnings at the end.
    std::vector<std::string> _orderProblems;
};

/// Runs the file jobs on the pool, never more than a few per worker queued at once, so
/// memory holds only the pictures being encoded.
class JobRunner {
public:
    JobRunner(const fs::path& out, BuildState& previous, BuildState& next, BuildResult& result)
        : _out(out), _previous(previous), _next(next), _result(result) {}

    void Run(const std::vector<FileJob>& jobs, unsigned threads, Progress& progress) {
        engine::ThreadPool pool(threads);
        // With 8 threads at most 32 jobs are submitted and unfinished at a time. Workers keep a
        // small backlog while the loop waits for room.
        const size_t limit = size_t(threads) * 4;
        for (const FileJob& job : jobs) {
            {
                std::unique_lock lock(_mutex);
                _room.wait(lock, [&] { return _queued < limit; });
                // Counted before Submit, so a job that ends at once cannot lower the count before
                // it was raised.
                ++_queued;
            }
            // The job is captured by reference, so the vector must stay unchanged until Run
            // returns. The final wait makes sure no worker still uses it.
            pool.Submit([this, &job, &progress] {
                try {
                    Do(job);
                } catch (const std::exception& e) {
                    // A failed job becomes an error and the others go on. Control still reaches
                    // the lines that lower _queued; if it did not, the last wait would never end.
                    std::lock_guard lock(_mutex);
                    _result.Errors.push_back(job.From.string() + ": " + e.what());
                }
                // Stepping before the count drops means all steps are done when Run returns, so
                // Build can call Finish.
                progress.Step();
                std::lock_guard lock(_mutex);
                --_queued;
                // One wake-up is enough because only the thread inside Run waits on _room. It
                // serves both waits, the one for room and the one for zero.
                _room.notify_one();
            });
        }
        std::unique_lock lock(_mutex);
        _room.wait(lock, [&] { return _queued == 0; });
    }

private:
    // Takes _mutex itself, so it must not be called with that mutex held: std::mutex cannot be
    // locked twice by one thread.
    void Count(bool written) {
        std::lock_guard lock(_mutex);
        ++(written ? _result.Written : _result.Unchanged);
    }

    // Hashes the file on disk and does not rely on the record, so an output that was edited or
    // deleted since the last build is made again.
    bool OutputMatches(const fs::path& target, const std::string& hash) {
        std::error_code ec;
        return fs::is_regular_file(target, ec) && ContentHash::OfFile(target) == hash;
    }

    void Do(const FileJob& job) {
        fs::path target = _out / job.To;
        std::ifstream in(job.From, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that could not be opened has its fail bit set without the end bit, so it ends as
        // an error and not as an empty output.
        if (!in.eof() && in.fail()) throw std::runtime_error("cannot be read");
        if (!job.Encode) {
            std::string hash = ContentHash::OfBytes(bytes.data(), bytes.size());
            // A copy has the same bytes on both sides, so one hash serves as source and output.
            // The previous record is not consulted: the target's own hash decides.
            _next.Record(job.To, {hash, hash});
            if (OutputMatches(target, hash)) return Count(false);
            WriteFileAtomically(target, bytes.data(), bytes.size());
            return Count(true);
        }
        // The recipe is part of the source hash, so changing it makes every recorded texture look
        // out of date even when its picture is the same.
        std::string sourceHash = ContentHash::OfBytes(bytes.data(), bytes.size()) + TEXTURE_RECIPE;
        // Encoding is skipped only if picture and recipe are as recorded and the file on disk
        // still has the recorded bytes. The target is read last, and only when the source matches.
        // The old entry is carried into the next record, or Build would remove the output as no
        // longer made.
        if (auto before = _previous.Find(job.To); before && before->SourceHash == sourceHash && OutputMatches(target, before->OutputHash)) {
            _next.Record(job.To, *before);
            return Count(false);
        }
        engine::UnclearedBytes texture;
        engine::Etc2EncodeOptions encode;
        encode.Threads = 1;  // the pool already keeps every core busy, one picture each
        auto converted = engine::TextureConverter::Convert(bytes.data(), bytes.size(), engine::ConvertKind::Rgb, encode, texture);
        if (!converted.Ok) throw std::runtime_error("cannot be made a texture: " + converted.Error);
        // Sizes that are not multiples of 4 lose a strip: a 130 x 70 picture is kept as 128 x 68.
        // An unchanged texture has returned above, so the warning comes only when the picture is
        // encoded.
        if (converted.Width != converted.SourceWidth || converted.Height != converted.SourceHeight) {
            std::lock_guard lock(_mutex);
            _result.Warnings.push_back(job.From.string() + ": the " + std::to_string(converted.SourceWidth) + " x " +
                                       std::to_string(converted.SourceHeight) + " picture loses its edge to the crop to multiples of 4 (" +
                                       std::to_string(converted.Width) + " x " + std::to_string(converted.Height) + " kept)");
        }
        std::string outputHash = ContentHash::OfBytes(texture.data(), texture.size());
        _next.Record(job.To, {sourceHash, outputHash});
        // The same picture may give the same texture as before (only the record was lost).
        if (OutputMatches(target, outputHash)) return Count(false);
        WriteFileAtomically(target, texture.data(), texture.size());
        Count(true);
    }

    fs::path _out;
    BuildState& _previous;
    BuildState& _next;
    BuildResult& _result;
    // Guards _queued and, while jobs run, the shared _result. The two BuildState objects have
    // their own lock.
    std::mutex _mutex;
    std::condition_variable _room;
    // Jobs submitted and not yet finished, including those being worked on.
    size_t _queued = 0;
};

}  // namespace

// Returns early, with nothing planned or written, when the source is not a folder or the output
// folder is unusable. Errors found later do not stop the build: what could be planned is still
// made, and the errors come back in the result.
BuildResult CatalogBuilder::Build(const BuildOptions& options, std::ostream& log, bool terminal) {
    BuildResult result;
    std::error_code ec;
    if (!fs::is_directory(options.Source, ec)) {
        result.Errors.push_back(options.Source.string() + ": is not a folder");
        return result;
    }
    // An output inside the source would be read back as groups and items by the next build.
    fs::path source = fs::weakly_canonical(options.Source, ec), out = fs::weakly_canonical(options.Out, ec);
    // Compares whole path components, not characters. For source /a/src, output /a/src/out uses up
    // the source path and is refused, as is /a/src itself, while /a/src-out differs at the last
    // component and is allowed.
    auto [sourceEnd, outIt] = std::mismatch(source.begin(), source.end(), out.begin(), out.end());
    if (sourceEnd == source.end()) {
        result.Errors.push_back(options.Out.string() + ": the output folder must not lie inside the source folder");
        return result;
    }
    fs::create_directories(options.Out, ec);
    if (ec) {
        result.Errors.push_back(options.Out.string() + ": cannot be made (" + ec.message() + ")");
        return result;
    }
    Planner planner(options, result);
    planner.Plan();

    BuildState previous;
    previous.Load(options.Out);
    BuildState next;
    // Zero jobs means one thread per core. hardware_concurrency may return 0 when the count is
    // unknown, so at least one is used.
    unsigned threads = options.Jobs ? options.Jobs : std::max(1u, std::thread::hardware_concurrency());
    Progress progress(log, terminal, planner.Jobs.size(), "files");
    // Run returns after the last job is done, so the lines below may change the result without a
    // lock. The documents are written after it, once the files they name have been handled.
    JobRunner(options.Out, previous, next, result).Run(planner.Jobs, threads, progress);
    progress.Finish();

    for (const auto& [path, text] : planner.Texts) {
        std::string hash = ContentHash::OfBytes(text);
        next.Record(path, {hash, hash});
        fs::path target = options.Out / path;
        if (fs::is_regular_file(target, ec) && ContentHash::OfFile(target) == hash) {
            ++result.Unchanged;
        } else {
            WriteFileAtomically(target, text.data(), text.size());
            ++result.Written;
        }
    }
    // Only what the last build itself wrote is ever removed; other files are left alone.
    for (const auto& [path, file] : previous.Files()) {
        // An output missing from the next record is no longer made: rename an icon and its old
        // texture is deleted here. remove returns false for a file that is already gone, so
        // Removed counts real deletions.
        if (next.Find(path)) continue;
        if (fs::remove(options.Out / path, ec)) ++result.Removed;
    }
    // Saved last, so if an earlier step throws, the old record stays and still lists the outputs a
    // later build may have to remove.
    next.Save(options.Out);
    return result;
}

}  // namespace catalog_tool
