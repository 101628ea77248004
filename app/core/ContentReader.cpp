/*
 * Reads a catalog JSON document into Content, going down one level per method: root, category,
 * subgroup, item, value. Members keep the document's order, and their names are pushed on a shared
 * path before their values are read, which is how an error deep inside can name its place.
 * simdjson reads forward and on demand, so a value is consumed while its parent is being walked.
 * The two public functions only prepare padded text and run a fresh Reader on it.
 */
#include "app/core/ContentReader.h"

#include <algorithm>
#include <unordered_map>

#include "app/core/Constants.h"
#include "app/core/ContentError.h"
#include "app/core/JsonSupport.h"

namespace app {

namespace {

using simdjson::ondemand::json_type;
namespace od = simdjson::ondemand;

// Items have four members (skins two); reserving them saves the vector's regrowth.
constexpr size_t ITEM_MEMBERS = 4;

class Reader {
public:
    explicit Reader(const std::string& fileName) : _fileName(fileName) {}

    Content Read(const simdjson::padded_string& text) {
        try {
            return ReadDocument(text);
        } catch (const simdjson::simdjson_error& e) {
            // Pop is a plain call that an exception skips, so _path still names the member being
            // read. Popping from a destructor instead would empty the path before this handler
            // runs.
            throw ContentError(_fileName, _path.Join(), json::Describe(e.error()));
        }
    }

private:
    Content ReadDocument(const simdjson::padded_string& text) {
        od::document doc;
        // Empty input gets a message of its own; other errors go on to the handler in Read, with
        // _path still empty.
        if (auto error = _parser.iterate(text).get(doc)) {
            if (error == simdjson::EMPTY) Fail("", "the file is empty: no JSON object");
            throw simdjson::simdjson_error(error);
        }
        json_type type = doc.type();
        if (type == json_type::null) Fail("", "the document is null: no JSON object");
        if (type != json_type::object) Fail("", "the root is not a JSON object");

        Content content;
        for (auto member : doc.get_object()) {
            std::string_view key = member.unescaped_key();
            // Points at the category's place in content, so a repeated category replaces the
            // earlier one whole and a later null clears it.
            std::optional<CategoryDic>* target = CategoryFor(content, key);
            if (!target) continue;  // other root members are ignored
            _path.Push(key);
            od::value value = member.value();
            // A null category reads like a missing one: the parse fails when it gets there.
            if (json_type(value.type()) == json_type::null) *target = std::nullopt;
            else *target = ReadCategory(value);
            _path.Pop();
        }
        if (json::HasTrailingText(doc)) Fail("", "not valid JSON (text after the root object)");
        return content;
    }

    static std::optional<CategoryDic>* CategoryFor(Content& content, std::string_view key) {
        if (key == Constants::KeyMods) return &content.ModsDic;
        if (key == Constants::KeyMaps) return &content.MapsDic;
        if (key == Constants::KeySkins) return &content.SkinsDic;
        if (key == Constants::KeyTextures) return &content.TexturesDic;
        if (key == Constants::KeySeeds) return &content.SeedsDic;
        return nullptr;
    }

    od::object ObjectOf(od::value value, const char* what) {
        // Callers push the member's name first, so Join names the value that failed. A null
        // subgroup or item fails here too, while a null category is handled before it gets this
        // far.
        if (json_type(value.type()) != json_type::object) Fail(_path.Join(), std::string("the ") + what + " is not a JSON object");
        return value.get_object();
    }

    // A repeated name replaces the earlier value in its place, as a dictionary would.
    // Repeats are rare, so they are looked for once per object, after it is read.
    template <typename V>
    static void MergeRepeatedKeys(OrderedMap<V>& map) {
        if (map.size() < 2) return;
        // Sorting views of the names brings repeats side by side without disturbing the entries'
        // order. The views point into map, so map must not change while they are in use.
        std::vector<std::string_view> keys;
        keys.reserve(map.size());
        for (const auto& entry : map) keys.push_back(entry.first);
        std::sort(keys.begin(), keys.end());
        if (std::adjacent_find(keys.begin(), keys.end()) == keys.end()) return;
        // With A=1, B=2, A=3 the index sends A to 0 and B to 1; the second A then overwrites slot
        // 0, giving A=3, B=2.
        OrderedMap<V> merged;
        std::unordered_map<std::string, size_t> index;
        for (auto& [key, value] : map) {
            // The index stores its own copy of the name, since the next line moves key away.
            auto [it, added] = index.try_emplace(key, merged.size());
            if (added) merged.emplace_back(std::move(key), std::move(value));
            else merged[it->second].second = std::move(value);
        }
        map = std::move(merged);
    }

