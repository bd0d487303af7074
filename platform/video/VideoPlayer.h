#pragma once
// Plays a video file into a picture (`texture()`, RGBA) on the main thread while a worker decodes
// ahead. Prepare() opens the file without waiting; `prepareCompleted` or `errorReceived` follows
// in a later frame. Video time runs on unscaled time, so a paused game does not stop it: Pause()
// does. Frames are shown when their time comes; a decoder that falls behind costs dropped frames
// (`skipOnDrop`) or a video that slows down, never a long game frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/data/AssetRef.h"
#include "platform/render/RenderTexture.h"
#include "platform/video/VideoFrame.h"

namespace platform {

class VideoStream;

class VideoPlayer : public Component {
    HM_COMPONENT(VideoPlayer)

public:
    // A file below the streaming-assets folder, an absolute path or a file:// URL. Local files only.
    std::string url;
    bool playOnAwake = false;  // prepares and plays when first enabled
    bool isLooping = false;    // starts again at frame 0 after the last frame
    float playbackSpeed = 1;
    bool skipOnDrop = true;  // a late decoder skips frames to keep time; false: every frame is shown
    // Receives every picture shown (and takes the video's size); may be none.
    Asset<RenderTexture> targetTexture;

    std::function<void(VideoPlayer&)> prepareCompleted;
    std::function<void(VideoPlayer&, const std::string& message)> errorReceived;
    // A new picture is in texture(); the renderer uploads it from here.
    std::function<void(VideoPlayer&, const VideoFrame&)> frameReady;
    // The last frame was shown (whether or not the video loops).
    std::function<void(VideoPlayer&)> loopPointReached;

    VideoPlayer();
    ~VideoPlayer() override;
    void Reflect(FieldVisitor& v) override;

    void Prepare();
    // Prepares first when needed and plays once prepared.
    void Play();
    void Pause();
    // Closes the file and forgets the picture; Play() or Prepare() opens it again.
    void Stop();

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return prepared_ && !playing_; }

    // The frame shown now, -1 before the first. Setting it seeks; before the video is prepared
    // the seek waits for it.
    int64_t frame() const { return shownFrame_; }
    void SetFrame(int64_t index);
    uint64_t frameCount() const { return static_cast<uint64_t>(frameCount_); }
    double frameRate() const { return frameRate_; }
    // Seconds from the start.
    double time() const { return time_; }
    double length() const { return frameRate_ > 0 ? static_cast<double>(frameCount_) / frameRate_ : 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    const VideoFrame& texture() const { return picture_; }

    // The file `url` names, or empty with `error` set.
    static std::string ResolvePath(const std::string& url, std::string& error);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Fail(std::string message);
    void FinishPreparing();
    void Advance(float seconds);
    void ShowDueFrames();
    void ReachEnd();
    void Present();

    std::unique_ptr<VideoStream> stream_;
    VideoFrame picture_;
    bool prepared_ = false;
    bool playing_ = false;
    bool playWhenPrepared_ = false;
    int64_t pendingSeek_ = -1;
    int64_t shownFrame_ = -1;
    int64_t frameCount_ = 0;
    double frameRate_ = 0;
    int width_ = 0;
    int height_ = 0;
    double time_ = 0;
};

}  // namespace platform
