#pragma once
// The records of one catalog, made in blocks that never move: a reference to a record
// stays valid as long as the store, whatever is added after it. Blocks grow from 16
// records to 256 (under the allocator's threshold for pages of their own), so a short
// list costs little and a long one few allocations.
#include "app/catalog/ModContentData.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace app {

class RecordStore {
public:
    RecordStore() = default;
    // A store moved from is empty, so that records added to it get a block of their own.
    RecordStore(RecordStore&& other) noexcept
        : _blocks(std::move(other._blocks)), _capacity(std::exchange(other._capacity, 0)), _used(std::exchange(other._used, 0)) {}
    RecordStore& operator=(RecordStore&& other) noexcept {
        _blocks = std::move(other._blocks);
        _capacity = std::exchange(other._capacity, 0);
        _used = std::exchange(other._used, 0);
        return *this;
    }

    ModContentData& Add() {
        if (_used == _capacity) {
            _capacity = _blocks.empty() ? FIRST_BLOCK : std::min(_capacity * 2, LAST_BLOCK);
            _blocks.push_back(std::make_unique<ModContentData[]>(_capacity));
            _used = 0;
        }
        return _blocks.back()[_used++];
    }

    /// Forgets the record added last, which nothing may point at yet.
    void RemoveLast() { _blocks.back()[--_used] = ModContentData{}; }

private:
    static constexpr size_t FIRST_BLOCK = 16, LAST_BLOCK = 256;
    std::vector<std::unique_ptr<ModContentData[]>> _blocks;
    size_t _capacity = 0, _used = 0;
};

}  // namespace app
