/*
 * Plays a decoded stream against its own clock: Update moves time_ on, takes the frames whose time
 * has come and passes them to the texture and the handlers. Prepare creates the stream, but the
 * video counts as prepared only when FinishPreparing sees its first picture; Play and SetFrame
 * calls made earlier are remembered and applied then. Stop and Fail drop the stream, and a handler
 * may call Stop, so code that goes on after a handler tests stream_ again.
 */
#include "platform/video/VideoPlayer.h"

#include <cmath>
#include <filesystem>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/video/VideoStream.h"

namespace platform {
namespace {

const bool registered = TypeRegistry::Add<VideoPlayer>()
                            .Method("Prepare", &VideoPlayer::Prepare)
                            .Method("Play", &VideoPlayer::Play)
                            .Method("Pause", &VideoPlayer::Pause)
                            .Method("Stop", &VideoPlayer::Stop)
                            .done();

constexpr std::string_view kFileScheme = "file://";

}  // namespace

// Defined here, where VideoStream is a complete type, because the unique_ptr needs that to destroy
// it.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Reflect(FieldVisitor& v) {
    Field(v, "url", url);
    Field(v, "playOnAwake", playOnAwake);
    Field(v, "isLooping", isLooping);
    Field(v, "playbackSpeed", playbackSpeed);
    Field(v, "skipOnDrop", skipOnDrop);
    Field(v, "targetTexture", targetTexture);
}

std::string VideoPlayer::ResolvePath(const std::string& url, std::string& error) {
    std::string path = url;
    if (path.starts_with(kFileScheme)) {
        path.erase(0, kFileScheme.size());
    } else if (path.find("://") != std::string::npos) {
        error = "only local files can be played, not '" + url + "'";
        return {};
    }
    if (path.empty()) {
        error = "no video file is set";
        return {};
    }
    // A full path is accepted when it names a file inside the assets folder, the form a URL
    // built from the streaming-assets path takes.
    std::filesystem::path file(path);
    if (file.is_absolute()) {
        std::error_code ignored;
        const std::filesystem::path root = std::filesystem::absolute(Paths::streamingAssetsPath(), ignored);
        const std::filesystem::path inside =
            file.lexically_normal().lexically_relative(root.lexically_normal());
        // With the root at /game/assets, /game/assets/intro.mp4 becomes intro.mp4, while
        // /game/other.mp4 yields ../other.mp4 and stays absolute.
        if (!inside.empty() && *inside.begin() != "..") file = inside;  // else refused as absolute below
    }
    const std::optional<std::filesystem::path> inside = Paths::AssetFile(file.generic_string(), &error);
    if (!inside) error = "the video " + error;
    return inside ? inside->string() : std::string();
}

// ---- Commands --------------------------------------------------------------------------------

void VideoPlayer::Prepare() {
    // A stream that is opening or open is kept, so a changed url has no effect until that stream
    // is dropped.
    if (stream_) return;
    std::string error;
    const std::string path = ResolvePath(url, error);
    if (path.empty()) {
        Fail(error);
        return;
    }
    stream_ = std::make_unique<VideoStream>(path);
}

void VideoPlayer::Play() {
    if (!stream_) Prepare();
    if (!prepared_) {
        // When Prepare failed there is no stream, and no play request is left behind.
        playWhenPrepared_ = stream_ != nullptr;
        return;
    }
    // Playing again after the end rewinds: with 250 frames, frame 249 shown and the stream
    // finished, it starts over at 0. A video paused midway resumes where it was.
    if (!isLooping && stream_->finished() && shownFrame_ + 1 >= frameCount_) SetFrame(0);
    playing_ = true;
}

void VideoPlayer::Pause() {
    playing_ = false;
    playWhenPrepared_ = false;
}

void VideoPlayer::Stop() {
    stream_.reset();
    prepared_ = playing_ = playWhenPrepared_ = false;
    pendingSeek_ = shownFrame_ = -1;
    time_ = 0;
    picture_ = {};
}