    CategoryDic ReadCategory(od::value value) {
        CategoryDic category;
        for (auto member : ObjectOf(value, "category")) {
            std::string_view name = member.unescaped_key();
            _path.Push(name);
            // The reference from emplace_back stays valid during the nested read, which adds to
            // the subgroup and not to category.
            ReadSubGroup(member.value(), category.emplace_back(std::string(name), SubGroupDic{}).second);
            _path.Pop();
        }
        MergeRepeatedKeys(category);
        return category;
    }

    void ReadSubGroup(od::value value, SubGroupDic& items) {
        for (auto member : ObjectOf(value, "subgroup")) {
            std::string_view key = member.unescaped_key();
            _path.Push(key);
            ItemDic& item = items.emplace_back(std::string(key), ItemDic{}).second;
            item.reserve(ITEM_MEMBERS);
            ReadItem(member.value(), item);
            _path.Pop();
        }
        MergeRepeatedKeys(items);
    }

    void ReadItem(od::value value, ItemDic& item) {
        for (auto member : ObjectOf(value, "item")) {
            std::string_view key = member.unescaped_key();
            ContentValue* slot = FindMember(item, key);
            // A repeated member is reset first, or elements of an earlier list would remain beside
            // the new value. Items settle repeats here, so they need no MergeRepeatedKeys.
            if (slot) *slot = ContentValue{};
            else slot = &item.emplace_back(std::string(key), ContentValue{}).second;
            _path.Push(key);
            ReadValue(member.value(), *slot);
            _path.Pop();
        }
    }

    void ReadValue(od::value value, ContentValue& out) {
        json_type type = value.type();
        switch (type) {
            case json_type::null:
                // type() judges by the first character alone, so a broken token such as "nul" gets
                // this far and has to be checked in full.
                if (!value.is_null()) throw simdjson::simdjson_error(simdjson::N_ATOM_ERROR);
                out.ValueKind = ContentValue::Kind::Null;
                return;
            case json_type::array:
                out.ValueKind = ContentValue::Kind::List;
                for (auto element : value.get_array()) {
                    auto& text = out.Elements.emplace_back();
                    // Keeps the first such index only: for ["a", null, null] it becomes 1 at the
                    // second element, and the third no longer finds ALL_TEXT. The element stays in
                    // the list, so later indexes do not shift.
                    if (!json::TextOf(element.value(), text) && out.NonTextElement == ContentValue::ALL_TEXT)
                        out.NonTextElement = uint32_t(out.Elements.size() - 1);
                }
                return;
            case json_type::boolean:
                out.ValueKind = ContentValue::Kind::Other;
                out.Text = bool(value.get_bool()) ? "true" : "false";
                return;
            case json_type::object:
                out.ValueKind = ContentValue::Kind::Other;
                out.Text = "{}";
                return;
            default:
                out.ValueKind = ContentValue::Kind::Text;
                json::TextOf(value, out.Text);
                return;
        }
    }

    [[noreturn]] void Fail(std::string member, std::string reason) {
        throw ContentError(_fileName, std::move(member), std::move(reason));
    }

    // A reference, not a copy: the caller's string must outlive the Reader.
    const std::string& _fileName;
    od::parser _parser;
    json::MemberPath _path;
};

}  // namespace

Content ContentReader::ReadFile(const std::filesystem::path& file, const std::string& fileName) {
    simdjson::padded_string text = json::Load(file, fileName);
    return Reader(fileName).Read(text);
}

Content ContentReader::ReadText(std::string_view text, const std::string& fileName) {
    // Copies the text with the spare bytes simdjson needs past its end; the copy must live until
    // Read returns.
    simdjson::padded_string padded(text);
    return Reader(fileName).Read(padded);
}

}  // namespace app
