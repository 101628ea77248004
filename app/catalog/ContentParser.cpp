/*
 * Fills the catalog from a content file in one pass. The path overload reads the file and hands
 * the result to the in-memory overload, turning exceptions into a logged Failed. That one first
 * has the catalog keep the texts, then runs the five categories in a fixed order, creates the
 * folders, rebuilds the all-items list and reads the favourites. Errors travel as exceptions from
 * the single member lookup upwards, so the steps after the failing one do not run. A category is
 * known throughout by its index, idGroup.
 */
#include "app/catalog/ContentParser.h"

#include "app/catalog/Catalog.h"
#include "app/catalog/Constants.h"
#include "app/catalog/ContentError.h"
#include "app/catalog/ContentReader.h"
#include "app/catalog/Favorites.h"
#include "app/catalog/JsonSupport.h"
#include "app/catalog/LocalFolders.h"
#include "engine/core/Log.h"

#include <memory>

namespace app {

namespace {

// Indexed by idGroup. The order must match the arrays in ReserveLists, SubGroupNames and ItemsOf,
// and the calls in ParseContent; otherwise items land in the wrong list or errors name the wrong
// category.
constexpr std::string_view CATEGORY_KEYS[] = {Constants::KeyMods, Constants::KeyMaps, Constants::KeySkins,
                                              Constants::KeyTextures, Constants::KeySeeds};

// The comparison is exact and case-sensitive, so "capes" would not be skipped.
bool IsSkippedSkinsSubGroup(std::string_view name) {
    return name == "Capes" || name == "Wings" || name == "Elytras";
}

// Reads the members of one item, naming the item in every error. Texts are views into
// the content's storage, which the catalog keeps; the few made here go to the catalog.
class ItemFields {
public:
    ItemFields(Catalog& catalog, ItemDic& item, const std::string& fileName, std::string_view category,
               std::string_view subGroup, std::string_view itemKey)
        : _catalog(catalog), _item(item), _fileName(fileName), _category(category), _subGroup(subGroup), _itemKey(itemKey) {}

    // Every value is taken as its text: booleans as "true" or "false", objects and
    // arrays as their compact JSON.
    std::string_view Text(std::string_view key) { return TextOf(key, Required(key)); }

    // An array's elements each as their text; any other value is a one-image list.
    std::span<const std::string_view> Images(std::string_view key) {
        ContentValue& value = Required(key);
        if (value.ValueKind != ContentValue::Kind::List) {
            const std::string_view one = TextOf(key, value);
            // The span covers a local variable, which works because KeepList copies the view
            // before this returns; the text behind it is already held by the content's storage or
            // the catalog.
            return _catalog.KeepList({&one, 1});
        }
        // FillItem calls front() on the result, so an empty list must not get through.
        if (value.Elements.empty()) Fail(key, "the image array has no element");
        return value.Elements;
    }

private:
    std::string_view TextOf(std::string_view, ContentValue& value) {
        if (value.ValueKind == ContentValue::Kind::Text) return value.Text;
        // Other and List values carry raw JSON in Text. Compacting makes a new string that no
        // storage owns yet, so the catalog has to keep it before a view is handed out.
        return _catalog.KeepText(json::Compact(value.Text));
    }

    // Every member read goes through here, so a member that is absent, null or too long ends the
    // parse. For an array, the reader marks the whole value TooLong when a single element is over
    // the limit.
    ContentValue& Required(std::string_view key) {
        ContentValue* value = FindMember(_item, key);
        if (!value) Fail(key, "the member is missing");
        if (value->ValueKind == ContentValue::Kind::Null) Fail(key, "the member is null");
        if (value->ValueKind == ContentValue::Kind::TooLong)
            Fail(key, "the text is longer than " + std::to_string(json::MAX_TEXT_BYTES) + " bytes");
        return *value;
    }

    [[noreturn]] void Fail(std::string_view key, std::string reason) {
        std::string member = std::string(_category) + "/" + std::string(_subGroup) + "/" + std::string(_itemKey) + "/" +
                             std::string(key);
        throw ContentError(_fileName, std::move(member), std::move(reason));
    }