void VideoPlayer::SetFrame(int64_t index) {
    if (!prepared_) {
        pendingSeek_ = index;
        return;
    }
    // A count of 0 means the length is unknown, so only the lower bound applies.
    if (frameCount_ > 0) index = std::min(index, frameCount_ - 1);
    index = std::max<int64_t>(index, 0);
    stream_->Seek(index);
    time_ = static_cast<double>(index) / frameRate_;
    // The target itself is not shown yet: after SetFrame(10), frame() reads 9 until ShowDueFrames
    // takes the new picture.
    shownFrame_ = index - 1;
}

// The stream is dropped before the handler runs, so a handler that calls Prepare opens a fresh
// one.
void VideoPlayer::Fail(std::string message) {
    stream_.reset();
    prepared_ = playing_ = playWhenPrepared_ = false;
    if (errorReceived) {
        errorReceived(*this, message);
    } else {
        Log::Warning("Video '{}': {}", url, message);
    }
}

// ---- The frame -------------------------------------------------------------------------------

void VideoPlayer::Start() {
    if (playOnAwake) Play();
}

void VideoPlayer::OnDestroy() {
    stream_.reset();
}

void VideoPlayer::Update() {
    if (!stream_) return;
    if (stream_->state() == VideoStream::State::Failed) {
        Fail(stream_->error());
        return;
    }
    if (!prepared_) {
        FinishPreparing();
        if (!prepared_) return;
    }
    if (playing_) Advance(Time::unscaledDeltaTime() * playbackSpeed);
    ShowDueFrames();
}

// Prepared means the first picture is decoded, so that Play() shows something at once.
void VideoPlayer::FinishPreparing() {
    if (stream_->state() != VideoStream::State::Ready) return;
    int64_t first = 0;
    // Ready only means that the file is open. The first picture is just looked at here and stays
    // queued for ShowDueFrames.
    if (!stream_->PeekFrame(first)) {
        if (stream_->finished()) Fail("the video has no pictures");
        return;
    }
    const VideoStream::Info info = stream_->info();
    frameRate_ = info.frameRate;
    frameCount_ = info.frameCount;
    width_ = info.width;
    height_ = info.height;
    prepared_ = true;
    // Comes after prepared_ is set, as SetFrame would otherwise only store the request again.
    if (pendingSeek_ >= 0) SetFrame(std::exchange(pendingSeek_, -1));
    if (prepareCompleted) prepareCompleted(*this);
    if (!stream_) return;  // the handler stopped the player
    if (std::exchange(playWhenPrepared_, false)) playing_ = true;
}

// A zero or negative step leaves the clock alone, so a negative playbackSpeed does not play
// backwards.
void VideoPlayer::Advance(float seconds) {
    if (seconds > 0) time_ += seconds;
}

void VideoPlayer::ShowDueFrames() {
    // The small margin keeps rounding from delaying a frame: at 25 a second, a time a hair under
    // 0.04 s still gives frame 1.
    const auto due = static_cast<int64_t>(std::floor(time_ * frameRate_ + 1e-6));
    int64_t next = 0;
    bool shown = false;
    // Runs while paused too, so that a seek shows its picture. With frame 3 shown, 6 due and 4 to
    // 6 queued, all three are taken, and skipOnDrop presents only 6.
    while (stream_->PeekFrame(next) && next <= due) {
        stream_->TakeFrame(picture_);
        shownFrame_ = picture_.index;
        shown = true;
        if (!skipOnDrop) Present();
        if (!stream_) return;  // a handler stopped the player
    }
    if (shown && skipOnDrop) Present();
    if (!stream_ || !playing_) return;
    // The last frame keeps its full duration: at 25 a second, frame 249 ends at 10 s.
    const double endOfShown = static_cast<double>(shownFrame_ + 1) / frameRate_;
    if (stream_->finished()) {
        if (time_ >= endOfShown) ReachEnd();
    } else if (!skipOnDrop && due > shownFrame_ && !stream_->PeekFrame(next)) {
        time_ = endOfShown;  // wait for the decoder rather than skip a frame
    }
}

void VideoPlayer::Present() {
    if (RenderTexture* texture = targetTexture.get())
        texture->SetPixels(picture_.width, picture_.height, picture_.rgba.data());
    if (frameReady) frameReady(*this, picture_);
}

void VideoPlayer::ReachEnd() {
    if (loopPointReached) loopPointReached(*this);
    if (!stream_) return;
    if (isLooping) {
        SetFrame(0);
    } else {
        playing_ = false;
    }
}

}  // namespace platform
