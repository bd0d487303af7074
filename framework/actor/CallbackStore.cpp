/*
 * Keeps a list's entries in one reference-counted block, shared with the snapshots taken of it.
 * Append and RemoveLast get their block from Writable, which copies it when a snapshot still holds
 * it, so slot pointers taken before that call may be stale. An entry with an owner registers the
 * store with that owner once on being appended, and RemoveLast, Clear and the destructor undo this
 * once per entry.
 */
#include "framework/actor/CallbackStore.h"

#include <algorithm>
#include <cstring>

namespace Varnholt {

namespace {
// Rounds the entry up to pointer alignment and adds room for the owner: with 8-byte pointers, 12
// bytes become 16, giving a stride of 24.
uint32_t StrideFor(std::size_t entrySize) {
    const std::size_t align = alignof(void*);
    return static_cast<uint32_t>((entrySize + align - 1) / align * align + sizeof(void*));
}
}  // namespace

CallbackStore::CallbackStore(std::size_t entrySize)
    : entrySize_(static_cast<uint32_t>(entrySize)), stride_(StrideFor(entrySize)) {}

CallbackStore::~CallbackStore() {
    // Reads the owners out of the block, so it has to come before the release.
    ForgetOwners();
    Release(block_);
}

platform::Object* CallbackStore::Snapshot::owner(uint32_t index) const {
    platform::Object* owner;
    std::memcpy(&owner, SlotOf(block_, index, stride_) + ownerOffset(), sizeof(owner));
    return owner;
}

platform::Object*& CallbackStore::OwnerOf(Block* block, uint32_t index) const {
    return *std::launder(
        reinterpret_cast<platform::Object**>(Slot(block, index) + stride_ - sizeof(platform::Object*)));
}

CallbackStore::Block* CallbackStore::Writable(uint32_t needed) {
    if (block_ && block_->refs == 1 && block_->capacity >= needed) return block_;
    const uint32_t count = block_ ? block_->count : 0;
    // Doubling keeps repeated appends cheap: a full block of 4 asked for 5 grows to 8.
    const uint32_t capacity = std::max({needed, count * 2, 4u});
    auto* fresh = static_cast<Block*>(::operator new(sizeof(Block) + std::size_t(capacity) * stride_));
    *fresh = Block{1, count, capacity, 0};
    if (count) std::memcpy(Slot(fresh, 0), Slot(block_, 0), std::size_t(count) * stride_);
    Release(block_);
    block_ = fresh;
    return fresh;
}

void CallbackStore::Append(const void* entry, platform::Object* owner) {
    const uint32_t count = block_ ? block_->count : 0;
    Block* block = Writable(count + 1);
    unsigned char* slot = Slot(block, count);
    // Clears the padding between entry and owner as well.
    std::memset(slot, 0, stride_);
    std::memcpy(slot, entry, entrySize_);
    OwnerOf(block, count) = owner;
    block->count = count + 1;
    if (owner) owner->AddListenerHost(*this);
}

bool CallbackStore::RemoveLast(const void* entry) {
    if (empty()) return false;
    // Searches before asking for a writable block, so a miss copies nothing. The index stays valid
    // afterwards because a copy keeps the order.
    uint32_t index = block_->count;
    while (index > 0 && std::memcmp(Slot(block_, index - 1), entry, entrySize_) != 0) --index;
    if (index == 0) return false;
    const uint32_t removed = index - 1;
    Block* block = Writable(block_->count);
    if (platform::Object* owner = OwnerOf(block, removed)) owner->RemoveListenerHost(*this);
    unsigned char* at = Slot(block, removed);
    std::memmove(at, at + stride_, std::size_t(block->count - removed - 1) * stride_);
    --block->count;
    return true;
}

void CallbackStore::Clear() {
    if (empty()) return;
    ForgetOwners();
    // With no snapshot on it the block is kept and its capacity reused; otherwise the last
    // snapshot frees it.
    if (block_->refs == 1) {
        block_->count = 0;
        return;
    }
    Release(block_);
    block_ = nullptr;
}

void CallbackStore::DropOwner(const platform::Object& owner) {
    if (empty()) return;
    if (block_->refs > 1) {
        // A dispatch is running over these entries: blank the dead owner's ones in place.
        for (uint32_t i = 0; i < block_->count; ++i)
            if (OwnerOf(block_, i) == &owner) std::memset(Slot(block_, i), 0, entrySize_);
    }
    // Blanking left the owner pointers in place, so the copied entries can still be matched and
    // squeezed out here.
    Block* block = Writable(block_->count);
    uint32_t kept = 0;
    for (uint32_t i = 0; i < block->count; ++i) {
        if (OwnerOf(block, i) == &owner) continue;
        if (kept != i) std::memcpy(Slot(block, kept), Slot(block, i), stride_);
        ++kept;
    }
    block->count = kept;
}

void CallbackStore::ForgetOwners() {
    if (empty()) return;
    for (uint32_t i = 0; i < block_->count; ++i)
        if (platform::Object* owner = OwnerOf(block_, i)) owner->RemoveListenerHost(*this);
}

}  // namespace Varnholt
