/*
 * Turns the mob list's JSON into MobModel entries and keeps favourites in the settings store. Both
 * entry points lead to Read, which first collects raw names and then, once the whole document has
 * parsed, checks them and builds the list. Broken JSON therefore throws before any name is judged,
 * while a bad name costs just that mob.
 */
#include "app/catalog/AddonMakerContent.h"

#include "app/catalog/ContentError.h"
#include "app/catalog/JsonSupport.h"
#include "app/catalog/ObjectListReader.h"
#include "app/catalog/PlainFileName.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace app {

namespace {

namespace od = simdjson::ondemand;

struct PendingMob {
    size_t Index = 0;  // in the file, for messages
    std::optional<std::string> InternalName, DisplayName;
};

AddonMakerContent Read(const simdjson::padded_string& text, const std::string& fileName) {
    std::vector<PendingMob> pending;
    try {
        od::parser parser;
        od::document doc;
        json::OpenDocument(parser, text, doc, od::json_type::object, fileName);
        for (auto field : doc.get_object()) {
            std::string_view key = field.unescaped_key();
            if (key != "w1vekr_list") continue;
            // If the key occurs twice, the later list replaces the earlier one instead of being
            // appended to it.
            pending.clear();
            // The first callback opens an entry and the second fills the newest one, so the member
            // callback relies on an entry having been opened before it.
            json::ReadObjectList(
                field.value(), fileName, "w1vekr_list", [&](size_t index) { pending.emplace_back().Index = index; },
                [&](size_t, std::string_view member, std::optional<std::string> value) {
                    if (member == "w1vekrf2") pending.back().InternalName = std::move(value);
                    else if (member == "w1vekrd4") pending.back().DisplayName = std::move(value);
                });
        }
        // On-demand parsing stops at the end of the root object, so text after it needs its own
        // check.
        if (json::HasTrailingText(doc)) throw ContentError(fileName, "", "not valid JSON (text after the root object)");
    } catch (const simdjson::simdjson_error& e) {
        throw ContentError(fileName, "", json::Describe(e.error()));
    }
    AddonMakerContent list;
    for (size_t i = 0; i < pending.size(); ++i) {
        auto& mob = pending[i];
        if (!mob.InternalName || !IsPlainFileName(*mob.InternalName)) {
            // Reports the position in the file, which can differ from the position in the result:
            // if entry 1 is dropped, entry 2 becomes the second model.
            engine::Log::Error("{}: w1vekr_list/{}/w1vekrf2: {}; mob left out", fileName, mob.Index,
                               mob.InternalName ? "'" + *mob.InternalName + "' is not a plain file name" : std::string("missing"));
            continue;
        }
        MobModel model;
        model.InternalName = std::move(*mob.InternalName);
        model.DisplayName = std::move(mob.DisplayName);
        list.ListOfMobModel.push_back(std::move(model));
    }
    return list;
}

}  // namespace

bool MobModel::IsFavorite() const {
    // Only an integer 1 counts: absent, another number or another type does not.
    return engine::Runtime::Current().Settings().GetInt(FAVORITE_KEY_PREFIX + InternalName, 0) == 1;
}

void MobModel::SetIsFavorite(bool on) { engine::Runtime::Current().Settings().SetInt(FAVORITE_KEY_PREFIX + InternalName, on ? 1 : 0); }

// The pointers lead into ListOfMobModel, so they are valid until that vector is destroyed or
// reallocates. The favourites list below has the same limit.
std::vector<MobModel*> AddonMakerContent::ListOfNewMobModel() {
    std::vector<MobModel*> list;
    for (size_t i = 0; i < ListOfMobModel.size() && i < NEW_MOB_COUNT; ++i) list.push_back(&ListOfMobModel[i]);
    return list;
}

std::vector<MobModel*> AddonMakerContent::ListOfFavoriteMobModel() {
    std::vector<MobModel*> list;
    for (auto& mob : ListOfMobModel)
        if (mob.IsFavorite()) list.push_back(&mob);
    return list;
}

AddonMakerContent AddonMakerContent::FromJson(std::string_view text, const std::string& fileName) {
    // simdjson needs spare bytes after the text, so the view is copied into a padded string that
    // lives until Read returns.
    return Read(simdjson::padded_string(text), fileName);
}

AddonMakerContent AddonMakerContent::ReadFile(const std::filesystem::path& file) {
    std::string fileName = file.filename().string();
    return Read(json::Load(file, fileName), fileName);
}

}  // namespace app
