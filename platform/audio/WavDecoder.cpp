/*
 * Walks the chunks of a RIFF file, remembers the format and the sample bytes, and converts the
 * samples to 16 bits once both are known. The conversion trusts the bit depth and channel count,
 * so ReadFormat has to reject whatever ToInt16 cannot read. The output is touched only after the
 * last check, so a failure leaves it unchanged.
 */
#include "platform/audio/WavDecoder.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t ReadU32(std::string_view bytes, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    // The top byte is widened to unsigned first; shifted as an int, a value of 128 or more would
    // run into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t ReadU16(std::string_view bytes, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

// Reads one little-endian sample and keeps its 16 most significant bits; the lower bytes of 24-bit
// and 32-bit integers are dropped without rounding.
int16_t ToInt16(const unsigned char* p, const Format& format) {
    switch (format.bits) {
        case 8:
            // 8-bit WAVE samples are unsigned around 128: 128 becomes 0, 255 becomes 32512 and 0
            // becomes -32768.
            return static_cast<int16_t>((static_cast<int>(p[0]) - 128) << 8);
        case 16:
            return static_cast<int16_t>(p[0] | (p[1] << 8));
        case 24:
            return static_cast<int16_t>(p[1] | (p[2] << 8));
        default: {
            if (format.tag == kFormatFloat) {
                float value;
                std::memcpy(&value, p, sizeof value);
                // A NaN would pass through clamp unchanged and has no integer value to round to,
                // so it turns into silence.
                if (!std::isfinite(value)) value = 0;
                return static_cast<int16_t>(std::lround(std::clamp(value, -1.f, 1.f) * 32767.f));
            }
            return static_cast<int16_t>(p[2] | (p[3] << 8));
        }
    }
}

bool ReadFormat(std::string_view chunk, Format& format, std::string& error) {
    if (chunk.size() < 16) {
        error = "format chunk too short";
        return false;
    }
    format.tag = ReadU16(chunk, 0);
    format.channels = ReadU16(chunk, 2);
    // A rate too large for an int turns negative here and fails the range check below.
    format.frequency = static_cast<int>(ReadU32(chunk, 4));
    format.bits = ReadU16(chunk, 14);
    // The extensible layout keeps the real tag in the first two bytes of its sub-format field, at
    // offset 24.
    if (format.tag == kFormatExtensible && chunk.size() >= 26) format.tag = ReadU16(chunk, 24);
    const bool pcm = format.tag == kFormatPcm &&
                     (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    const bool floats = format.tag == kFormatFloat && format.bits == 32;
    if (!pcm && !floats) {
        error = fmt::format("unsupported sample format (tag {}, {} bits)", format.tag, format.bits);
        return false;
    }
    if (format.channels < 1 || format.channels > 2) {
        error = fmt::format("{} channels (mono or stereo only)", format.channels);
        return false;
    }
    if (format.frequency < 1000 || format.frequency > 192000) {
        error = fmt::format("sample rate {} Hz is out of range", format.frequency);
        return false;
    }
    return true;
}

}  // namespace

bool WavDecoder::Decode(std::string_view bytes, DecodedAudio& out, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    std::string_view data;
    bool haveData = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const size_t size = ReadU32(bytes, at + 4);
        const size_t body = at + 8;
        const size_t available = std::min(size, bytes.size() - body);
        if (id == "fmt ") {
            if (!ReadFormat(bytes.substr(body, available), format, error)) return false;
            haveFormat = true;
        } else if (id == "data") {
            data = bytes.substr(body, available);  // a short data chunk keeps what is there
            haveData = true;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) {
        error = "no format chunk";
        return false;
    }
    if (!haveData) {
        error = "no data chunk";
        return false;
    }
    // An accepted format has at least 8 bits and one channel, so this is not zero. 16-bit stereo
    // takes 4 bytes a frame: 10 bytes of data give 2 frames and the last 2 bytes are ignored.
    const size_t frameBytes = static_cast<size_t>(format.bits / 8) * format.channels;
    const size_t frames = data.size() / frameBytes;
    if (frames == 0) {
        error = "no samples";
        return false;
    }
    out.channels = format.channels;
    out.frequency = format.frequency;
    out.samples.resize(frames * format.channels);
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = ToInt16(p + i * (format.bits / 8), format);
    return true;
}

}  // namespace platform
