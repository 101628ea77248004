/*
 * Turns the saved-skins screen into one JSON object for automation, reading the controller without
 * changing it. Stored records and displayed cards are reported separately, so a test can see when
 * the two differ, for example while the list is being rebuilt.
 */
#include "app/yourskins/YourSkinsProbe.h"

#include "app/yourskins/SavedSkinsController.h"
#include "app/yourskins/YourSkin.h"
#include "engine/core/GameObject.h"
#include "engine/host/ObjectPath.h"
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {
/// The path of the field whose reason line shows, null while none does.
nlohmann::json NameProblemUnder(const SavedSkinsController& c) {
    // The reason line is a child of its field, so its parent's path names the field. If both lines
    // were visible, the one for a new name would win.
    for (const engine::GameObject* line : {c.nameNotValidMessage.Get(), c.renameNotValidMessage.Get()})
        if (line && line->ActiveInHierarchy() && line->Parent()) return engine::ObjectPath::Of(*line->Parent());
    return nullptr;
}
}  // namespace

nlohmann::json YourSkinsProbe(const SavedSkinsController& c) {
    // Before the skin maker was first shown there is no store yet: an empty list.
    static const std::vector<DataYourSkins> NONE;
    const std::vector<DataYourSkins>& stored = c.HasStore() ? c.Store().List() : NONE;
    nlohmann::json records = nlohmann::json::array();
    for (const DataYourSkins& r : stored)
        records.push_back({{"name", r.name}, {"localPathSource", r.localPathSource}, {"urlPathIcon", r.urlPathIcon},
                           {"idPrefab", r.idPrefab}});
    nlohmann::json items = nlohmann::json::array();
    for (YourSkin* item : c.Items()) {
        nlohmann::json entry = {{"name", item->Data().name}, {"path", engine::ObjectPath::Of(item->Owner())},
                                {"hasIcon", static_cast<bool>(item->Icon())}};
        // "icon" is left out for a card without one; "hasIcon" is there either way.
        if (auto icon = item->Icon())
            entry["icon"] = {{"width", icon->Width()}, {"height", icon->Height()},
                             {"format", std::string(engine::FormatName(icon->Format()))}};
        items.push_back(std::move(entry));
    }
    // Either object may be missing, which reads as not shown. The button reports its own active
    // flag, even under a hidden parent, while the list must be active together with all its
    // parents.
    const auto* add = c.addButton.Get();
    const auto* list = c.savedList.Get();
    return {{"records", records},
            {"items", items},
            {"canSaveCorrectName", c.canSaveCorrectName},
            {"newNameYourSkin", c.newNameYourSkin},
            {"editTarget", c.EditTargetName()},
            {"dialog", c.ShownDialog()},
            {"isPaintingBlocked", c.isPaintingBlocked},
            {"messageShown", c.MessageShown()},
            {"nameProblem", c.NameProblem()},
            {"nameProblemUnder", NameProblemUnder(c)},
            {"addButtonShown", add && add->Owner().ActiveSelf()},
            {"listShown", list && list->ActiveInHierarchy()},
            {"rebuilding", c.Rebuilding()},
            {"lastPack", c.LastPackPath()},
            {"loaded", c.HasStore()},
            {"listFile", c.HasStore() ? nlohmann::json(c.Store().ListFile().string()) : nlohmann::json(nullptr)}};
}

}  // namespace app
