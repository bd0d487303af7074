/*
 * Turns the best video stream of a local file into RGBA pictures, one per call, through FFmpeg.
 * Open builds the file and codec state that Next and SeekToFrame rely on, and both report an error
 * without it. Next feeds packets to the codec and hands the resulting picture to Convert, while
 * IndexOf turns timestamps into frame numbers. A seek only repositions the file and sets
 * skipUntil_; the exact frame is reached by the following Next, which decodes and drops the frames
 * before it.
 */
#include "platform/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <fmt/core.h>

#include <cmath>
#include <mutex>

namespace platform {
namespace {

// Corrupt packets are skipped; this many in a row means the stream is not worth going on with.
constexpr int kMaxBadPacketsInARow = 32;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

VideoDecoder::~VideoDecoder() {
    Close();
}

// Also cleans up after a half-finished Open: the FFmpeg free functions accept null, and the
// pointers end up null, so a second call does nothing.
void VideoDecoder::Close() {
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    stream_ = -1;
    width_ = height_ = 0;
    frameCount_ = 0;
    draining_ = false;
}

bool VideoDecoder::Open(const std::string& path, std::string& error) {
    // FFmpeg's own complaints would go to stderr; every failure reaches the caller as `error`.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
    Close();
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);  // local files only, never the network
    int rc = avformat_open_input(&format_, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    // On failure avformat_open_input has already freed the context and nulled format_, so this
    // exit needs no Close, unlike the later ones.
    if (rc < 0) {
        error = fmt::format("cannot open '{}': {}", path, AvError(rc));
        return false;
    }
    if ((rc = avformat_find_stream_info(format_, nullptr)) < 0) {
        error = fmt::format("'{}' is not a readable video: {}", path, AvError(rc));
        Close();
        return false;
    }
    const AVCodec* decoder = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream_ < 0 || decoder == nullptr) {
        error = fmt::format("'{}' has no video stream that can be decoded", path);
        Close();
        return false;
    }
    AVStream* stream = format_->streams[stream_];
    codec_ = avcodec_alloc_context3(decoder);
    if (codec_ == nullptr || avcodec_parameters_to_context(codec_, stream->codecpar) < 0 ||
        (rc = avcodec_open2(codec_, decoder, nullptr)) < 0) {
        error = fmt::format("cannot decode '{}': {}", path, AvError(rc));
        Close();
        return false;
    }
    width_ = codec_->width;
    height_ = codec_->height;
    if (width_ <= 0 || height_ <= 0) {
        error = fmt::format("'{}' has a picture without size", path);
        Close();
        return false;
    }
    const AVRational rate = av_guess_frame_rate(format_, stream, nullptr);
    // Without a usable guess 25 frames a second is assumed, which keeps the rate above zero for
    // the divisions in Next and SeekToFrame.
    frameRate_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
    timeBase_ = av_q2d(stream->time_base);
    startTime_ = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    if (stream->nb_frames > 0) {
        frameCount_ = stream->nb_frames;
    } else {
        // The count is estimated from the duration, the stream's own first, then the container's:
        // 10 s at 25 frames a second gives 250. With neither known it is 0.
        const double seconds = stream->duration != AV_NOPTS_VALUE ? stream->duration * timeBase_
                               : format_->duration != AV_NOPTS_VALUE
                                   ? static_cast<double>(format_->duration) / AV_TIME_BASE
                                   : 0;
        frameCount_ = std::llround(seconds * frameRate_);
    }
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    nextIndex_ = 0;
    skipUntil_ = -1;
    return true;
}

// With a time base of 1/12800, 25 frames a second and a start of 0, timestamp 1536 is 0.12 s and
// gives frame 3.
int64_t VideoDecoder::IndexOf(int64_t timestamp) const {
    return std::llround(static_cast<double>(timestamp - startTime_) * timeBase_ * frameRate_);
}

bool VideoDecoder::Convert(VideoFrame& out, std::string& error) {
    // The source size and format come from the decoded frame, so a change in mid-stream rebuilds
    // the cached context while the output keeps the size found by Open.
    scaler_ = sws_getCachedContext(scaler_, frame_->width, frame_->height,
                                   static_cast<AVPixelFormat>(frame_->format), width_, height_,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (scaler_ == nullptr) {
        error = "cannot convert the picture to RGBA";
        return false;
    }
    out.width = width_;
    out.height = height_;
    out.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    // A negative stride from the last row writes the picture bottom-up.
    uint8_t* planes[4] = {out.rgba.data() + static_cast<size_t>(height_ - 1) * width_ * 4, nullptr, nullptr,
                          nullptr};
    // For a picture of 4 by 3 pixels the start is byte 32 and the stride -16, so the rows land at
    // 32, 16 and 0.
    const int strides[4] = {-width_ * 4, 0, 0, 0};
    sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, planes, strides);
    return true;
}

VideoDecoder::Result VideoDecoder::Next(VideoFrame& out, std::string& error) {
    if (codec_ == nullptr) {
        error = "no video is open";
        return Result::Error;
    }
    int badPackets = 0;
    for (;;) {
        int rc = avcodec_receive_frame(codec_, frame_);
        if (rc == 0) {
            const int64_t timestamp = frame_->best_effort_timestamp;
            // A frame without a timestamp takes the number after the previous one, or the seek
            // target right after a seek.
            const int64_t index = timestamp != AV_NOPTS_VALUE ? IndexOf(timestamp) : nextIndex_;
            nextIndex_ = index + 1;
            // A seek lands on a keyframe at or before the target: asked for 30 and landing on 24,
            // frames 24 to 29 are dropped here.
            if (index < skipUntil_) {
                av_frame_unref(frame_);
                continue;
            }
            skipUntil_ = -1;
            const bool converted = Convert(out, error);
            av_frame_unref(frame_);
            if (!converted) return Result::Error;
            out.index = index;
            out.time = static_cast<double>(index) / frameRate_;
            return Result::Frame;
        }
        if (rc == AVERROR_EOF) return Result::End;
        if (rc != AVERROR(EAGAIN)) {
            error = "decoding failed: " + AvError(rc);
            return Result::Error;
        }
        if (draining_) return Result::End;
        rc = av_read_frame(format_, packet_);
        if (rc < 0) {
            // The end of the file, or a file cut short: either way, show what was decoded.
            avcodec_send_packet(codec_, nullptr);
            // The null packet makes the codec give out the frames it still holds back; the flag
            // keeps the file from being read again meanwhile.
            draining_ = true;
            continue;
        }
        if (packet_->stream_index != stream_) {
            av_packet_unref(packet_);
            continue;
        }
        rc = avcodec_send_packet(codec_, packet_);
        av_packet_unref(packet_);
        if (rc < 0 && rc != AVERROR(EAGAIN)) {
            if (++badPackets >= kMaxBadPacketsInARow) {
                error = "the video data is damaged: " + AvError(rc);
                return Result::Error;
            }
        } else {
            badPackets = 0;
        }
    }
}

bool VideoDecoder::SeekToFrame(int64_t index, std::string& error) {
    if (codec_ == nullptr) {
        error = "no video is open";
        return false;
    }
    // The inverse of IndexOf: at 25 frames a second and a time base of 1/12800, frame 3 becomes
    // 1536 ticks past the start.
    const int64_t target = startTime_ + std::llround(static_cast<double>(index) / frameRate_ / timeBase_);
    const int rc = av_seek_frame(format_, stream_, target, AVSEEK_FLAG_BACKWARD);
    if (rc < 0) {
        error = "seeking failed: " + AvError(rc);
        return false;
    }
    // Drops the frames and references held from the old position, and lets the codec take packets
    // again after it has been drained.
    avcodec_flush_buffers(codec_);
    draining_ = false;
    skipUntil_ = index;
    nextIndex_ = index;
    return true;
}

}  // namespace platform
