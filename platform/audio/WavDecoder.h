#pragma once
// RIFF/WAVE files to 16-bit PCM: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, mono or stereo.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DecodedAudio {
    std::vector<int16_t> samples;  // interleaved
    int channels = 0;
    int frequency = 0;
};

class WavDecoder {
public:
    // False with `error` set when the bytes are not a WAVE file we can play.
    static bool Decode(std::string_view bytes, DecodedAudio& out, std::string& error);
};

}  // namespace platform
