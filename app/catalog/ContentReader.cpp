#include "app/catalog/ContentReader.h"

#include "app/catalog/Constants.h"
#include "app/catalog/ContentError.h"
#include "app/catalog/JsonSupport.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <unordered_map>

namespace app {

namespace {

using simdjson::ondemand::json_type;
namespace od = simdjson::ondemand;

// Copies runs of values into large blocks that never move, so views into them stay valid.
// The values are plain views: the blocks are left unset until written and never destroyed
// one by one, which saves clearing megabytes that are overwritten at once.
template <typename T>
class BlockStore {
    static_assert(std::is_trivially_destructible_v<T> && alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

public:
    std::span<T> Keep(const std::vector<T>& run) {
        if (run.empty()) return {};
        if (_free < run.size()) {
            size_t size = std::max(BLOCK, run.size());
            _blocks.emplace_back(static_cast<T*>(::operator new(size * sizeof(T))));
            _next = _blocks.back().get();
            _free = size;
        }
        T* first = std::uninitialized_copy(run.begin(), run.end(), _next) - run.size();
        _next += run.size();
        _free -= run.size();
        return {first, run.size()};
    }

private:
    struct Release {
        void operator()(T* block) const { ::operator delete(block); }
    };
    static constexpr size_t BLOCK = 4096;
    std::vector<std::unique_ptr<T, Release>> _blocks;
    T* _next = nullptr;
    size_t _free = 0;
};

// What the views in a Content point into: the file, a deque (fixed addresses) for the
// few texts that differ from it (numbers, strings with escapes) and the image lists.
// Records view into these, so the catalog keeps them; the members' blocks serve the
// Content alone. The parser is not kept, so its large buffers are gone before the
// records are built.
struct TextStore {
    simdjson::padded_string Text;
    std::deque<std::string> Owned;
    BlockStore<std::string_view> Elements;
};

struct Storage {
    std::shared_ptr<TextStore> Texts = std::make_shared<TextStore>();
    BlockStore<ItemDic::value_type> Members;
};

class Reader {
public:
    explicit Reader(const std::string& fileName) : _fileName(fileName) {}

