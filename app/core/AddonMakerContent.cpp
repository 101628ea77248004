/*
 * Builds the mob list from the "w1vekr_list" array of a JSON object in two passes. Read first
 * gathers both names of each entry unchecked, through the callbacks of ReadObjectList, then keeps
 * the mobs whose internal name can serve as a file name. FromJson and ReadFile only supply the
 * text.
 */
#include "app/core/AddonMakerContent.h"

#include "app/core/ContentError.h"
#include "app/core/JsonSupport.h"
#include "app/core/ObjectListReader.h"
#include "engine/core/Log.h"

namespace app {

namespace {

namespace od = simdjson::ondemand;

// Refuses separators, ":" and an embedded NUL, so that the name stays a single path part: "a/b"
// and ".." fail, "a.b" passes.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// InternalName is optional here, unlike in MobModel, so that a missing name can reach the check in
// the second pass.
struct PendingMob {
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
            // A repeated list starts afresh, so the last one counts.
            pending.clear();
            json::ReadObjectList(
                field.value(), fileName, "w1vekr_list", [&](size_t) { pending.emplace_back(); },
                [&](size_t, std::string_view member, std::optional<std::string> value) {
                    if (member == "w1vekrf2") pending.back().InternalName = std::move(value);
                    else if (member == "w1vekrd4") pending.back().DisplayName = std::move(value);
                });
        }
        if (json::HasTrailingText(doc)) throw ContentError(fileName, "", "not valid JSON (text after the root object)");
    } catch (const simdjson::simdjson_error& e) {
        throw ContentError(fileName, "", json::Describe(e.error()));
    }
    AddonMakerContent list;
    for (size_t i = 0; i < pending.size(); ++i) {
        auto& mob = pending[i];
        // The test for a value comes first because the second one dereferences it. Each array
        // element adds one pending mob, so i in the message is also the position in the file's
        // array.
        if (!mob.InternalName || !IsPlainFileName(*mob.InternalName)) {
            engine::Log::Error("{}: w1vekr_list/{}/w1vekrf2: missing or not a plain file name; mob left out", fileName, i);
            continue;
        }
        list.ListOfMobModel.push_back({std::move(*mob.InternalName), std::move(mob.DisplayName)});
    }
    return list;
}

}  // namespace

AddonMakerContent AddonMakerContent::FromJson(std::string_view text, const std::string& fileName) {
    return Read(simdjson::padded_string(text), fileName);
}

AddonMakerContent AddonMakerContent::ReadFile(const std::filesystem::path& file) {
    std::string fileName = file.filename().string();
    return Read(json::Load(file, fileName), fileName);
}

}  // namespace app
