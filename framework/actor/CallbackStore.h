#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

namespace Varnholt {

// The storage of an ordered multicast list: an array of equal-sized, trivially copyable entries
// (delegates) compared byte for byte.
//
// The array is shared copy-on-write with the dispatches running over it. A dispatch takes a
// reference to the array as it is when the dispatch begins and calls exactly those entries; an
// edit while a dispatch holds the array writes a new array, so later dispatches see the edit and
// the running ones do not. A dispatch allocates nothing; an edit allocates only when the array has
// to grow or is held by a running dispatch.
class CallbackStore {
    // Followed in memory by `capacity` entries. Main thread only, so the count is a plain integer.
    struct alignas(alignof(void*)) Block {
        uint32_t refs;
        uint32_t count;
        uint32_t capacity;
        uint32_t unused;
    };

public:
    explicit CallbackStore(std::size_t entrySize) : entrySize_(static_cast<uint32_t>(entrySize)) {}
    ~CallbackStore() { Release(block_); }
    CallbackStore(const CallbackStore&) = delete;
    CallbackStore& operator=(const CallbackStore&) = delete;

    bool empty() const { return !block_ || block_->count == 0; }
    std::size_t size() const { return block_ ? block_->count : 0; }

    // Appends a copy of `entry`.
    void Append(const void* entry);
    // Takes out the last entry equal to `entry`; false when there is none.
    bool RemoveLast(const void* entry);
    void Clear();

    // The entries as they are now, kept alive and unchanged for as long as the snapshot lives.
    class Snapshot {
    public:
        explicit Snapshot(const CallbackStore& store) : block_(store.block_) {
            if (block_) ++block_->refs;
        }
        ~Snapshot() { Release(block_); }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

        uint32_t count() const { return block_ ? block_->count : 0; }
        const void* entries() const { return block_ + 1; }

    private:
        Block* block_;
    };

private:
    static void Release(Block* block) {
        if (block && --block->refs == 0) ::operator delete(block);
    }
    static unsigned char* EntriesOf(Block* block) { return reinterpret_cast<unsigned char*>(block + 1); }
    // A block this store alone holds, with room for `needed` entries and the current ones copied.
    Block* Writable(uint32_t needed);

    Block* block_ = nullptr;
    uint32_t entrySize_;
};

}  // namespace Varnholt
