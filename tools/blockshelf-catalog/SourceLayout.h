#pragma once
// The publisher's source folder and how each part becomes the app folder: one folder per
// group, one per subgroup, one per item holding item.json and the item's files. Shared by
// the builder and the sample generator, so both agree on every name.
#include <array>
#include <string_view>
#include <utility>

namespace catalog_tool {

/// What an item member holds, and so where its value comes from in item.json.
enum class MemberRole {
    Name,         // "name": text
    Description,  // "description": text
    Source,       // "file": the pack (or skin picture) beside item.json, copied to <group>/source/
    Pictures,     // "pictures": pictures beside item.json, encoded to <group>/images/<stem>.tex
    Icon,         // "icon": a picture beside item.json, encoded to <group>/icons/<stem>.tex
    Seed,         // "seed": the game's seed, number or text, as it stands
};

struct MemberLayout {
    std::string_view Key;  // the member's key in the content file
    MemberRole Role;
};

struct GroupLayout {
    std::string_view Folder;  // the group's folder in the source and in the app folder
    std::string_view Key;     // the category's key in the content file
    std::array<MemberLayout, 4> Members;  // in the order the content file writes them
    size_t MemberCount;
};

inline constexpr std::array<GroupLayout, 5> GROUPS = {{
    {"mods", "9cuc-", {{{"ppj55a1", MemberRole::Name}, {"s2n32zr", MemberRole::Source}, {"b0av", MemberRole::Pictures}, {"lt2c5vyd2", MemberRole::Description}}}, 4},
    {"maps", "ftkp", {{{"a5miwp-553", MemberRole::Name}, {"8prckf", MemberRole::Source}, {"r7s", MemberRole::Pictures}, {"9-wd93v", MemberRole::Description}}}, 4},
    {"skins", "-easo", {{{"b-u2dq25wy", MemberRole::Source}, {"p2slf_5zwf", MemberRole::Icon}, {}, {}}}, 2},
    {"textures", "9_jaxyhi", {{{"4t_", MemberRole::Name}, {"3vfdfv", MemberRole::Source}, {"g4m8e5", MemberRole::Icon}, {"cnu", MemberRole::Description}}}, 4},
    {"seeds", "5tr7f7bj0", {{{"73d0hib", MemberRole::Name}, {"c6jfb2", MemberRole::Seed}, {"okgv", MemberRole::Icon}, {"wt814l0j", MemberRole::Description}}}, 4},
}};

/// item.json's field for a role.
constexpr std::string_view FieldOf(MemberRole role) {
    switch (role) {
        case MemberRole::Name: return "name";
        case MemberRole::Description: return "description";
        case MemberRole::Source: return "file";
        case MemberRole::Pictures: return "pictures";
        case MemberRole::Icon: return "icon";
        case MemberRole::Seed: return "seed";
    }
    return "";
}

// Subfolders of a group in the app folder.
inline constexpr std::string_view SOURCE_FOLDER = "source";
inline constexpr std::string_view IMAGES_FOLDER = "images";
inline constexpr std::string_view ICONS_FOLDER = "icons";

inline constexpr std::string_view ITEM_FILE = "item.json";
inline constexpr std::string_view ORDER_FILE = "order.txt";
inline constexpr std::string_view TEXTURE_SUFFIX = ".tex";

// Servers: servers/<server>/server.json and its icon, to servers/icons/<stem>.tex.
inline constexpr std::string_view SERVERS_FOLDER = "servers";
inline constexpr std::string_view SERVER_FILE = "server.json";
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 5> SERVER_MEMBERS = {{
    {"u82qygu47g", "address"}, {"cxn", "port"}, {"hbqf7p", "name"}, {"q0w0ee5nw", "icon"}, {"s1-w", "description"}}};
inline constexpr std::string_view SERVER_ICON_KEY = "q0w0ee5nw";

// Wallpapers: wallpapers/<picture>, copied as they are (the app compresses them).
inline constexpr std::string_view WALLPAPERS_FOLDER = "wallpapers";
inline constexpr std::string_view WALLPAPERS_LIST = "Wallpaper";
inline constexpr std::string_view WALLPAPER_PATH_KEY = "o1a0ht3";

// Addon maker: addonmaker/<internal name>/mob.json ({"label": ...}), entity.json, picture.png.
inline constexpr std::string_view MOBS_FOLDER = "addonmaker";
inline constexpr std::string_view MOB_FILE = "mob.json";
inline constexpr std::string_view MOB_ENTITY_FILE = "entity.json";
inline constexpr std::string_view MOB_PICTURE_FILE = "picture.png";
inline constexpr std::string_view MOBS_LIST = "w1vekr_list";
inline constexpr std::string_view MOB_NAME_KEY = "w1vekrf2";
inline constexpr std::string_view MOB_LABEL_KEY = "w1vekrd4";
inline constexpr std::string_view MOB_ENTITIES_OUT = "AddonMaker/entities";
inline constexpr std::string_view MOB_IMAGES_OUT = "AddonMaker/images";

// Nicknames: names/<language>.txt, one name a line.
inline constexpr std::string_view NAMES_FOLDER = "names";
inline constexpr std::string_view NAMES_LIST = "5mjyev_list";
inline constexpr std::string_view NAME_KEY = "n";

}  // namespace catalog_tool
