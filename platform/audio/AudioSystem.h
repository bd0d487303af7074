#pragma once
// The sound device as an engine service: opens OpenAL Soft, hands out voices (device sources) to
// AudioSources and keeps them in step with their objects, the listener and the volume settings at
// the end of every frame. With no sound card it falls back to a null device: OpenAL's loopback
// device, mixed in step with the engine's real frame time and thrown away (tests read it back).
//
// Create one per run and add it to the engine; `current()` is the one alive:
//   AudioSystem audio;            // before the Engine member, so it outlives the components
//   Engine engine;
//   engine.AddSystem(audio);
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace platform {

class AudioClip;
class AudioSource;

class AudioSystem final : public EngineSystem {
public:
    enum class Device {
        Automatic,  // the default output, else the null device
        Null,       // the null device always (tests, headless runs)
    };
    struct Options {
        Device device = Device::Automatic;
        int voices = 64;            // sounds that can play at once
        int nullFrequency = 44100;  // mixing rate of the null device
    };

    AudioSystem();
    explicit AudioSystem(const Options& options);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* current();

    bool isNullDevice() const { return loopback_; }
    const std::string& deviceName() const { return deviceName_; }
    bool ready() const { return context_ != nullptr; }

    void EndFrame() override;

    // The null device: mixes `seconds` more (EndFrame does this with the frame's real time).
    void RenderNull(double seconds);
    // Peaks of the null device's left and right channels since the last call, 0..1.
    Vector2 TakeRenderedPeak();
    int busyVoices() const;

    // Used by AudioSource, AudioListener and AudioClip.
    // `main`: the owner's Play() (looping as the owner says), else a one-shot that a newer sound may
    // take over when every voice is busy. Returns the voice, or -1.
    int PlayVoice(AudioSource* owner, const std::shared_ptr<AudioClip>& clip, bool main, float volumeScale,
                  const Vector3& fixedPosition = {});
    void StopVoice(int voice);
    void StopVoices(const AudioSource& owner);
    void PauseVoices(const AudioSource& owner, bool paused);
    bool IsSounding(const AudioSource& owner) const;
    float VoiceTime(int voice) const;
    void ApplyListenerPause();
    void ForgetClip(uint64_t clipId);

private:
    struct Voice {
        unsigned source = 0;
        AudioSource* owner = nullptr;     // nullptr for a clip played at a point
        std::shared_ptr<AudioClip> clip;  // kept alive while it plays
        bool busy = false;
        bool main = false;  // the owner's Play(), not a one-shot
        float volumeScale = 1;
        Vector3 position{0};      // for a clip played at a point
        uint64_t startOrder = 0;  // to take the oldest one-shot when all voices are busy
    };
    struct Listener {
        Vector3 position{0};
        Quaternion rotation{1, 0, 0, 0};
    };

    bool OpenDevice(const Options& options);
    bool OpenNullDevice(const Options& options);
    int FreeVoice();
    unsigned BufferFor(const AudioClip& clip);
    void Release(Voice& voice);
    void Apply(Voice& voice, const Listener& listener) const;
    bool Held(const Voice& voice) const;
    Listener CurrentListener() const;

    AudioSystem* previous_ = nullptr;  // current again when this one goes
    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    bool loopback_ = false;
    bool hasSourceRadius_ = false;
    std::string deviceName_;
    int nullFrequency_ = 44100;
    double pendingNullFrames_ = 0;
    std::vector<int16_t> mixBuffer_;
    Vector2 renderedPeak_{0};
    std::vector<Voice> voices_;
    uint64_t startCounter_ = 0;
    std::unordered_map<uint64_t, unsigned> buffers_;  // clip id -> device buffer
};

}  // namespace platform
