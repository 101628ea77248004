/*
 * Kept texts and lists go to the back of deques, whose growth leaves existing elements in place,
 * so views returned earlier stay valid.
 */
#include "app/catalog/Catalog.h"

namespace app {

ModContentData& Catalog::Create() { return _records.Add(); }

void Catalog::KeepStorage(std::shared_ptr<const void> storage) {
    if (storage) _storage.push_back(std::move(storage));
}

std::string_view Catalog::KeepText(std::string text) { return _texts.emplace_back(std::move(text)); }

std::span<const std::string_view> Catalog::KeepList(std::span<const std::string_view> texts) {
    return _lists.emplace_back(texts.begin(), texts.end());
}

}  // namespace app
