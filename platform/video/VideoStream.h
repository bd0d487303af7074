#pragma once
// Decodes a video on a worker thread a few frames ahead of the player, so that opening the file
// and decoding never hold up a game frame. The main thread polls; nothing here calls back.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/video/VideoFrame.h"

namespace platform {

class VideoStream {
public:
    enum class State { Opening, Ready, Failed };
    struct Info {
        int width = 0;
        int height = 0;
        double frameRate = 0;
        int64_t frameCount = 0;
    };

    // Starts opening `path` at once.
    explicit VideoStream(std::string path);
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    State state() const;
    Info info() const;          // valid once Ready
    std::string error() const;  // set once Failed

    // The next decoded frame, if there is one; it stays queued until TakeFrame.
    bool PeekFrame(int64_t& index) const;
    // Swaps the next decoded frame into `into` (whose old buffer the decoder reuses).
    bool TakeFrame(VideoFrame& into);
    // Every frame has been taken and the decoder reached the end of the video.
    bool finished() const;
    // Drops what is queued; the next frame is `index`.
    void Seek(int64_t index);

private:
    static constexpr int kQueued = 4;

    void Run(std::string path);
    bool Work(std::unique_lock<std::mutex>& lock, class VideoDecoder& decoder);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    State state_ = State::Opening;
    Info info_;
    std::string error_;
    std::vector<VideoFrame> slots_;  // ring of decoded frames
    int head_ = 0;                   // oldest queued frame
    int queued_ = 0;
    bool atEnd_ = false;
    int64_t seekTo_ = -1;
    uint64_t generation_ = 0;  // bumped by every seek, so a frame decoded before it is dropped
    bool quit_ = false;
    std::thread worker_;
};

}  // namespace platform