    Catalog& _catalog;
    ItemDic& _item;
    const std::string& _fileName;
    std::string_view _category;
    std::string_view _subGroup;
    std::string_view _itemKey;
};

// A linear search that keeps the names in order of first appearance.
void AddOnce(NameList& names, std::string_view name) {
    for (const auto& existing : names)
        if (existing == name) return;
    names.emplace_back(name);
}

}  // namespace

ContentParser::ContentParser(Catalog& catalog, engine::SettingsStore& settings, std::vector<std::string> folderNames)
    : _catalog(catalog), _settings(settings), _folderNames(std::move(folderNames)) {}

ParseOutcome ContentParser::ParseContent(const std::filesystem::path& localPathToContent) {
    std::string fileName = localPathToContent.filename().string();
    try {
        // The content is local, so its map blocks are released on return, while the texts live on
        // through the pointer the catalog keeps.
        Content content = ContentReader::ReadFile(localPathToContent, fileName);
        return ParseContent(content, fileName);
    } catch (const std::exception& e) {
        engine::Log::Error("Content parse stopped: {}", e.what());
        return ParseOutcome::Failed;
    }
}

ParseOutcome ContentParser::ParseContent(Content& content, const std::string& fileName) {
    _fileName = fileName;
    // The records view into the content's texts from the first one on.
    _catalog.KeepStorage(content.Texts);
    // Done before any append, so that each list grows at most once here instead of repeatedly
    // while items are added.
    ReserveLists(content);
    ParseCategory(content.ModsDic, 0);
    ParseCategory(content.MapsDic, 1);
    ParseCategory(content.SkinsDic, 2);
    ParseCategory(content.TexturesDic, 3);
    ParseCategory(content.SeedsDic, 4);

    // Runs only once all five categories have parsed, so a content error creates no folders.
    // AllObjList is still untouched at this point.
    CreateLocalFolders(_folderNames);

    Catalog& c = _catalog;
    ItemList all;
    all.reserve(c.SkinsList.size() + c.ModsList.size() + c.MapsList.size() + c.SeedsList.size() + c.TexturesList.size());
    for (const ItemList* list : {&c.SkinsList, &c.ModsList, &c.MapsList, &c.SeedsList, &c.TexturesList})
        all.insert(all.end(), list->begin(), list->end());
    // Counted before the wallpapers are added, so wallpapers alone still give Empty. With 40
    // content items and 5 wallpapers the list holds 45, and favourites are read for indexes 0 to
    // 39.
    const size_t contentItems = all.size();
    // Wallpapers parsed before the content stay in the list, last, as if they came after.
    all.insert(all.end(), c.WallpapersList.begin(), c.WallpapersList.end());
    c.AllObjList = std::move(all);

    // AllObjList has already been replaced here, so any wallpapers are listed even when the
    // outcome is Empty.
    if (contentItems == 0) {
        engine::Log::Warning("Content file {}: the content is empty or has the wrong hierarchy", fileName);
        return ParseOutcome::Empty;
    }
    for (size_t i = 0; i < contentItems; ++i) Favorites::Read(_settings, *c.AllObjList[i]);
    engine::Log::Info("Content file {} parsed: {} items", fileName, contentItems);
    return ParseOutcome::Parsed;
}

void ContentParser::ParseCategory(std::optional<CategoryDic>& category, int idGroup) {
    // A category that is absent or null in the file ends the parse here, whereas one that is an
    // empty object passes and adds nothing. Items of earlier categories remain in their lists.
    if (!category) throw ContentError(_fileName, std::string(CATEGORY_KEYS[idGroup]), "the category is missing");
    for (auto& [name, items] : *category) {
        if (idGroup == 2 && IsSkippedSkinsSubGroup(name)) continue;
        ParseListMod(items, idGroup, name);
    }
}

void ContentParser::ReserveLists(const Content& content) {
    const std::optional<CategoryDic>* categories[] = {&content.ModsDic, &content.MapsDic, &content.SkinsDic,
                                                      &content.TexturesDic, &content.SeedsDic};
    for (int i = 0; i < 5; ++i) {
        if (!*categories[i]) continue;
        size_t items = 0;
        // Skipped skin subgroups are counted too, so the skins list may reserve more than it uses.
        for (const auto& subGroup : **categories[i]) items += subGroup.second.size();
        // Reserves on top of what is there: a list of 10 with subgroups of 3 and 4 items asks for
        // room for 17.
        ItemsOf(i)->reserve(ItemsOf(i)->size() + items);
    }
}

// Each item is created, filled, marked and only then listed. The subgroup's name is added after
// its first item succeeds, so a subgroup that is empty or fails on its first item leaves no name.
void ContentParser::ParseListMod(SubGroupDic& subGroupDic, int idGroup, std::string_view thisType) {
    // Keeps the unchecked array lookups by idGroup below within bounds.
    if (idGroup < 0 || idGroup > 4) return;
    const size_t n = subGroupDic.size();
    for (size_t i = 0; i < n; ++i) {
        auto& [itemKey, itemDic] = subGroupDic[i];
        // Built in place; an item that fails leaves no record behind.
        ModContentData& item = _catalog.Create();
        try {
            FillItem(item, itemDic, idGroup, thisType, itemKey);
        } catch (...) {
            // FillItem creates no records, so the last one is still this item, and it has not yet
            // been put in a list.
            _catalog.RemoveLast();
            throw;
        }
        // Integer division rounds down: 20 items mark indexes 0 and 1, 7 items mark one, and fewer
        // than 7 mark none.
        item.IsNew = i < n / 7;
        // Later items of the subgroup would find the name already there.
        if (i == 0) AddOnce(*SubGroupNames(idGroup), thisType);
        ItemsOf(idGroup)->push_back(&item);
    }
}

// idGroup must be 0 to 4, as the index is not checked; the same holds for ItemsOf.
NameList* ContentParser::SubGroupNames(int idGroup) {
    NameList* names[] = {&_catalog.ModsListSubGroupNames, &_catalog.MapsListSubGroupNames, &_catalog.SkinsListSubGroupNames,
                         &_catalog.TexturesListSubGroupNames, &_catalog.SeedsListSubGroupNames};
    return names[idGroup];
}

ItemList* ContentParser::ItemsOf(int idGroup) {
    ItemList* lists[] = {&_catalog.ModsList, &_catalog.MapsList, &_catalog.SkinsList, &_catalog.TexturesList, &_catalog.SeedsList};
    return lists[idGroup];
}

// Every member asked for is required, and the order of the reads decides which one is reported
// when several are bad. A throw can leave the item half filled, which is why ParseListMod removes
// it.
void ContentParser::FillItem(ModContentData& item, ItemDic& itemDic, int idGroup, std::string_view thisType,
                             std::string_view itemKey) {
    item.SubGroup = thisType;
    ItemFields fields(_catalog, itemDic, _fileName, CATEGORY_KEYS[idGroup], thisType, itemKey);
    switch (idGroup) {
        case 0:
            item.UrlPathIconMultiple = fields.Images(Constants::KeyModsUrlPathIcon);
            // The single icon is the first of the list, which Images guarantees has at least one
            // element.
            item.UrlPathIcon = item.UrlPathIconMultiple->front();
            item.Name = fields.Text(Constants::KeyModsName);
            item.UrlPathSource = fields.Text(Constants::KeyModsUrlPathSource);
            item.Description = fields.Text(Constants::KeyModsDescription);
            break;
        case 1:
            item.Name = fields.Text(Constants::KeyMapsName);
            item.UrlPathSource = fields.Text(Constants::KeyMapsUrlPathSource);
            item.UrlPathIconMultiple = fields.Images(Constants::KeyMapsUrlPathIcon);
            item.UrlPathIcon = item.UrlPathIconMultiple->front();
            item.Description = fields.Text(Constants::KeyMapsDescription);
            break;
        case 2:
            // Name, Description and UrlPathIconMultiple are not assigned for skins.
            item.UrlPathSource = fields.Text(Constants::KeySkinsUrlPathSource);
            item.UrlPathIcon = fields.Text(Constants::KeySkinsUrlPathIcon);
            item.IsSkin = true;
            break;
        case 3:
            // Read with Text, not Images, here and for seeds: an array would be stored as its JSON
            // text, and no icon list is set.
            item.UrlPathIcon = fields.Text(Constants::KeyTexturesUrlPathIcon);
            item.Name = fields.Text(Constants::KeyTexturesName);
            item.UrlPathSource = fields.Text(Constants::KeyTexturesUrlPathSource);
            item.Description = fields.Text(Constants::KeyTexturesDescription);
            break;
        // Only 4, the seeds, gets here, because ParseListMod has turned away indexes outside 0 to
        // 4.
        default:
            item.UrlPathIcon = fields.Text(Constants::KeySeedsUrlPathIcon);
            item.Name = fields.Text(Constants::KeySeedsName);
            item.UrlPathSource = fields.Text(Constants::KeySeedsUrlPathSource);
            item.Description = fields.Text(Constants::KeySeedsDescription);
            break;
    }
}

}  // namespace app
