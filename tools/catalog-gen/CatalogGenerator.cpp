/*
 * Draws a made-up catalog from a seed: JSON documents together with the pictures, packs and entity
 * files they refer to. SampleWriter does the drawing, and its methods share one random stream, so
 * the order of calls is part of the result. Files either go straight to the output folder or, when
 * a capture map is given, into memory under the same paths. Generate uses the first way and adds a
 * manifest; GenerateSource uses the second and hands the documents and captured files to
 * SourceTree. LargeContent stands apart and makes only JSON text, with paths to files it does not
 * write.
 */
#include "CatalogGenerator.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "Encoders.h"
#include "SourceTree.h"
#include "Pictures.h"
#include "SampleRandom.h"

namespace catalog_gen {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Names come from one entry of this list and one of NOUNS, 15 by 15, which gives 225 pairs.
// Repeats are therefore expected, and item keys and file names are kept apart by the slug instead.
// Changing the length or order of either list can change the catalog a seed gives.
const std::vector<std::string> ADJECTIVES = {"Sky", "Stone", "Ember", "Frost", "Moss", "Iron", "Golden", "Shadow",
                                             "Coral", "Thunder", "Quiet", "Lucky", "Crimson", "Misty", "Brave"};
const std::vector<std::string> NOUNS = {"Knight", "Fox", "Tower", "Valley", "Forge", "Harbor", "Garden", "Raider",
                                        "Miner", "Lantern", "Island", "Castle", "Builder", "Dragon", "Ranger"};
const std::vector<std::string> PHRASES = {
    "Adds new blocks and tools for builders.", "A hand-made world with hidden rooms.",
    "Bright colours and crisp edges.",         "Start next to a village and a ravine.",
    "Tested on the latest game version.",      "Works in survival and creative.",
    "Includes a short guide in the pack.",     "Lightweight and friendly to older phones."};

// Name is used twice: as it stands for the JSON key of the subgroup, and in lower case as the
// start of each item's slug.
struct SubGroupPlan {
    std::string Name;
    // Under the n / 7 rule noted below, 6 items give 0 new ones, 7 give 1, 14 give 2 and 21 give
    // 3.
    int Items;
};

// Key is the category's name in the JSON. Folder starts the item keys and file paths, and it also
// selects the item's layout in SampleWriter::Item, where a folder that is not listed there is laid
// out as a seed. The order of the entries counts as well, because LargeContent selects its layouts
// by index.
struct CategoryPlan {
    const char* Key;
    const char* Folder;
    std::vector<SubGroupPlan> SubGroups;
};

// Sizes 6, 7, 14 and 21 show the "first n / 7 are new" rule; "Tools" appears in two
// categories; the skins' "Capes" is skipped by the app.
const std::vector<CategoryPlan> SAMPLE = {
    {"9cuc-", "mods", {{"Tools", 7}, {"Magic", 14}, {"Vehicles", 6}}},
    {"ftkp", "maps", {{"Adventure", 21}, {"Parkour", 7}, {"Tools", 3}}},
    {"-easo", "skins", {{"Heroes", 14}, {"Animals", 7}, {"Capes", 4}, {"Mobs", 6}}},
    {"9_jaxyhi", "textures", {{"Realistic", 7}, {"Cartoon", 6}}},
    {"5tr7f7bj0", "seeds", {{"Villages", 7}, {"Islands", 14}}},
};

// Changes just the ASCII letters A to Z, so the result does not depend on the locale and other
// bytes pass through.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// The two sentences are drawn independently, so the same one can appear twice in a row.
std::string Description(SampleRandom& random) {
    std::string text = random.Pick(PHRASES);
    text += ' ';
    text += random.Pick(PHRASES);
    return text;
}

// Lays out two random 64-bit numbers as a version 4 UUID. From a come 32, 16 and 12 bits, with the
// fixed 4 as the version digit; from b come 14 bits under the variant mark, so that group lies
// between 8000 and bfff, and the low 48 bits. For a = 0123456789abcdef the text starts
// 01234567-89ab-4def, and b = fedcba9876543210 ends it with bedc-ba9876543210.
std::string Uuid(SampleRandom& random) {
    uint64_t a = random.Next(), b = random.Next();
    // The text is 36 characters and a terminator, so 40 bytes hold it.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%08x-%04x-4%03x-%04x-%012llx", unsigned(a >> 32), unsigned(a >> 16) & 0xffff,
                  unsigned(a) & 0xfff, unsigned(0x8000 | ((b >> 48) & 0x3fff)),
                  static_cast<unsigned long long>(b & 0xffffffffffffull));
    return buffer;
}

