/*
 * Turns the sample's catalog documents into a publisher's source folder. Each section of the
 * documents has its own method, which copies the files an entry names out of the captured files,
 * writes metadata where that section has any, and ends with an order file that keeps the entries'
 * order. Which members a group or server carries is read from the shared layout tables, not fixed
 * here. A file that is named but was not captured stops the run with an exception, and what was
 * written before it stays.
 */
#include "SourceTree.h"

#include <fstream>
#include <stdexcept>

#include "tools/blockshelf-catalog/SourceLayout.h"

namespace catalog_gen {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using namespace catalog_tool;

namespace {

// Creates the parent folders, so the other methods can write into item folders without making them
// first. A size of 0 leaves an empty file.
void Write(const fs::path& file, const void* data, size_t size) {
    fs::create_directories(file.parent_path());
    // Binary mode keeps each newline a single byte on Windows too, so text files come out the same
    // on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WriteText(const fs::path& file, const std::string& text) { Write(file, text.data(), text.size()); }

// One name per line in the order given, with a newline after the last one as well. An empty list
// still leaves an empty order file.
void WriteOrder(const fs::path& folder, const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += name + "\n";
    WriteText(folder / ORDER_FILE, text);
}

// Holds the target folder and the captured files for one run; the methods share nothing else, and
// none relies on another having run before it.
class Layout {
public:
    Layout(const fs::path& source, const CapturedFiles& files) : _source(source), _files(files) {}

    /// Copies the captured file at `path` beside the metadata as `name`.
    void Place(const fs::path& folder, const std::string& path, const std::string& name) {
        // Paths must match the captured keys exactly. A miss means that documents and files do not
        // belong together, so it is raised as a logic error and not as a failed read.
        auto it = _files.find(path);
        if (it == _files.end()) throw std::logic_error("the sample names " + path + " but made no such file");
        Write(folder / name, it->second.data(), it->second.size());
    }

    /// The source picture's name for a ready-texture path: its stem + ".png".
    static std::string PictureName(const std::string& path) { return fs::path(path).stem().string() + ".png"; }

    // The document nests group key, subgroup and entry, and the folders follow the same three
    // levels. Groups come in table order, whatever their order in the document, and each group's
    // key must be present, because a const Json cannot add a missing one on access.
    void Content(const Json& content) {
        for (const GroupLayout& group : GROUPS) {
            fs::path groupFolder = _source / group.Folder;
            std::vector<std::string> subgroups;
            for (auto sub = content[std::string(group.Key)].begin(); sub != content[std::string(group.Key)].end(); ++sub) {
                // The ordered JSON type walks its keys in insertion order, so the order file
                // repeats the document's order and not the alphabet's.
                subgroups.push_back(sub.key());
                std::vector<std::string> keys;
                for (auto entry = sub->begin(); entry != sub->end(); ++entry) {
                    keys.push_back(entry.key());
                    Item(group, groupFolder / sub.key() / entry.key(), *entry);
                }
                fs::create_directories(groupFolder / sub.key());
                WriteOrder(groupFolder / sub.key(), keys);
            }
            fs::create_directories(groupFolder);
            WriteOrder(groupFolder, subgroups);
        }
    }

    // The table drives the loop, so a member of the item that the table does not list is left out.
    // Each listed member must be present in the item.
    void Item(const GroupLayout& group, const fs::path& folder, const Json& item) {
        Json metadata = Json::object();
        for (size_t m = 0; m < group.MemberCount; ++m) {
            const MemberLayout& member = group.Members[m];
            const Json& value = item[std::string(member.Key)];
            std::string field(FieldOf(member.Role));
            switch (member.Role) {
                case MemberRole::Name:
                case MemberRole::Description:
                case MemberRole::Seed:
                    // Copied as a JSON value, so a seed that is a number stays a number.
                    metadata[field] = value;
                    break;
                case MemberRole::Source: {
                    // Only the last part of the app path survives: "packs/cave/cave.mcpack"
                    // becomes "cave.mcpack" beside the metadata.
                    std::string name = fs::path(value.get<std::string>()).filename().string();
                    Place(folder, value.get<std::string>(), name);
                    metadata[field] = name;
                    break;
                }
                case MemberRole::Icon:
                    // The lookup uses the ready-texture path, but the captured bytes are already
                    // PNG, so only the name has to change and nothing is converted.
                    Place(folder, value.get<std::string>(), PictureName(value.get<std::string>()));
                    metadata[field] = PictureName(value.get<std::string>());
                    break;
                case MemberRole::Pictures: {
                    // The list keeps the document's order. Folders and endings are dropped from
                    // the names, so pictures of one item need different stems or the later one
                    // replaces the earlier.
                    Json names = Json::array();
                    for (const auto& path : value) {
                        Place(folder, path.get<std::string>(), PictureName(path.get<std::string>()));
                        names.push_back(PictureName(path.get<std::string>()));
                    }
                    metadata[field] = names;
                    break;
                }
            }
        }
        WriteText(folder / ITEM_FILE, metadata.dump(2) + "\n");
    }

    // A server's folder is named after its icon's stem: the icon "servers/alpha.bin" gives the
    // folder "alpha" with "alpha.png" in it. Icon stems therefore have to differ between servers.
    void Servers(const Json& servers) {
        fs::path folder = _source / SERVERS_FOLDER;
        std::vector<std::string> names;
        for (const auto& server : servers) {
            std::string icon = server[std::string(SERVER_ICON_KEY)].get<std::string>();
            std::string name = fs::path(icon).stem().string();
            names.push_back(name);
            Json metadata = Json::object();
            for (const auto& [key, field] : SERVER_MEMBERS) {
                // The icon is the one member that names a file, so it is copied and renamed; the
                // other values pass through unchanged.
                if (key == SERVER_ICON_KEY) {
                    Place(folder / name, icon, PictureName(icon));
                    metadata[std::string(field)] = PictureName(icon);
                } else {
                    metadata[std::string(field)] = server[std::string(key)];
                }
            }
            WriteText(folder / name / SERVER_FILE, metadata.dump(2) + "\n");
        }
        WriteOrder(folder, names);
    }

    // Wallpapers need no folder or metadata of their own: the file keeps its full name, ending
    // included, and the order file is the only other record.
    void Wallpapers(const Json& wallpapers) {
        fs::path folder = _source / WALLPAPERS_FOLDER;
        std::vector<std::string> names;
        for (const auto& entry : wallpapers[std::string(WALLPAPERS_LIST)]) {
            std::string path = entry[std::string(WALLPAPER_PATH_KEY)].get<std::string>();
            names.push_back(fs::path(path).filename().string());
            // Taking the name from the list keeps the file and its line in the order file the
            // same.
            Place(folder, path, names.back());
        }
        WriteOrder(folder, names);
    }

    // The document does not name a mob's files. Their paths are built from its internal name, so
    // both the entity JSON and the picture must have been captured under exactly that name.
    void Mobs(const Json& mobs) {
        fs::path folder = _source / MOBS_FOLDER;
        std::vector<std::string> names;
        for (const auto& mob : mobs[std::string(MOBS_LIST)]) {
            std::string internal = mob[std::string(MOB_NAME_KEY)].get<std::string>();
            names.push_back(internal);
            Place(folder / internal, std::string(MOB_ENTITIES_OUT) + "/" + internal + ".json", std::string(MOB_ENTITY_FILE));
            Place(folder / internal, std::string(MOB_IMAGES_OUT) + "/" + internal + ".png", std::string(MOB_PICTURE_FILE));
            // Only the label is written, as the internal name lives on in the folder's name.
            WriteText(folder / internal / MOB_FILE, Json({{"label", mob[std::string(MOB_LABEL_KEY)]}}).dump(2) + "\n");
        }
        WriteOrder(folder, names);
    }

    // Each language becomes one text file with a name per line, so the key "en" gives "en.txt". A
    // name must not contain a line break, or it would read as two.
    void Names(const Json& names) {
        fs::path folder = _source / NAMES_FOLDER;
        std::vector<std::string> files;
        const Json& languages = names[std::string(NAMES_LIST)];
        for (auto language = languages.begin(); language != languages.end(); ++language) {
            std::string text;
            for (const auto& entry : *language) text += entry[std::string(NAME_KEY)].get<std::string>() + "\n";
            files.push_back(language.key() + ".txt");
            WriteText(folder / files.back(), text);
        }
        WriteOrder(folder, files);
    }

private:
    fs::path _source;
    // A reference, not a copy: the captured files must outlive this object, which holds as Write
    // keeps it on the stack.
    const CapturedFiles& _files;
};

}  // namespace

// The sections are written one after the other, and the mobs come from the AddonMaker document.
void SourceTree::Write(const fs::path& source, const SampleDocuments& documents, const CapturedFiles& files) {
    Layout layout(source, files);
    layout.Content(documents.Content);
    layout.Servers(documents.Servers);
    layout.Wallpapers(documents.Wallpapers);
    layout.Mobs(documents.AddonMaker);
    layout.Names(documents.Names);
}

}  // namespace catalog_gen
