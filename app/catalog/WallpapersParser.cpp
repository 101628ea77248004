/*
 * Reads image paths from the "Wallpaper" array of a JSON object, then makes catalog items of them
 * in a separate step. Read checks and collects the entries without touching the catalog;
 * AddToCatalog takes the result, has the catalog create each record and lists pointers to it.
 * Malformed JSON or a list of the wrong type stops the whole read, while an entry of the wrong
 * shape costs only itself.
 */
#include "app/catalog/WallpapersParser.h"

#include "app/catalog/Catalog.h"
#include "app/catalog/ContentError.h"
#include "app/catalog/Favorites.h"
#include "app/catalog/JsonSupport.h"
#include "engine/core/Log.h"

#include <utility>

namespace app {

namespace {

namespace od = simdjson::ondemand;

WallpapersContent Read(const simdjson::padded_string& text, const std::string& fileName) {
    // Where reading stands, declared outside the try so that the handler can name it:
    // "Wallpaper/2" for an error in the third entry, empty again once the list is done.
    std::string member;
    try {
        od::parser parser;
        od::document doc;
        json::OpenDocument(parser, text, doc, od::json_type::object, fileName);
        WallpapersContent content;
        for (auto field : doc.get_object()) {
            std::string_view key = field.unescaped_key();
            if (key != "Wallpaper") continue;
            member = "Wallpaper";
            od::value list = field.value();
            od::json_type type = list.type();
            if (type == od::json_type::null) throw ContentError(fileName, member, "the list is null");
            if (type != od::json_type::array) throw ContentError(fileName, member, "the list is not an array");
            // A repeated "Wallpaper" member replaces the earlier list instead of adding to it.
            content.WallpapersList.clear();
            size_t index = 0;
            for (auto element : list.get_array()) {
                member = "Wallpaper/" + std::to_string(index++);
                od::value entry = element.value();
                // One bad entry costs that entry only; the other wallpapers still show.
                if (od::json_type(entry.type()) != od::json_type::object) {
                    engine::Log::Error("{}: {}: the entry is not a JSON object; left out", fileName, member);
                    continue;
                }
                Hilist hilist;
                std::string problem;
                for (auto entryField : entry.get_object()) {
                    std::string_view entryKey = entryField.unescaped_key();
                    if (entryKey != "o1a0ht3") continue;
                    try {
                        hilist.IconUrlPath = json::OptionalText(entryField.value(), fileName, member + "/o1a0ht3");
                    } catch (const ContentError& e) {
                        // The failure is held until the entry's members have been walked. A good
                        // repeat of the key does not clear it, so the entry is still left out.
                        problem = e.what();
                    }
                }
                if (!problem.empty()) {
                    engine::Log::Error("{}; entry left out", problem);
                    continue;
                }
                content.WallpapersList.push_back(std::move(hilist));
            }
            member.clear();
        }
        if (json::HasTrailingText(doc)) throw ContentError(fileName, "", "not valid JSON (text after the root object)");
        return content;
    } catch (const simdjson::simdjson_error& e) {
        throw ContentError(fileName, member, json::Describe(e.error()));
    }
}

}  // namespace

WallpapersContent WallpapersParser::ReadFile(const std::filesystem::path& file) {
    std::string fileName = file.filename().string();
    return Read(json::Load(file, fileName), fileName);
}

WallpapersContent WallpapersParser::ReadText(std::string_view text, const std::string& fileName) {
    return Read(simdjson::padded_string(text), fileName);
}

size_t WallpapersParser::AddToCatalog(const WallpapersContent& content, Catalog& catalog,
                                      const engine::SettingsStore& settings) {
    size_t made = 0;
    for (size_t i = 0; i < content.WallpapersList.size(); ++i) {
        const Hilist& entry = content.WallpapersList[i];
        // Without an image path a wallpaper can be neither shown, saved nor marked.
        if (!entry.IconUrlPath || entry.IconUrlPath->empty()) {
            engine::Log::Warning("Wallpapers: entry {} has no image path (o1a0ht3); skipped", i);
            continue;
        }
        ModContentData& item = catalog.Create();
        item.UrlPathIcon = catalog.KeepText(*entry.IconUrlPath);
        // Must be set before Favorites::Read, which picks the key by this flag: without it the
        // mark would be looked up under UrlPathSource.
        item.IsWallpapers = true;
        // The list holds the address of the catalog's own record, so that record must not move
        // afterwards.
        catalog.WallpapersList.push_back(&item);
        Favorites::Read(settings, item);
        // Counts only the items made by this call: three entries, one of them without a path,
        // return 2 whatever WallpapersList held before.
        ++made;
    }
    // Empty content leaves AllObjList alone, even when WallpapersList already holds items.
    if (content.WallpapersList.empty()) return 0;
    catalog.AllObjList.insert(catalog.AllObjList.end(), catalog.WallpapersList.begin(), catalog.WallpapersList.end());
    return made;
}

}  // namespace app
