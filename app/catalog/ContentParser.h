#pragma once
// Turns the content file into the catalog: category lists, subgroup names, "new" and
// favourite marks, the all-items list, and the local folders for downloads.
#include "app/catalog/Catalog.h"
#include "app/catalog/Content.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace app {

enum class ParseOutcome {
    Parsed,  // items found: hide the click blocker and subscribe the icon handler
    Empty,   // no items ("empty or wrong hierarchy" logged): hide the blocker only
    Failed,  // an error ended the parse (logged); the blocker stays
};

class ContentParser {
public:
    ContentParser(Catalog& catalog, engine::SettingsStore& settings, std::vector<std::string> folderNames);

    /// Reads and parses the content file. Every failure is logged with the file, the
    /// member and the reason, and ends the parse where it happens: what was appended
    /// before stays, nothing after it runs.
    [[nodiscard]] ParseOutcome ParseContent(const std::filesystem::path& localPathToContent);
    /// The steps after the read, on a Content already in memory (records view its
    /// texts, which the catalog keeps). Throws ContentError or IoError where the parse ends.
    [[nodiscard]] ParseOutcome ParseContent(Content& content, const std::string& fileName);

private:
    /// Appends the items of one subgroup of category idGroup (0 mods ... 4 seeds; other
    /// values make no items). The first n / 7 items are new. Throws ContentError.
    void ParseListMod(SubGroupDic& subGroupDic, int idGroup, std::string_view thisType);
    void FillItem(ModContentData& item, ItemDic& itemDic, int idGroup, std::string_view thisType, std::string_view itemKey);
    NameList* SubGroupNames(int idGroup);
    ItemList* ItemsOf(int idGroup);
    void ReserveLists(const Content& content);
    void ParseCategory(std::optional<CategoryDic>& category, int idGroup);

    Catalog& _catalog;
    engine::SettingsStore& _settings;
    std::vector<std::string> _folderNames;
    std::string _fileName;
};

}  // namespace app