// Replaces an existing file and makes the folders above it. A file that could not be opened leaves
// the stream in a failed state, so the check after the write reports that case too.
void WriteBytes(const fs::path& file, std::span<const uint8_t> bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WriteText(const fs::path& file, const std::string& text) { WriteBytes(file, Bytes(text.begin(), text.end())); }

// Draws two UUIDs, the header's first and then the module's. Braced lists are evaluated from left
// to right, so the order of the members here is also the order of the draws.
std::string PackManifest(SampleRandom& random, const std::string& name, const std::string& type) {
    Json manifest = {{"format_version", 2},
                     {"header", {{"name", name}, {"description", "Sample catalog pack"}, {"uuid", Uuid(random)},
                                 {"version", {1, 0, 0}}, {"min_engine_version", {1, 16, 0}}}},
                     {"modules", Json::array({{{"type", type}, {"uuid", Uuid(random)}, {"version", {1, 0, 0}}}})}};
    return manifest.dump(2);
}

// Zip entries carry their content as std::string. Building it from the iterators keeps zero bytes,
// which a picture is bound to contain.
std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Each document method returns its JSON and, on the way, produces the files that JSON names,
// through Put, Texture or Zip. All of them advance the same random stream, so adding, removing or
// moving a draw changes what is drawn after it, in later documents too.
class SampleWriter {
public:
    /// capture: keep every file in memory under its app-folder path instead of writing it
    /// (the source folder is laid out from them); pictures are then kept as PNG.
    SampleWriter(const fs::path& out, uint64_t seed, CapturedFiles* capture = nullptr)
        : _out(out), _random(seed), _capture(capture) {}

    // Nests category key, subgroup name and item key. The ordered JSON type keeps insertion order,
    // so the document follows SAMPLE from top to bottom.
    Json Content() {
        Json root = Json::object();
        for (const auto& category : SAMPLE) {
            Json subgroups = Json::object();
            for (const auto& subgroup : category.SubGroups) {
                Json items = Json::object();
                for (int i = 0; i < subgroup.Items; ++i) {
                    // "Tools" item 0 gets the slug "tools-0". The folder in front makes the keys
                    // "mods-tools-0" and "maps-tools-0", so a subgroup name may recur in another
                    // category.
                    std::string slug = Lower(subgroup.Name) + "-" + std::to_string(i);
                    items[std::string(category.Folder) + "-" + slug] = Item(category, slug);
                }
                subgroups[subgroup.Name] = std::move(items);
            }
            root[category.Key] = std::move(subgroups);
        }
        return root;
    }

    Json Servers() {
        Json servers = Json::array();
        for (int i = 0; i < 5; ++i) {
            std::string slug = "server-" + std::to_string(i);
            Texture("servers/icons/" + slug + ".tex", 128, 128);
            Json port = 19132 + i;  // a number: the app takes it as its decimal text
            // Odd entries carry the port as text and even ones as a number: 19132, "19133", 19134,
            // "19135", 19136. Both forms a reader may meet are thus in the sample.
            if (i % 2 == 1) port = std::to_string(19132 + i);
            // The .invalid ending is reserved and does not resolve, so a sample entry cannot lead
            // to a real server.
            servers.push_back({{"u82qygu47g", "play" + std::to_string(i) + ".sample-servers.invalid"},
                               {"cxn", port},
                               {"hbqf7p", Name() + " Realm"},
                               {"q0w0ee5nw", "servers/icons/" + slug + ".tex"},
                               {"s1-w", Description(_random)}});
        }
        return servers;
    }

    Json Wallpapers() {
        Json list = Json::array();
        for (int i = 0; i < 6; ++i) {
            // One odd size shows the crop to multiples of 4 when the app compresses it.
            int w = i == 5 ? 542 : 540, h = i == 5 ? 963 : 960;
            Picture scene = Pictures::Scene(_random, w, h);
            // Even entries become JPEG and odd ones PNG, so the sample has both formats. The
            // odd-sized last one, number 5, is a PNG; cropped to multiples of 4, its 542 by 963
            // becomes 540 by 960.
            bool jpeg = i % 2 == 0;
            std::string path = "wallpapers/wallpaper-" + std::to_string(i) + (jpeg ? ".jpg" : ".png");
            Put(path, jpeg ? Encoders::Jpeg(scene, 88) : Encoders::Png(scene));
            list.push_back({{"o1a0ht3", path}});
        }
        return {{"Wallpaper", list}};
    }

    /// Each mob's entity file in the game's entity format. The stats come in the forms
    /// the edit screen reads (numbers, numeric strings, missing, ranges), beside
    /// components and members the app must pass through untouched.
    static Json MobEntity(const std::string& internal, int variant, int damage) {
        Json description = {{"identifier", "minecraft:" + internal}, {"is_spawnable", true}, {"is_summonable", true}};
        Json components = Json::object();
        components["minecraft:type_family"] = {{"family", Json::array({internal, "mob"})}};
        // Variant 0 has no case of its own and takes the default, the plain numeric form. The
        // damage argument counts in variants 0, 1 and 5; variant 3 has a fixed range, and 2 and 4
        // have no attack.
        switch (variant) {
            case 1:  // numeric strings
                components["minecraft:scale"] = {{"value", "0.9"}};
                components["minecraft:health"] = {{"value", "20"}, {"max", "20"}};
                components["minecraft:movement"] = {{"value", "0.25"}};
                components["minecraft:attack"] = {{"damage", std::to_string(damage)}, {"effect_name", "slowness"}};
                break;
            case 2:  // scale and attack missing
                components["minecraft:health"] = {{"value", 20}, {"max", 20}};
                components["minecraft:movement"] = {{"value", 0.2}};
                break;
            case 3:  // ranges
                components["minecraft:scale"] = {{"value", 1}};
                components["minecraft:health"] = {{"value", {{"range_min", 16}, {"range_max", 24}}}, {"max", 24}};
                components["minecraft:movement"] = {{"value", 0.3}};
                components["minecraft:attack"] = {{"damage", {{"range_min", 2}, {"range_max", 3}}}};
                break;
            case 4:  // no components object: nothing to edit
                // Null serves as a mark for the two checks below. It discards the type family set
                // above, and the entity is then written without a components member at all.
                components = nullptr;
                break;
            case 5:  // no identifier
                // Falls through on purpose: the mob gets the full set of numeric stats, so the
                // missing identifier is the one thing that sets it apart.
                description.erase("identifier");
                [[fallthrough]];
            default:
                components["minecraft:health"] = {{"value", 10}, {"max", 10}};
                components["minecraft:movement"] = {{"value", 0.25}};
                components["minecraft:attack"] = {{"damage", damage}};
                components["minecraft:scale"] = {{"value", 1}};
                break;
        }
        if (!components.is_null()) {
            components["minecraft:physics"] = Json::object();
            components["minecraft:jump.static"] = {{"jump_power", 0.42}};
        }
        Json entity = {{"format_version", "1.16.0"}, {"minecraft:entity", {{"description", description}}}};
        if (!components.is_null()) entity["minecraft:entity"]["components"] = components;
        entity["minecraft:entity"]["events"] = {{"minecraft:on_spawn", {{"add", {{"component_groups", Json::array()}}}}}};
        return entity;
    }

    Json AddonMaker() {
        // zombie: numbers; skeleton: numeric strings; creeper: stats missing; spider: ranges;
        // cow: no components; pig: no identifier.
        const std::vector<std::tuple<std::string, std::string, int>> mobs = {
            {"zombie", "Zombie", 0}, {"skeleton", "Skeleton", 1}, {"creeper", "Creeper", 2},
            {"spider", "Spider", 3}, {"cow", "Cow", 4},           {"pig", "Pig", 5},
            {"sheep", "Sheep", 0},   {"wolf", "Wolf", 0},         {"chicken", "Chicken", 0}};
        Json list = Json::array();
        for (const auto& [internal, display, variant] : mobs) {
            // Damage is drawn for each mob, even for variants that ignore it, so changing a mob's
            // variant does not shift the draws that follow.
            Json entity = MobEntity(internal, variant, _random.Between(2, 6));
            std::string text = entity.dump(2);
            Put("AddonMaker/entities/" + internal + ".json", Bytes(text.begin(), text.end()));
            Put("AddonMaker/images/" + internal + ".png", Encoders::Png(Pictures::Icon(_random, 64, 64)));
            // The entry holds no path. The internal name is what links it to its entity file and
            // its picture, so the file names above must keep using it unchanged.
            list.push_back({{"w1vekrf2", internal}, {"w1vekrd4", display}});
        }
        return {{"w1vekr_list", list}};
    }

    // Builds 40 names per language by joining random parts and sometimes adding a number: "wolf"
    // and "er" give "Wolfer", or "Wolfer42" with 42 drawn. Nothing filters duplicates.
    Json Names() {
        const std::vector<std::pair<std::string, std::vector<std::string>>> languages = {
            {"English", {"sky", "run", "er", "stone", "wolf", "fire", "dust", "ly", "max"}},
            {"Deutsch", {"wald", "berg", "stein", "fuchs", "licht", "er", "mann", "see"}},
            {"Espanol", {"sol", "rio", "luna", "ro", "cielo", "mar", "ito", "fuego"}}};
        Json content = Json::object();
        for (const auto& [language, parts] : languages) {
            Json names = Json::array();
            for (int i = 0; i < 40; ++i) {
                std::string name;
                int pieces = _random.Between(1, 4);
                for (int p = 0; p < pieces; ++p) name += _random.Pick(parts);
                // Plain ASCII arithmetic, which holds because each part in the lists starts with a
                // letter from a to z. It also needs at least one piece, or there would be no first
                // letter to change.
                name[0] = char(name[0] - 'a' + 'A');
                // About one name in three gets a number.
                if (_random.Below(3) == 0) name += std::to_string(_random.Between(1, 99));
                names.push_back({{"n", name}});
            }
            content[language] = std::move(names);
        }
        return {{"5mjyev_list", content}};
    }

private:
    std::string Name() { return _random.Pick(ADJECTIVES) + " " + _random.Pick(NOUNS); }

    // In capture mode a second file under the same path replaces the first, just as it would on
    // disk. The bytes are taken by value so that they can be moved into the map.
    void Put(const std::string& path, Bytes bytes) {
        if (_capture) (*_capture)[path] = std::move(bytes);
        else WriteBytes(_out / path, bytes);
    }

    // The picture is drawn before the mode is looked at, so capturing and writing use up the same
    // random numbers. When capturing, PNG bytes are stored under the path that still ends in .tex.
    void Texture(const std::string& path, int w, int h) {
        Picture icon = Pictures::Icon(_random, w, h);
        if (_capture) Put(path, Encoders::Png(icon));
        else WriteBytes(_out / path, Encoders::ReadyTexture(icon));
    }

    // The encoder can write an archive only to disk, so capture mode makes it in a staging file
    // under the output folder, reads it back and deletes it. The same staging name serves one
    // archive after another.
    void Zip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
        if (!_capture) return Encoders::Zip(_out / path, entries);
        fs::path temporary = _out / ".zip-staging";
        fs::remove(temporary);
        Encoders::Zip(temporary, entries);
        std::ifstream in(temporary, std::ios::binary);
        // Stream buffer iterators hand over raw bytes; formatted reading would skip those that
        // look like white space.
        Put(path, Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        // Closed before the removal, because some systems refuse to delete an open file.
        in.close();
        fs::remove(temporary);
    }

    // The first picture is square, 128 by 128, and the further ones are wide, 256 by 144. The
    // number in the file name is the position in the list, starting at 0.
    Json Images(const std::string& folder, const std::string& slug) {
        Json images = Json::array();
        int count = _random.Between(1, 3);
        for (int k = 0; k < count; ++k) {
            std::string path = folder + "/images/" + slug + "_" + std::to_string(k) + ".tex";
            if (k == 0) Texture(path, 128, 128);
            else Texture(path, 256, 144);
            images.push_back(path);
        }
        return images;
    }

    // Chooses the layout by the category's folder, and the member names differ for each one. In
    // each branch the files are made before the JSON that names them is returned, and the
    // description, where there is one, is drawn last.
    Json Item(const CategoryPlan& category, const std::string& slug) {
        std::string folder = category.Folder;
        // Drawn for each category, although skins do not use it. Moving it into the branches would
        // change what a seed gives from the first skin on.
        std::string name = Name();
        if (folder == "mods") {
            std::string source = "mods/source/" + slug + ".mcaddon";
            Zip(source, {{"BP/manifest.json", PackManifest(_random, name, "data")},
                                          {"RP/manifest.json", PackManifest(_random, name, "resources")}});
            Json images = Images(folder, slug);
            return {{"ppj55a1", name}, {"s2n32zr", source}, {"b0av", images}, {"lt2c5vyd2", Description(_random)}};
        }
        if (folder == "maps") {
            std::string source = "maps/source/" + slug + ".mcworld";
            Zip(source, {{"levelname.txt", name}, {"manifest.json", PackManifest(_random, name, "world_template")}});
            Json images = Images(folder, slug);
            return {{"a5miwp-553", name}, {"8prckf", source}, {"r7s", images}, {"9-wd93v", Description(_random)}};
        }
        if (folder == "skins") {
            // The skin pack takes its name from the text between "skins/source/" and ".png".
            std::string skinName = _random.Pick(ADJECTIVES) + "_" + _random.Pick(NOUNS) + "_" + slug;
            // The slug at the end of the skin's name keeps the files apart when the same two words
            // come up again, as in "Golden_Fox_heroes-3".
            std::string source = "skins/source/" + skinName + ".png";
            std::string icon = "skins/icons/" + slug + ".tex";
            Picture skin = Pictures::Skin(_random);
            Put(source, Encoders::Png(skin));
            Texture(icon, 64, 64);
            return {{"b-u2dq25wy", source}, {"p2slf_5zwf", icon}};
        }
        if (folder == "textures") {
            std::string source = "textures/source/" + slug + ".mcpack";
            std::string icon = "textures/icons/" + slug + ".tex";
            // The icon inside the pack is a PNG in both modes, unlike the catalog's own icon,
            // which goes through Texture.
            Zip(source, {{"manifest.json", PackManifest(_random, name, "resources")},
                                          {"pack_icon.png", AsText(Encoders::Png(Pictures::Icon(_random, 32, 32)))}});
            Texture(icon, 128, 128);
            return {{"4t_", name}, {"3vfdfv", source}, {"g4m8e5", icon}, {"cnu", Description(_random)}};
        }
        std::string icon = "seeds/icons/" + slug + ".tex";
        Texture(icon, 128, 128);
        // Seeds are the game's numbers; half are written as JSON numbers, half as text.
        int64_t seedValue = int64_t(_random.Next() % 4000000000ull) - 2000000000;
        Json seed = seedValue;
        if (_random.Below(2) == 0) seed = std::to_string(seedValue);
        return {{"73d0hib", name + " Seed"}, {"c6jfb2", seed}, {"okgv", icon}, {"wt814l0j", Description(_random)}};
    }

    // Root of the files written directly; in capture mode it holds just the zip staging file.
    fs::path _out;
    SampleRandom _random;
    // Not owned. Null means files go to disk; otherwise the map must outlive the writer.
    CapturedFiles* _capture;
};

}  // namespace

