#include "framework/actor/CallbackStore.h"

#include <algorithm>
#include <cstring>

namespace Varnholt {

CallbackStore::Block* CallbackStore::Writable(uint32_t needed) {
    if (block_ && block_->refs == 1 && block_->capacity >= needed) return block_;
    const uint32_t count = block_ ? block_->count : 0;
    const uint32_t capacity = std::max({needed, count * 2, 4u});
    auto* fresh = static_cast<Block*>(::operator new(sizeof(Block) + std::size_t(capacity) * entrySize_));
    *fresh = Block{1, count, capacity, 0};
    if (count) std::memcpy(EntriesOf(fresh), EntriesOf(block_), std::size_t(count) * entrySize_);
    Release(block_);
    block_ = fresh;
    return fresh;
}

void CallbackStore::Append(const void* entry) {
    const uint32_t count = block_ ? block_->count : 0;
    Block* block = Writable(count + 1);
    std::memcpy(EntriesOf(block) + std::size_t(count) * entrySize_, entry, entrySize_);
    block->count = count + 1;
}

bool CallbackStore::RemoveLast(const void* entry) {
    if (empty()) return false;
    const unsigned char* entries = EntriesOf(block_);
    uint32_t index = block_->count;
    while (index > 0 && std::memcmp(entries + std::size_t(index - 1) * entrySize_, entry, entrySize_) != 0)
        --index;
    if (index == 0) return false;
    const uint32_t removed = index - 1;
    Block* block = Writable(block_->count);
    unsigned char* at = EntriesOf(block) + std::size_t(removed) * entrySize_;
    std::memmove(at, at + entrySize_, std::size_t(block->count - removed - 1) * entrySize_);
    --block->count;
    return true;
}

void CallbackStore::Clear() {
    if (empty()) return;
    if (block_->refs == 1) {
        block_->count = 0;
        return;
    }
    Release(block_);
    block_ = nullptr;
}

}  // namespace Varnholt