    Content Read(std::shared_ptr<Storage> storage) {
        _storage = storage.get();
        _texts = storage->Texts.get();
        try {
            Content content = ReadDocument(*storage);
            content.Texts = storage->Texts;
            content.Storage = std::move(storage);
            return content;
        } catch (const simdjson::simdjson_error& e) {
            throw ContentError(_fileName, _path.Join(), json::Describe(e.error()));
        }
    }

private:
    Content ReadDocument(Storage& storage) {
        json::CheckNesting(std::string_view(storage.Texts->Text), _fileName);
        od::document doc;
        _doc = &doc;
        if (auto error = _parser.iterate(storage.Texts->Text).get(doc)) {
            if (error == simdjson::EMPTY) Fail("", "the file is empty: no JSON object");
            throw simdjson::simdjson_error(error);
        }
        json_type type = doc.type();
        if (type == json_type::null) Fail("", "the document is null: no JSON object");
        if (type != json_type::object) Fail("", "the root is not a JSON object");

        Content content;
        for (od::field member : doc.get_object()) {
            std::string_view key = KeyOf(member);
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
        if (json_type(value.type()) != json_type::object) Fail(_path.Join(), std::string("the ") + what + " is not a JSON object");
        return value.get_object();
    }

    // A repeated name replaces the earlier value in its place, as a dictionary would.
    // Repeats are rare, so they are looked for once per object, after it is read, with
    // a hash set in a reused buffer; only equal hashes lead to the exact merge.
    template <typename V>
    void MergeRepeatedKeys(OrderedMap<V>& map) {
        if (map.size() < 2) return;
        if (!HasRepeatedHash(map)) return;
        OrderedMap<V> merged;
        std::unordered_map<std::string_view, size_t> index;
        for (auto& [key, value] : map) {
            auto [it, added] = index.try_emplace(key, merged.size());
            if (added) merged.emplace_back(key, std::move(value));
            else merged[it->second].second = std::move(value);
        }
        map = std::move(merged);
    }

    template <typename V>
    bool HasRepeatedHash(const OrderedMap<V>& map) {
        size_t size = 16;
        while (size < 2 * map.size()) size *= 2;
        _hashes.assign(size, 0);  // 0 marks a free slot; stored hashes are odd
        for (const auto& entry : map) {
            size_t hash = std::hash<std::string_view>{}(entry.first) | 1;
            for (size_t i = hash & (size - 1);; i = (i + 1) & (size - 1)) {
                if (_hashes[i] == hash) return true;
                if (_hashes[i] == 0) {
                    _hashes[i] = hash;
                    break;
                }
            }
        }
        return false;
    }

    CategoryDic ReadCategory(od::value value) {
        CategoryDic category;
        for (od::field member : ObjectOf(value, "category")) {
            std::string_view name = KeyOf(member);
            _path.Push(name);
            ReadSubGroup(member.value(), category.emplace_back(name, SubGroupDic{}).second);
            _path.Pop();
        }
        MergeRepeatedKeys(category);
        return category;
    }

    void ReadSubGroup(od::value value, SubGroupDic& items) {
        for (od::field member : ObjectOf(value, "subgroup")) {
            std::string_view key = KeyOf(member);
            _path.Push(key);
            ItemDic& item = items.emplace_back(key, ItemDic{}).second;
            ReadItem(member.value(), item);
            _path.Pop();
        }
        MergeRepeatedKeys(items);
    }

    // Members are gathered in a reused buffer, then kept in one block of the storage.
    void ReadItem(od::value value, ItemDic& item) {
        _members.clear();
        for (od::field member : ObjectOf(value, "item")) {
            std::string_view key = KeyOf(member);
            ContentValue* slot = FindMember(_members, key);
            if (slot) *slot = ContentValue{};
            else slot = &_members.emplace_back(key, ContentValue{}).second;
            _path.Push(key);
            ReadValue(member.value(), *slot);
            _path.Pop();
        }
        item = _storage->Members.Keep(_members);
    }

    void ReadValue(od::value value, ContentValue& out) {
        json_type type = value.type();
        switch (type) {
            case json_type::null:
                if (!value.is_null()) throw simdjson::simdjson_error(simdjson::N_ATOM_ERROR);
                out.ValueKind = ContentValue::Kind::Null;
                return;
            case json_type::array: {
                out.ValueKind = ContentValue::Kind::List;
                const char* start = value.raw_json_token().data();
                _elements.clear();
                bool tooLong = false;
                for (auto element : value.get_array()) {
                    auto& text = _elements.emplace_back();
                    ElementText(element.value(), text);
                    tooLong = tooLong || text.size() > json::MAX_TEXT_BYTES;
                }
                out.Text = RawUpToHere(start);
                out.Elements = _texts->Elements.Keep(_elements);
                if (tooLong) out.ValueKind = ContentValue::Kind::TooLong;
                return;
            }
            case json_type::boolean:
                out.ValueKind = ContentValue::Kind::Other;
                out.Text = bool(value.get_bool()) ? std::string_view("true") : std::string_view("false");
                return;
            case json_type::object:
            {
                out.ValueKind = ContentValue::Kind::Other;
                od::object object = value.get_object();
                out.Text = object.raw_json();
                return;
            }
            default:
                out.ValueKind = ContentValue::Kind::Text;
                TextOf(value, out.Text);
                if (out.Text.size() > json::MAX_TEXT_BYTES) out.ValueKind = ContentValue::Kind::TooLong;
                return;
        }
    }

    // An image array's element: text as it is, anything else as its compact JSON; null
    // has no text.
    void ElementText(od::value value, std::string_view& out) {
        json_type type = value.type();
        if (type == json_type::string || type == json_type::number) {
            TextOf(value, out);
            return;
        }
        std::string text;
        json::AnyTextOf(value, text);
        out = _texts->Owned.emplace_back(std::move(text));
    }

    // The file's text from `start` to where reading stands now, without trailing blanks.
    std::string_view RawUpToHere(const char* start) {
        const char* end = nullptr;
        if (_doc->current_location().get(end) != simdjson::SUCCESS) {
            const simdjson::padded_string& text = _texts->Text;
            end = text.data() + text.size();
        }
        std::string_view raw(start, size_t(end - start));
        while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t' || raw.back() == '\n' || raw.back() == '\r'))
            raw.remove_suffix(1);
        return raw;
    }

    // As json::TextOf, but as a view: strings without escapes straight into the file,
    // others into the parser's buffer, numbers into the storage.
    bool TextOf(od::value value, std::string_view& out) {
        if (json_type(value.type()) == json_type::string) {
            std::string_view token = value.raw_json_token();
            while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
                token.remove_suffix(1);
            if (token.size() >= 2 && token.back() == '"' && token.find('\\') == std::string_view::npos) {
                out = token.substr(1, token.size() - 2);
                return true;
            }
            out = Keep(value.get_string());
            return true;
        }
        std::string text;
        if (!json::TextOf(value, text)) return false;
        out = _texts->Owned.emplace_back(std::move(text));
        return true;
    }

    std::string_view Keep(std::string_view text) { return _texts->Owned.emplace_back(text); }

    // A name without escapes is taken from the file; others are unescaped and kept.
    std::string_view KeyOf(od::field& member) {
        const char* first = member.key().raw();
        const char* end = first;
        while (*end != '"' && *end != '\\') ++end;
        if (*end == '"') return {first, size_t(end - first)};
        return Keep(member.unescaped_key());
    }

    [[noreturn]] void Fail(std::string member, std::string reason) {
        throw ContentError(_fileName, std::move(member), std::move(reason));
    }

    const std::string& _fileName;
    od::parser _parser;
    od::document* _doc = nullptr;
    Storage* _storage = nullptr;
    TextStore* _texts = nullptr;
    json::MemberPath _path;
    std::vector<size_t> _hashes;
    std::vector<ItemDic::value_type> _members;
    std::vector<std::string_view> _elements;
};

}  // namespace

Content ContentReader::ReadFile(const std::filesystem::path& file, const std::string& fileName) {
    auto storage = std::make_shared<Storage>();
    storage->Texts->Text = json::Load(file, fileName);
    return Reader(fileName).Read(std::move(storage));
}

Content ContentReader::ReadText(std::string_view text, const std::string& fileName) {
    auto storage = std::make_shared<Storage>();
    storage->Texts->Text = simdjson::padded_string(text);
    return Reader(fileName).Read(std::move(storage));
}

}  // namespace app
