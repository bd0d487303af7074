/*
 * Turns a WAV or OGG asset into 16-bit samples and guards what a clip may contain. LoadAsset
 * resolves the path, picks a decoder by extension and hands the result to FromSamples, which
 * checks the format and builds the clip. Each clip takes a fresh id, under which the audio system
 * keeps its uploaded buffer; the destructor uses that id to have the buffer dropped.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/OggDecoder.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

namespace platform {
namespace {

uint64_t NextClipId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

std::string Extension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& path, std::string& error) {
    const std::optional<std::filesystem::path> inside = Paths::AssetFile(path, &error);
    if (!inside) return nullptr;
    const std::filesystem::path& file = *inside;
    const std::string extension = Extension(file);
    if (extension != ".wav" && extension != ".ogg") {
        error = "only WAV and OGG clips can be read";
        return nullptr;
    }
    const std::optional<std::string> bytes = Files::ReadAllText(file);
    if (!bytes) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    DecodedAudio decoded;
    const bool decodedOk = extension == ".ogg" ? OggDecoder::Decode(*bytes, decoded, error)
                                               : WavDecoder::Decode(*bytes, decoded, error);
    if (!decodedOk) return nullptr;
    return FromSamples(file.stem().string(), std::move(decoded.samples), decoded.channels, decoded.frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int channels, int frequency) {
    // At least one full frame is required, so a stereo clip with a single sample is refused.
    if (channels < 1 || channels > 2 || frequency <= 0 || samples.size() < static_cast<size_t>(channels))
        return nullptr;
    // Drops an incomplete last frame: 7 stereo samples become 6, which is 3 frames.
    samples.resize(samples.size() - samples.size() % channels);
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : name_(std::move(name)),
      data_(std::move(samples)),
      channels_(std::max(channels, 1)),
      frequency_(std::max(frequency, 1)),
      id_(NextClipId()) {}

AudioClip::~AudioClip() {
    // A clip may outlive the audio system, in which case there is no buffer to drop.
    if (AudioSystem* system = AudioSystem::current()) system->ForgetClip(id_);
}

}  // namespace platform
