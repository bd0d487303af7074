#pragma once
// Ogg Vorbis files to 16-bit PCM, through stb_vorbis.
#include <string>
#include <string_view>

#include "platform/audio/WavDecoder.h"

namespace platform {

class OggDecoder {
public:
    // False with `error` set when the bytes are not an Ogg Vorbis stream we can play.
    static bool Decode(std::string_view bytes, DecodedAudio& out, std::string& error);
};

}  // namespace platform
