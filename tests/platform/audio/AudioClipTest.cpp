/*
 * Checks the path from sound file to playable clip at three levels: the WAV decoder on bytes held
 * in memory, the clip loader on files written to a temporary folder, and the sounds stored in the
 * source tree. Small builders assemble the WAV bytes, so a test can state exact samples or break
 * one property at a time. The tests that write files point the global streaming assets path at
 * their folder and reset it before they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/Paths.h"
#include "platform/data/AssetRef.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A RIFF/WAVE file: `format` tag, channels, rate, bits per sample and the raw data bytes.
std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data) {
    // These copy the host's byte order, which matches RIFF's little-endian fields on a
    // little-endian machine.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
    std::string fmt = u16(format) + u16(channels) + u32(rate) + u32(rate * block) + u16(block) + u16(bits);
    // The LIST chunk is one the decoder has to step over. Its length of 3 is odd, so a zero byte
    // that the length does not count pads it to an even boundary.
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "LIST" + u32(3) + "abc" + '\0' +
                       "data" + u32(static_cast<uint32_t>(data.size())) + data;
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

std::string Floats(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) out.append(reinterpret_cast<const char*>(&v), sizeof v);
    return out;
}

struct DecodeCase {
    const char* name;
    std::string file;
    int channels;
    std::vector<int16_t> samples;
};

TEST(WavDecoder, ReadsEveryCommonSampleFormat) {
    // Expected values are 16-bit. 8-bit samples are centred on 0x80, so 0xFF becomes (255 - 128) *
    // 256 = 32512. 24-bit ones keep their upper two bytes: 0xBFFFFF becomes 0xBFFF, which is
    // -16385. Floats are scaled by 32767 and clamped, so 2.0 ends at 32767. In the last row five
    // bytes hold one 4-byte stereo frame, and the byte left over is dropped.
    const std::vector<DecodeCase> cases = {
        {"16-bit mono", Wav(1, 1, 22050, 16, Bytes({0x00, 0x40, 0x00, 0xC0})), 1, {16384, -16384}},
        {"8-bit unsigned", Wav(1, 1, 8000, 8, Bytes({0x80, 0xFF, 0x00})), 1, {0, 32512, -32768}},
        {"24-bit stereo",
         Wav(1, 2, 44100, 24, Bytes({0x00, 0x00, 0x40, 0xFF, 0xFF, 0xBF})),
         2,
         {16384, -16385}},
        {"32-bit float", Wav(3, 1, 48000, 32, Floats({0.5f, -1.f, 2.f})), 1, {16384, -32767, 32767}},
        {"odd data size keeps whole frames", Wav(1, 2, 22050, 16, Bytes({1, 0, 2, 0, 3})), 2, {1, 2}},
    };
    for (const DecodeCase& c : cases) {
        DecodedAudio decoded;
        std::string error;
        ASSERT_TRUE(WavDecoder::Decode(c.file, decoded, error)) << c.name << ": " << error;
        EXPECT_EQ(decoded.channels, c.channels) << c.name;
        EXPECT_EQ(decoded.samples, c.samples) << c.name;
    }
}

TEST(WavDecoder, RefusesWhatItCannotPlayWithAReason) {
    // The explicit length 16 keeps the zero bytes inside the literal, which would otherwise end
    // it. Cutting at 36 keeps the 12-byte RIFF header and the 24-byte fmt chunk, so the data chunk
    // is absent.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "RIFF"},
        {std::string("RIFF\x10\0\0\0WAVEjunk", 16), "format"},
        {Wav(1, 1, 22050, 16, "").substr(0, 36), "data"},
        {Wav(2, 1, 22050, 4, "ab"), "unsupported"},
        {Wav(1, 6, 22050, 16, std::string(12, '\0')), "channels"},
        {Wav(1, 1, 22050, 16, ""), "no samples"},
        {Wav(1, 1, 5, 16, "ab"), "rate"},
    };
    for (const auto& [file, reason] : cases) {
        DecodedAudio decoded;
        std::string error;
        EXPECT_FALSE(WavDecoder::Decode(file, decoded, error)) << reason;
        EXPECT_NE(error.find(reason), std::string::npos) << "'" << error << "' should mention " << reason;
    }
}

TEST(AudioClipAsset, LoadsOncePerFileAndReportsFailures) {
    const fs::path folder = fs::temp_directory_path() / ("hm-clip-" + std::to_string(getpid()));
    fs::create_directories(folder / "sounds");
    // 22050 samples of two bytes at 22050 Hz last exactly one second. The temporary stream closes
    // at the end of the statement, so the file is complete before it is loaded.
    std::ofstream(folder / "sounds" / "beep.wav", std::ios::binary)
        << Wav(1, 1, 22050, 16, std::string(22050 * 2, '\x10'));
    Paths::SetStreamingAssetsPath(folder / "sounds");

    Asset<AudioClip> first("beep.wav");
    Asset<AudioClip> second("beep.wav");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get()) << "one clip per file";
    EXPECT_EQ(first->name(), "beep");
    EXPECT_EQ(first->samples(), 22050);
    EXPECT_FLOAT_EQ(first->length(), 1.f);

    // The climbing and the absolute path both lead to the real beep.wav, so they must be refused
    // for their form and not because a file is missing.
    const std::pair<std::string, const char*> failures[] = {
        {"missing.wav", "cannot read"},
        {"music.mp3", "WAV and OGG"},
        {"../sounds/beep.wav", "climbs out"},
        {(folder / "sounds" / "beep.wav").string(), "absolute"},
        {"file:beep.wav", "URI"},
    };
    for (const auto& [path, reason] : failures) {
        std::string error;
        EXPECT_EQ(AudioClip::LoadAsset(path, error), nullptr) << path;
        EXPECT_NE(error.find(reason), std::string::npos) << path << ": " << error;
    }
    Paths::SetStreamingAssetsPath({});
    // Drops the cached clip, so that a later lookup of beep.wav does not find one whose file is
    // gone.
    AssetDatabase::Clear();
    fs::remove_all(folder);
}

TEST(AudioClipAsset, ReadsOggVorbisAndRefusesABrokenOne) {
    const fs::path folder = fs::temp_directory_path() / ("hm-ogg-" + std::to_string(getpid()));
    fs::create_directories(folder);
    Paths::SetStreamingAssetsPath(folder);
    const fs::path file = folder / "tone.ogg";
    const std::string encode =
        "ffmpeg -loglevel error -y -f lavfi -i sine=frequency=440:sample_rate=22050:duration=0.5 "
        "-ac 1 -c:a libvorbis " +
        file.string();
    ASSERT_EQ(std::system(encode.c_str()), 0) << "ffmpeg is in the package list";

    std::string error;
    const auto clip = AudioClip::LoadAsset("tone.ogg", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.5f, 0.02f);

    // Starts with the marker of an Ogg page, followed by bytes that form no valid stream, so the
    // refusal has to come from the Vorbis side.
    std::ofstream(folder / "broken.ogg", std::ios::binary) << "OggS" << std::string(200, '\x7f');
    EXPECT_EQ(AudioClip::LoadAsset("broken.ogg", error), nullptr);
    EXPECT_NE(error.find("Vorbis"), std::string::npos) << error;
    Paths::SetStreamingAssetsPath({});
    fs::remove_all(folder);
}

// The generated sounds that ship with the game: each one loads, is mono at 22.05 kHz, is heard,
// and all of them stay small.
TEST(GameSounds, EveryShippedClipLoadsAndIsHeard) {
    const fs::path folder = fs::path(HM_SOURCE_DIR) / "assets" / "audio";
    uintmax_t total = 0;
    int clips = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".wav") continue;
        ++clips;
        total += entry.file_size();
        std::string error;
        // Clips are named relative to the assets folder with forward slashes, such as
        // audio/ui/cash.wav.
        const auto clip = AudioClip::LoadAsset(
            entry.path().lexically_relative(fs::path(HM_SOURCE_DIR) / "assets").generic_string(), error);
        ASSERT_NE(clip, nullptr) << entry.path() << ": " << error;
        EXPECT_EQ(clip->channels(), 1) << entry.path();
        EXPECT_EQ(clip->frequency(), 22050) << entry.path();
        EXPECT_GT(clip->length(), 0.03f) << entry.path();
        EXPECT_LT(clip->length(), 15.f) << entry.path();
        int peak = 0;
        for (int16_t s : clip->data()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 8000) << entry.path() << " is nearly silent";
    }
    // Without a lower bound on the count, an empty folder would pass the loop unchecked.
    EXPECT_GE(clips, 40);
    EXPECT_LT(total, 8u << 20);
    for (const char* name : {"ui/button_click", "ui/cash", "ui/xp", "ui/notification", "ui/alert", "ui/tick",
                             "ui/level_up", "ui/mission_complete", "ui/level_failed", "ui/door_wood",
                             "ui/door_metal", "ui/pick_item", "ui/item_drop", "music/gameplay",
                             "world/explosion", "world/fire_loop", "world/glass_break", "player/heartbeat"})
        EXPECT_TRUE(fs::exists(folder / (std::string(name) + ".wav"))) << name;
}

}  // namespace
