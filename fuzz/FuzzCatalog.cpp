// Fuzzes the catalog readers, which take whatever the storage folder holds: the content
// file (read and parsed into a catalog), the servers, wallpapers and addon maker files.
// The first byte picks the reader.
#include "app/catalog/AddonMakerContent.h"
#include "app/catalog/Catalog.h"
#include "app/catalog/ContentError.h"
#include "app/catalog/ContentParser.h"
#include "app/catalog/ContentReader.h"
#include "app/catalog/ServersParser.h"
#include "app/catalog/WallpapersParser.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    if (size < 1) return 0;
    const uint8_t target = data[0] % 4;
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    engine::SettingsStore settings;
    app::Catalog catalog;
    try {
        switch (target) {
            case 0: {
                app::Content content = app::ContentReader::ReadText(text, "content.json");
                app::ContentParser parser(catalog, settings, {});  // no folders: nothing touches the disk
                parser.ParseContent(content, "content.json");
                break;
            }
            case 1: app::ServersParser::ReadText(text, "servers.json"); break;
            case 2: app::WallpapersParser::AddToCatalog(app::WallpapersParser::ReadText(text, "wallpapers.json"), catalog, settings); break;
            default: app::AddonMakerContent::FromJson(text, "addonmaker.json"); break;
        }
    } catch (const app::ContentError&) {
        // The readers' own refusal of a bad file: expected.
    }
    return 0;
}
