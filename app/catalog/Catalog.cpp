#include "app/catalog/Catalog.h"

namespace app {

ModContentData& Catalog::Create() {
    _records.push_back(std::make_unique<ModContentData>());
    return *_records.back();
}

ModContentData& Catalog::Adopt(std::unique_ptr<ModContentData> record) {
    _records.push_back(std::move(record));
    return *_records.back();
}

}  // namespace app
