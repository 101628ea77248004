/*
 * Turns a mob's saved entity file and picture path into a pack and passes it to the Android
 * bridge. The file text goes through two gates, nesting depth and pack name, and either one ends
 * the call with a toast and an empty path before the pack writer runs.
 */
#include "app/addonmaker/AddonMakerUtils.h"

#include "app/addonmaker/AddonMakerDownload.h"
#include "app/addonmaker/EntityDocument.h"
#include "app/addonmaker/PackNameRule.h"
#include "app/catalog/AddonMakerContent.h"
#include "app/packs/AddonZipCreator.h"
#include "app/packs/AndroidBridge.h"
#include "app/packs/PackFolders.h"
#include "engine/core/Log.h"
#include "engine/io/JsonNesting.h"

#include <nlohmann/json.hpp>

namespace app {

// Works from the file on disk, not from an open edit screen, so edits must be saved first. A
// missing entity file or a mob name that is not plain throws out of here.
std::string AddonMakerUtils::InstallMod(const MobModel& mob, const std::string& toldOnSuccess) {
    const std::string iconPath = AddonMakerDownload::LocalFolderAddons() + AddonMakerDownload::ImageRelativePath(mob.InternalName);
    const std::string text = AddonMakerDownload::GetLocalMobJson(mob.InternalName);

    // The game would have to read it too: a file nested too deep is not handed on.
    if (auto at = engine::FindTooDeepNesting(text)) {
        const std::string why = "the creature's file is " + engine::TooDeepReason(*at);
        engine::Log::Error("Pack of {} not built: {}", mob.InternalName, why);
        AndroidBridge::InsBridge().ShowToastShort("Pack not installed: " + why);
        return "";
    }
    std::optional<std::string> typed;
    // Parsing with exceptions off yields a discarded value for malformed text, which is no object;
    // typed then stays empty, as it does when the pack name is absent or no string, and the choice
    // is left to the display name. The parsed tree serves only this lookup: the pack gets the
    // original text.
    auto root = nlohmann::ordered_json::parse(text, nullptr, false);
    if (root.is_object()) {
        auto it = root.find(EntityDocument::PackName);
        if (it != root.end() && it->is_string()) typed = it->get<std::string>();
    }
    const PackNameChoice name = PackNameRule::Choose(typed, mob.DisplayName);
    if (!name.Problem.empty()) {
        engine::Log::Error("Pack of {} not built: {}", mob.InternalName, name.Problem);
        AndroidBridge::InsBridge().ShowToastShort("Pack not installed: " + name.Problem);
        return "";
    }
    const std::string packPath =
        AddonZipCreator::CreateAddonFile(text, iconPath, name.HeaderName, name.FileName, PackFolders::DataRoot());
    engine::Log::Info(packPath);
    AndroidBridge::InsBridge().InstallMode(packPath, toldOnSuccess);
    return packPath;
}

}  // namespace app
