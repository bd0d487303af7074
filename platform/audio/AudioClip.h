#pragma once
// A sound as 16-bit PCM in memory: the data asset that sources play. Loaded once per file through
// AssetDatabase (`Asset<AudioClip>`), then uploaded to the sound device on first play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    static constexpr const char* kAssetType = "AudioClip";
    // `path` below the assets folder (or absolute); WAV files. nullptr with `error` set on failure.
    static std::shared_ptr<AudioClip> LoadAsset(const std::string& path, std::string& error);
    // Interleaved samples, `channels` 1 or 2.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int channels, int frequency);

    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    int64_t samples() const { return static_cast<int64_t>(data_.size()) / channels_; }
    // Seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    const std::vector<int16_t>& data() const { return data_; }
    // Process-unique, so that a device's upload of this clip can be found and dropped.
    uint64_t id() const { return id_; }

private:
    std::string name_;
    std::vector<int16_t> data_;
    int channels_;
    int frequency_;
    uint64_t id_;
};

}  // namespace platform
