/*
 * Hands the whole compressed file to stb_vorbis in one call and copies the resulting PCM into the
 * caller's DecodedAudio. The output is written only after each check has passed, so a failed
 * decode leaves it as it was.
 */
#include "platform/audio/OggDecoder.h"

#include <cstdlib>
#include <limits>

#include <stb/stb_vorbis.h>

namespace platform {

bool OggDecoder::Decode(std::string_view bytes, DecodedAudio& out, std::string& error) {
    if (bytes.size() < 4 || bytes.substr(0, 4) != "OggS") {
        error = "not an Ogg stream";
        return false;
    }
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "file too large";
        return false;
    }
    int channels = 0;
    int frequency = 0;
    short* samples = nullptr;
    // The result counts frames, not values: 1000 stereo frames are 2000 shorts. stb_vorbis
    // allocates the buffer with malloc, so each exit below has to free it.
    const int frames =
        stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &channels, &frequency, &samples);
    if (frames <= 0 || !samples) {
        std::free(samples);
        error = "not a Vorbis stream that can be decoded";
        return false;
    }
    if (channels < 1 || channels > 2) {
        std::free(samples);
        error = "only mono and stereo clips can be played, not " + std::to_string(channels) + " channels";
        return false;
    }
    out.samples.assign(samples, samples + static_cast<size_t>(frames) * channels);
    out.channels = channels;
    out.frequency = frequency;
    std::free(samples);
    return true;
}

}  // namespace platform
