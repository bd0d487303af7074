#pragma once
// FFmpeg behind a small interface: opens a local video file and decodes its first video stream
// frame by frame into RGBA. Not thread-safe; VideoStream runs it on a worker thread.
#include <cstdint>
#include <string>

#include "platform/video/VideoFrame.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace platform {

class VideoDecoder {
public:
    enum class Result { Frame, End, Error };

    VideoDecoder() = default;
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // False with `error` set when the file is missing, not a video or has no decodable picture.
    bool Open(const std::string& path, std::string& error);
    void Close();

    int width() const { return width_; }
    int height() const { return height_; }
    double frameRate() const { return frameRate_; }
    int64_t frameCount() const { return frameCount_; }

    // Decodes the next frame into `out`, reusing its buffer.
    Result Next(VideoFrame& out, std::string& error);
    // The next frame that Next() returns is `index` (or the first one after it that exists).
    bool SeekToFrame(int64_t index, std::string& error);

private:
    int ReceiveFrame(std::string& error);
    int64_t IndexOf(int64_t timestamp) const;
    bool Convert(VideoFrame& out, std::string& error);

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int stream_ = -1;
    int width_ = 0;
    int height_ = 0;
    double frameRate_ = 0;
    double timeBase_ = 0;
    int64_t startTime_ = 0;
    int64_t frameCount_ = 0;
    int64_t skipUntil_ = -1;  // after a seek: frames before this one are decoded and dropped
    int64_t nextIndex_ = 0;   // for frames without timestamps
    bool draining_ = false;
};

}  // namespace platform
