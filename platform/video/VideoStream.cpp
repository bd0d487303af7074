/*
 * Runs a decoder on a worker thread and passes its pictures to the reader through a ring of slots
 * guarded by one mutex. The worker sleeps until there is room or a seek is pending, and it opens,
 * seeks and decodes without holding the lock, so that polls from the reader stay short. TakeFrame
 * and Seek wake it, and a pending seek hides the queue. A failure or the destructor ends the
 * worker.
 */
#include "platform/video/VideoStream.h"

#include <utility>

#include "platform/video/VideoDecoder.h"

namespace platform {

// The thread starts in the body, when the members it uses are already built.
VideoStream::VideoStream(std::string path) : slots_(kQueued) {
    worker_ = std::thread([this, path = std::move(path)]() mutable { Run(std::move(path)); });
}

VideoStream::~VideoStream() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the worker cannot miss the wake-up between testing its
        // condition and going to sleep.
        quit_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

VideoStream::State VideoStream::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

VideoStream::Info VideoStream::info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

std::string VideoStream::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

bool VideoStream::PeekFrame(int64_t& index) const {
    std::lock_guard lock(mutex_);
    if (queued_ == 0 || seekTo_ >= 0) return false;
    index = slots_[head_].index;
    return true;
}

bool VideoStream::TakeFrame(VideoFrame& into) {
    {
        std::lock_guard lock(mutex_);
        if (queued_ == 0 || seekTo_ >= 0) return false;
        std::swap(into, slots_[head_]);
        head_ = (head_ + 1) % kQueued;
        --queued_;
    }
    wake_.notify_all();
    return true;
}

bool VideoStream::finished() const {
    std::lock_guard lock(mutex_);
    return atEnd_ && queued_ == 0 && seekTo_ < 0;
}

void VideoStream::Seek(int64_t index) {
    {
        std::lock_guard lock(mutex_);
        seekTo_ = index < 0 ? 0 : index;
        queued_ = 0;
        atEnd_ = false;
        ++generation_;
    }
    wake_.notify_all();
}

void VideoStream::Run(std::string path) {
    VideoDecoder decoder;
    std::string error;
    const bool opened = decoder.Open(path, error);
    std::unique_lock lock(mutex_);
    if (!opened) {
        state_ = State::Failed;
        error_ = std::move(error);
        return;
    }
    info_ = {decoder.width(), decoder.height(), decoder.frameRate(), decoder.frameCount()};
    state_ = State::Ready;
    while (Work(lock, decoder)) {
    }
}

// One step of the worker: wait for room or a seek, then decode one frame outside the lock.
bool VideoStream::Work(std::unique_lock<std::mutex>& lock, VideoDecoder& decoder) {
    wake_.wait(lock, [this] { return quit_ || seekTo_ >= 0 || (!atEnd_ && queued_ < kQueued); });
    if (quit_) return false;
    std::string error;
    if (seekTo_ >= 0) {
        // Cleared before unlocking, so a newer Seek made during this one sets it again and is
        // served in the next round.
        const int64_t target = std::exchange(seekTo_, -1);
        lock.unlock();
        const bool sought = decoder.SeekToFrame(target, error);
        lock.lock();
        if (!sought) {
            state_ = State::Failed;
            error_ = std::move(error);
            return false;
        }
        return true;
    }
    const uint64_t generation = generation_;
    // The first slot after the queued ones: with head_ at 3 and 2 queued, (3 + 2) % 4 = 1.
    const int slot = (head_ + queued_) % kQueued;
    VideoFrame frame = std::move(slots_[slot]);  // the slot is not visible to the reader while out
    lock.unlock();
    const VideoDecoder::Result result = decoder.Next(frame, error);
    lock.lock();
    // A seek made during the decoding outdates its result, whether a frame, the end or an error.
    const bool stale = generation != generation_ || seekTo_ >= 0;
    // Computed anew because a seek may have emptied the queue meanwhile. TakeFrame alone does not
    // move it, as head_ goes up while queued_ goes down.
    const int freeSlot = (head_ + queued_) % kQueued;
    slots_[freeSlot] = std::move(frame);
    if (stale) return true;
    switch (result) {
        case VideoDecoder::Result::Frame:
            ++queued_;
            return true;
        case VideoDecoder::Result::End:
            atEnd_ = true;
            return true;
        case VideoDecoder::Result::Error:
            state_ = State::Failed;
            error_ = std::move(error);
            return false;
    }
    return false;
}

}  // namespace platform