// The seed is mixed with a constant, so the draws differ from those of the sample that Generate
// makes with the same seed.
std::string CatalogGenerator::LargeContent(uint64_t seed, int items) {
    SampleRandom random(seed ^ 0x5A17E5EEDull);
    const int sizes[] = {6, 7, 14, 21, 50, 97, 150, 300};
    Json root = Json::object();
    int made = 0;
    // The index ties each entry of SAMPLE to its item layout further down, so the two orders must
    // stay in step.
    for (int c = 0; c < 5; ++c) {
        const CategoryPlan& category = SAMPLE[size_t(c)];
        std::string folder = category.Folder;
        // Shares out the remainder one by one from the front: 12 items give 3, 3, 2, 2 and 2. With
        // fewer than 5 items the later categories stay as empty objects.
        int quota = items / 5 + (c < items % 5 ? 1 : 0);
        Json subgroups = Json::object();
        // Takes the sizes in turn, starting over after the eighth, and cuts the last group to what
        // is left. A quota of 200 becomes 6, 7, 14, 21, 50, 97 and finally 5.
        for (int g = 0; quota > 0; ++g) {
            int n = std::min(quota, sizes[g % 8]);
            quota -= n;
            Json list = Json::object();
            // i starts again in each group while made runs on through all categories, so the
            // number at the end of a name is unique in the document.
            for (int i = 0; i < n; ++i, ++made) {
                std::string slug = "g" + std::to_string(g) + "-" + std::to_string(i);
                std::string name = random.Pick(ADJECTIVES) + " " + random.Pick(NOUNS) + " " + std::to_string(made);
                std::string description = Description(random) + " " + Description(random);
                Json images = Json::array({folder + "/images/" + slug + "_0.tex", folder + "/images/" + slug + "_1.tex"});
                Json item;
                if (c == 0) item = {{"ppj55a1", name}, {"s2n32zr", "mods/source/" + slug + ".mcaddon"}, {"b0av", images}, {"lt2c5vyd2", description}};
                else if (c == 1) item = {{"a5miwp-553", name}, {"8prckf", "maps/source/" + slug + ".mcworld"}, {"r7s", images}, {"9-wd93v", description}};
                else if (c == 2) item = {{"b-u2dq25wy", "skins/source/Skin_" + slug + ".png"}, {"p2slf_5zwf", "skins/icons/" + slug + ".tex"}};
                else if (c == 3) item = {{"4t_", name}, {"3vfdfv", "textures/source/" + slug + ".mcpack"}, {"g4m8e5", "textures/icons/" + slug + ".tex"}, {"cnu", description}};
                else item = {{"73d0hib", name}, {"c6jfb2", int64_t(random.Next() % 4000000000ull) - 2000000000}, {"okgv", "seeds/icons/" + slug + ".tex"}, {"wt814l0j", description}};
                list[folder + "-" + slug] = std::move(item);
            }
            subgroups["Group " + std::to_string(g)] = std::move(list);
        }
        root[category.Key] = std::move(subgroups);
    }
    return root.dump(2);
}

