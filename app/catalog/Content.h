#pragma once
// The content file in memory: per category, subgroup name -> item key -> member -> value,
// all in document order. A category missing from the file stays nullopt.
#include "app/catalog/ContentValue.h"
#include "app/catalog/OrderedMap.h"

#include <memory>
#include <optional>

namespace app {

using ItemDic = OrderedSpan<ContentValue>;  // member key -> value
using SubGroupDic = OrderedMap<ItemDic>;    // item key -> item
using CategoryDic = OrderedMap<SubGroupDic>;  // subgroup name -> items

struct Content {
    std::optional<CategoryDic> ModsDic;
    std::optional<CategoryDic> MapsDic;
    std::optional<CategoryDic> SkinsDic;
    std::optional<CategoryDic> TexturesDic;
    std::optional<CategoryDic> SeedsDic;
    // Owns the text every name and value above points into (the file, the parser's
    // unescaped strings, number texts, image lists): one buffer instead of a string per
    // value. Whatever keeps views into those texts keeps this.
    std::shared_ptr<const void> Texts;
    // Owns the maps' own blocks (and shares the texts).
    std::shared_ptr<const void> Storage;
};

}  // namespace app
