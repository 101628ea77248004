/*
 * Holds the strings that tie the parsers to the content file's layout, as compile-time views over
 * literals, so passing them around copies nothing and they cannot dangle. The reader matches root
 * members against the five category keys and ignores the rest, and the content parser looks up the
 * other keys inside each item. A category key that no longer matches the file leaves that category
 * unset, which ends the parse with an error.
 */
#pragma once
// The content file's member keys and the three fixed subgroup labels.
#include <string_view>

namespace app {

struct Constants {
    static constexpr std::string_view KeyMods = "9cuc-";
    static constexpr std::string_view KeyModsName = "ppj55a1";
    static constexpr std::string_view KeyModsUrlPathSource = "s2n32zr";
    static constexpr std::string_view KeyModsUrlPathIcon = "b0av";
    static constexpr std::string_view KeyModsDescription = "lt2c5vyd2";

    static constexpr std::string_view KeyMaps = "ftkp";
    static constexpr std::string_view KeyMapsName = "a5miwp-553";
    static constexpr std::string_view KeyMapsUrlPathSource = "8prckf";
    static constexpr std::string_view KeyMapsUrlPathIcon = "r7s";
    static constexpr std::string_view KeyMapsDescription = "9-wd93v";

    // Skins have no name or description key, so the parser asks a skin only for its source and
    // icon.
    static constexpr std::string_view KeySkins = "-easo";
    static constexpr std::string_view KeySkinsUrlPathSource = "b-u2dq25wy";
    static constexpr std::string_view KeySkinsUrlPathIcon = "p2slf_5zwf";

    static constexpr std::string_view KeyTextures = "9_jaxyhi";
    static constexpr std::string_view KeyTexturesName = "4t_";
    static constexpr std::string_view KeyTexturesUrlPathSource = "3vfdfv";
    static constexpr std::string_view KeyTexturesUrlPathIcon = "g4m8e5";
    static constexpr std::string_view KeyTexturesDescription = "cnu";

    static constexpr std::string_view KeySeeds = "5tr7f7bj0";
    static constexpr std::string_view KeySeedsName = "73d0hib";
    static constexpr std::string_view KeySeedsUrlPathSource = "c6jfb2";
    static constexpr std::string_view KeySeedsUrlPathIcon = "okgv";
    static constexpr std::string_view KeySeedsDescription = "wt814l0j";

    static constexpr std::string_view StringAll = "All";
    static constexpr std::string_view StringNew = "New";
    static constexpr std::string_view StringFavorites = "Favorites";
};

}  // namespace app