void CatalogGenerator::GenerateSource(const fs::path& source, uint64_t seed) {
    fs::create_directories(source);
    // Declared before the writer, which keeps a pointer to it.
    CapturedFiles files;
    SampleWriter writer(source, seed, &files);
    // The same calls in the same order as Generate, so the same seed draws the same catalog.
    SampleDocuments documents;
    documents.Content = writer.Content();
    documents.Servers = writer.Servers();
    documents.Wallpapers = writer.Wallpapers();
    documents.AddonMaker = writer.AddonMaker();
    documents.Names = writer.Names();
    // Comes last because the captured files are complete only after the five documents have been
    // drawn.
    SourceTree::Write(source, documents, files);
}

// SampleFiles and Large are independent: either part can be written without the other, and the
// manifest is written in any case.
Json CatalogGenerator::Generate(const GeneratorOptions& options) {
    fs::create_directories(options.Out);
    Json manifest = {{"catalog.modsMapsSkinsTextureSeeds", "content.json"},
                     {"catalog.servers", "servers.json"},
                     {"catalog.craftGuide", "craftguide.json"},
                     {"catalog.wallpapers", "wallpapers.json"},
                     {"catalog.addonMakerContent", "addonmaker.json"},
                     {"catalog.seeds", "seeds.json"},
                     {"catalog.names", "names.json"}};
    if (options.SampleFiles) {
        // One writer serves all five documents, so they continue a single random stream in this
        // order. GenerateSource relies on the same order.
        SampleWriter writer(options.Out, options.Seed);
        WriteText(options.Out / "content.json", writer.Content().dump(2));
        WriteText(options.Out / "servers.json", writer.Servers().dump(2));
        WriteText(options.Out / "wallpapers.json", writer.Wallpapers().dump(2));
        WriteText(options.Out / "addonmaker.json", writer.AddonMaker().dump(2));
        WriteText(options.Out / "names.json", writer.Names().dump(2));
    }
    // Large content gets its own file and its own manifest key, so content.json is left as it is.
    if (options.Large > 0) {
        WriteText(options.Out / "content-large.json", LargeContent(options.Seed, options.Large));
        manifest["largeContent"] = "content-large.json";
    }
    manifest["seed"] = options.Seed;
    // Written after the other files, so an exception while making them leaves no new manifest
    // behind.
    WriteText(options.Out / "catalog.json", manifest.dump(2));
    return manifest;
}

}  // namespace catalog_gen
