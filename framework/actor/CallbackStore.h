#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/core/ListenerHost.h"
#include "platform/core/Object.h"

namespace Varnholt {

// The storage of an ordered multicast list: an array of equal-sized, trivially copyable entries
// (delegates) compared byte for byte, each with the object that owns it (or none).
//
// The array is shared copy-on-write with the dispatches running over it. A dispatch takes a
// reference to the array as it is when the dispatch begins and calls exactly those entries; an
// edit while a dispatch holds the array writes a new array, so later dispatches see the edit and
// the running ones do not. A dispatch allocates nothing; an edit allocates only when the array has
// to grow or is held by a running dispatch.
//
// An owner's entries go when it is destroyed. Should that happen during a dispatch over them, they
// are blanked (all bytes zero) in the running array too, so that no call reaches a dead object.
class CallbackStore final : public platform::ListenerHost {
    // Followed in memory by `capacity` slots. Main thread only, so the count is a plain integer.
    struct alignas(alignof(void*)) Block {
        uint32_t refs;
        uint32_t count;
        uint32_t capacity;
        uint32_t unused;
    };

public:
    explicit CallbackStore(std::size_t entrySize);
    ~CallbackStore();
    CallbackStore(const CallbackStore&) = delete;
    CallbackStore& operator=(const CallbackStore&) = delete;

    bool empty() const { return !block_ || block_->count == 0; }
    std::size_t size() const { return block_ ? block_->count : 0; }

    // Appends a copy of `entry`, owned by `owner` when it is not null.
    void Append(const void* entry, platform::Object* owner);
    // Takes out the last entry equal to `entry`; false when there is none.
    bool RemoveLast(const void* entry);
    void Clear();
    void DropOwner(const platform::Object& owner) override;

    // The entries as they are now, kept alive and unchanged for as long as the snapshot lives
    // (except for entries blanked because their owner died).
    class Snapshot {
    public:
        explicit Snapshot(const CallbackStore& store) : block_(store.block_), stride_(store.stride_) {
            if (block_) ++block_->refs;
        }
        ~Snapshot() { Release(block_); }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

        uint32_t count() const { return block_ ? block_->count : 0; }
        const void* entry(uint32_t index) const { return SlotOf(block_, index, stride_); }
        platform::Object* owner(uint32_t index) const;

    private:
        Block* block_;
        uint32_t stride_;
        uint32_t ownerOffset() const { return stride_ - uint32_t(sizeof(void*)); }
    };

private:
    static void Release(Block* block) {
        if (block && --block->refs == 0) ::operator delete(block);
    }
    static unsigned char* SlotOf(Block* block, uint32_t index, uint32_t stride) {
        return reinterpret_cast<unsigned char*>(block + 1) + std::size_t(index) * stride;
    }
    unsigned char* Slot(Block* block, uint32_t index) const { return SlotOf(block, index, stride_); }
    platform::Object*& OwnerOf(Block* block, uint32_t index) const;
    // A block this store alone holds, with room for `needed` entries and the current ones copied.
    Block* Writable(uint32_t needed);
    void ForgetOwners();

    Block* block_ = nullptr;
    uint32_t entrySize_;
    uint32_t stride_;  // an entry, padded, then its owner
};

}  // namespace Varnholt
