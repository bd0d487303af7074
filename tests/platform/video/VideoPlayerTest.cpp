/*
 * Plays small generated clips through VideoPlayer and checks what it shows, when it shows it and
 * how it reports failure. The suite makes the clips once in a temporary folder, and for each test
 * that folder becomes the streaming-assets path. Player wires a new player's callbacks to the
 * fixture's counters and vectors, and StepUntil steps the engine while leaving real time for the
 * decoder; tests then compare the recorded frames, greys and errors. Since each picture's grey
 * gives its frame number, the player's own index is checked against the picture itself.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"
#include "platform/video/VideoPlayer.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// One engine step of this length, 0.04 s, advances a playing clip by one picture.
constexpr float kVideoFrame = 1.f / 25;

// A 64x48 clip of 25 frames at 25 fps whose frame N is a flat grey of luma 16 + 8N, made once by
// the ffmpeg command-line tool, so that every picture tells which frame it is.
class VideoPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder() = fs::temp_directory_path() / ("hm-video-" + std::to_string(getpid()));
        fs::create_directories(folder());
        // The -g 10 option allows at most 10 frames between keyframes, so a seek to a frame such
        // as 17 generally has to decode onwards from an earlier one.
        const std::string command =
            "ffmpeg -v error -y -f lavfi -i \"nullsrc=s=64x48:r=25:d=1,format=yuv420p,"
            "geq=lum='16+N*8':cb=128:cr=128\" -c:v libx264 -pix_fmt yuv420p -g 10 '" +
            clip() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        // Five frames, white in rows 0 to 23 and black below, so that a picture turned upside down
        // is noticed.
        const std::string halves =
            "ffmpeg -v error -y -f lavfi -i \"color=c=black:s=64x48:r=25:d=0.2,"
            "drawbox=x=0:y=0:w=64:h=24:color=white:t=fill\" -c:v libx264 -pix_fmt yuv420p '" +
            (folder() / "halves.mp4").string() + "'";
        ASSERT_EQ(std::system(halves.c_str()), 0) << halves;
    }
    // The clips are played from the assets folder, named by full path as a streaming-assets URL does.
    void SetUp() override { Paths::SetStreamingAssetsPath(folder()); }
    void TearDown() override { Paths::SetStreamingAssetsPath({}); }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(folder(), ignored);
    }
    // A function-local static, returned by reference, lets the suite-level setup assign the path
    // and each later test read it.
    static fs::path& folder() {
        static fs::path path;
        return path;
    }
    static std::string clip() { return (folder() / "count.mp4").string(); }

    // Grey level the clip's frame N shows in RGBA (studio-range luma expanded to full range).
    static int GreyOf(int64_t frame) { return static_cast<int>(8 * frame * 255.0 / 219.0 + 0.5); }
    static int CentreGrey(const VideoFrame& picture) {
        // For 64x48 this is pixel 24 * 64 + 32 = 1568, byte 6272. The green byte after it stands
        // for all three channels, as the clip's chroma is neutral. An empty picture makes at()
        // throw.
        const size_t at = (static_cast<size_t>(picture.height / 2) * picture.width + picture.width / 2) * 4;
        return picture.rgba.at(at + 1);
    }

    // Returns a player that is neither prepared nor playing. Its handlers write into the fixture,
    // and a test may replace one: prepared then stays at 0 unless the new handler counts too.
    VideoPlayer* Player(const std::string& url) {
        auto* player = GameObject::Create("video")->AddComponent<VideoPlayer>();
        player->url = url;
        player->prepareCompleted = [this](VideoPlayer&) { ++prepared; };
        player->errorReceived = [this](VideoPlayer&, const std::string& message) {
            errors.push_back(message);
        };
        player->frameReady = [this](VideoPlayer&, const VideoFrame& picture) {
            shownFrames.push_back(picture.index);
            shownGreys.push_back(CentreGrey(picture));
        };
        player->loopPointReached = [this](VideoPlayer&) { ++ends; };
        return player;
    }
    // Steps frames of `frameSeconds` until `done`, giving the decoder real time to work; false
    // after ten seconds of real time.
    bool StepUntil(const std::function<bool()>& done, float frameSeconds = kVideoFrame) {
        // The condition is tested before the first step, so one that already holds costs no engine
        // time. Game time runs much faster than real time here: each round can advance 40 ms of
        // video for about 1 ms of sleep, which the decoder may not keep up with.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine.Step(frameSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    int prepared = 0;
    int ends = 0;
    std::vector<std::string> errors;
    std::vector<int64_t> shownFrames;
    std::vector<int> shownGreys;
    // Declared last, so it is destroyed first, while the counters and vectors that the players'
    // handlers write to still exist.
    Engine engine;
};

TEST_F(VideoPlayerTest, PreparesAndThenShowsEveryFrameInOrder) {
    VideoPlayer* player = Player(clip());
    // Without this a decoder slower than the stepping could lead to skipped pictures, and the
    // exact list of 25 would not hold.
    player->skipOnDrop = false;
    player->Prepare();
    EXPECT_FALSE(player->isPrepared()) << "opening does not hold up the frame";
    ASSERT_TRUE(StepUntil([&] { return player->isPrepared(); }));
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(player->frameCount(), 25u);
    EXPECT_DOUBLE_EQ(player->frameRate(), 25.0);
    EXPECT_NEAR(player->length(), 1.0, 1e-9);

    player->Play();
    ASSERT_TRUE(StepUntil([&] { return ends == 1; }));
    EXPECT_FALSE(player->isPlaying());
    std::vector<int64_t> expected(25);
    for (int i = 0; i < 25; ++i) expected[i] = i;
    EXPECT_EQ(shownFrames, expected);
    // Neighbouring frames differ by about 9 grey levels, so a tolerance of 4 absorbs coding loss
    // and still tells them apart.
    for (size_t i = 0; i < shownGreys.size(); ++i) EXPECT_NEAR(shownGreys[i], GreyOf(i), 4) << "frame " << i;
    EXPECT_EQ(player->width(), 64);
    EXPECT_EQ(player->height(), 48);
    EXPECT_EQ(player->texture().rgba.size(), 64u * 48 * 4);
    EXPECT_EQ(player->frame(), 24);
    EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, PicturesGoUprightIntoTheTargetTexture) {
    VideoPlayer* player = Player((folder() / "halves.mp4").string());
    // Deliberately not the video's size: the player has to resize the target to 64x48.
    auto texture = std::make_shared<RenderTexture>(8, 8);
    player->targetTexture = texture;
    const uint32_t before = texture->version();
    player->Play();
    ASSERT_TRUE(StepUntil([&] { return player->frame() >= 0; }));
    EXPECT_GT(texture->version(), before);
    ASSERT_EQ(texture->width(), 64);
    ASSERT_EQ(texture->height(), 48);
    // Texture rows go bottom-up: the video's white top half is at the high rows.
    EXPECT_GT(texture->GetPixel(32, 40).r, 0.9f);
    EXPECT_LT(texture->GetPixel(32, 6).r, 0.1f);
    EXPECT_EQ(texture->pixels(), player->texture().rgba);
}

TEST_F(VideoPlayerTest, SeekInThePreparedHandlerThenPlayStartsThere) {
    VideoPlayer* player = Player(clip());
    player->skipOnDrop = false;
    // Replaces the counting handler. The seek comes before Play, so frame 0 must not appear and
    // frames 1 to 24 make the 24 pictures expected below.
    player->prepareCompleted = [](VideoPlayer& video) {
        video.SetFrame(1);
        video.Play();
    };
    player->Prepare();
    ASSERT_TRUE(StepUntil([&] { return ends == 1; }));
    ASSERT_FALSE(shownFrames.empty());
    EXPECT_EQ(shownFrames.front(), 1);
    EXPECT_EQ(shownFrames.size(), 24u);
    EXPECT_NEAR(shownGreys.front(), GreyOf(1), 4);
}

TEST_F(VideoPlayerTest, SeekingWhilePausedShowsThatFrameAndHoldsTime) {
    VideoPlayer* player = Player(clip());
    player->Prepare();
    // Play is not called, so preparing alone has to bring up the first picture.
    ASSERT_TRUE(StepUntil([&] { return player->frame() == 0; }));
    player->SetFrame(17);
    ASSERT_TRUE(StepUntil([&] { return player->frame() == 17; }));
    EXPECT_NEAR(CentreGrey(player->texture()), GreyOf(17), 4);
    EXPECT_NEAR(player->time(), 17 / 25.0, 1e-9);
    // Five steps are 0.2 s; if time were running, the player would have moved on to frame 22.
    engine.StepFrames(5, kVideoFrame);
    EXPECT_EQ(player->frame(), 17);
    EXPECT_NEAR(player->time(), 17 / 25.0, 1e-9);
}

TEST_F(VideoPlayerTest, RunsOnUnscaledTimeAndStopsOnlyWhenPaused) {
    VideoPlayer* player = Player(clip());
    player->Play();
    // Opening takes an unknown number of steps, so the measurement starts only once the player
    // reports that it is playing.
    ASSERT_TRUE(StepUntil([&] { return player->isPlaying(); }));
    Time::SetTimeScale(0);
    const double before = player->time();
    engine.StepFrames(5, kVideoFrame);
    EXPECT_NEAR(player->time() - before, 5 * kVideoFrame, 1e-4) << "a paused game does not stop the video";
    player->Pause();
    const double paused = player->time();
    engine.StepFrames(5, kVideoFrame);
    EXPECT_DOUBLE_EQ(player->time(), paused);
    // The time scale is global and would otherwise stay at 0 for the tests that follow.
    Time::SetTimeScale(1);
}

TEST_F(VideoPlayerTest, LoopingVideoStartsAgainAfterTheLastFrame) {
    VideoPlayer* player = Player(clip());
    player->skipOnDrop = false;
    player->isLooping = true;
    player->Play();
    // The end callback also fires at the loop point, so one end plus frame 2 means that the second
    // pass is under way.
    ASSERT_TRUE(StepUntil([&] { return ends == 1 && player->frame() == 2; }));
    EXPECT_TRUE(player->isPlaying());
    // Entries 0 to 24 are the first pass, which makes entry 25 the first picture of the second.
    // This relies on no frame being dropped.
    EXPECT_EQ(shownFrames.at(25), 0);
}

TEST_F(VideoPlayerTest, KeepsTimeByDroppingFramesWhenTheGameRunsSlowly) {
    VideoPlayer* player = Player(clip());
    player->Play();
    ASSERT_TRUE(StepUntil([&] { return player->isPlaying(); }));
    // Forgets the pictures shown while waiting at normal speed, so that only the slow steps are
    // counted.
    shownFrames.clear();
    ASSERT_TRUE(StepUntil([&] { return ends == 1; }, 0.2f));  // five video frames per game frame
    ASSERT_FALSE(shownFrames.empty());
    // The one-second clip lasts about five steps of 0.2 s; the bound of 12 leaves some slack but
    // stays well below 25. Even so, the last frame must be shown.
    EXPECT_LT(shownFrames.size(), 12u);
    EXPECT_EQ(shownFrames.back(), 24);
}

TEST_F(VideoPlayerTest, FilesThatCannotBePlayedReachTheErrorHandler) {
    const fs::path garbage = folder() / "garbage.mp4";
    std::ofstream(garbage) << std::string(4096, '\x5a');
    const fs::path truncated = folder() / "truncated.mp4";
    {
        std::ifstream in(clip(), std::ios::binary);
        // Keeps only the first 300 bytes of a real clip, so the file starts like a video but its
        // content is cut off.
        std::string head(300, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(truncated, std::ios::binary) << head;
    }
    const fs::path text = folder() / "notes.mp4";
    std::ofstream(text) << "not a video at all\n";
    const std::vector<std::string> urls = {
        (folder() / "missing.mp4").string(),
        garbage.string(),
        truncated.string(),
        text.string(),
        "http://127.0.0.1/video.mp4",
        "",
        "../" + folder().filename().string() + "/count.mp4",
        "/etc/hostname",
    };
    for (const std::string& url : urls) {
        // The lists are shared by all players, and those of earlier rounds stay in the scene, so
        // each round starts from cleared records.
        errors.clear();
        prepared = 0;
        VideoPlayer* player = Player(url);
        player->Play();
        ASSERT_TRUE(StepUntil([&] { return !errors.empty(); })) << url;
        EXPECT_EQ(errors.size(), 1u) << url;
        EXPECT_FALSE(errors.front().empty()) << url;
        EXPECT_EQ(prepared, 0) << url;
        EXPECT_FALSE(player->isPrepared());
        EXPECT_FALSE(player->isPlaying());
        // Further steps give a repeated report the chance to show up.
        engine.StepFrames(3, kVideoFrame);
        EXPECT_EQ(errors.size(), 1u) << "reported once: " << url;
    }
    errors.clear();
    Player((folder() / "missing.mp4").string())->Prepare();
    ASSERT_TRUE(StepUntil([&] { return !errors.empty(); }));
    EXPECT_NE(errors.front().find("No such file"), std::string::npos) << errors.front();
    errors.clear();
    Player("/etc/hostname")->Prepare();
    ASSERT_TRUE(StepUntil([&] { return !errors.empty(); }));
    EXPECT_NE(errors.front().find("absolute paths are not allowed"), std::string::npos) << errors.front();
}

TEST_F(VideoPlayerTest, DestroyingAPlayerWhileItDecodesIsSafe) {
    VideoPlayer* player = Player(clip());
    player->Play();
    // A single step without a sleep leaves the player likely still opening or decoding when it is
    // destroyed. The next step lets the destruction take effect before the search.
    engine.Step(kVideoFrame);
    engine.Destroy(&player->gameObject());
    engine.Step(kVideoFrame);
    EXPECT_EQ(engine.FindObjectOfType<VideoPlayer>(), nullptr);
}

TEST_F(VideoPlayerTest, RelativeUrlsAreInTheStreamingAssetsFolder) {
    std::string error;
    // Resolving does not need the file: no video.mp4 is made in this folder. A refused URL gives
    // an empty path and a message in error.
    EXPECT_EQ(VideoPlayer::ResolvePath("video.mp4", error),
              (Paths::streamingAssetsPath() / "video.mp4").string());
    // An absolute path is accepted when it lies inside the assets folder, which the clip's does;
    // the one under /tmp below does not.
    EXPECT_EQ(VideoPlayer::ResolvePath("file://" + clip(), error), (folder() / "count.mp4").string());
    EXPECT_TRUE(VideoPlayer::ResolvePath("file:///tmp/a.mp4", error).empty()) << "outside the assets folder";
    EXPECT_NE(error.find("absolute paths are not allowed"), std::string::npos) << error;
    EXPECT_TRUE(VideoPlayer::ResolvePath("rtsp://host/a", error).empty());
    EXPECT_FALSE(error.empty());
}

TEST_F(VideoPlayerTest, IntroVideoIsAShortSmallClip) {
    const fs::path intro = fs::path(HM_SOURCE_DIR) / "assets" / "video.mp4";
    ASSERT_TRUE(fs::exists(intro));
    EXPECT_LT(fs::file_size(intro), 1u << 20);
    // Undoes SetUp's temporary folder, so the relative name is looked up in the default assets
    // location.
    Paths::SetStreamingAssetsPath({});
    VideoPlayer* player = Player("video.mp4");
    player->Prepare();
    ASSERT_TRUE(StepUntil([&] { return player->isPrepared(); }));
    EXPECT_GE(player->length(), 3.0);
    EXPECT_LE(player->length(), 15.0);
    EXPECT_GT(player->width(), 0);
}

}  // namespace
