/*
 * Hashes the lattice corners around a point to gradients, measures each against the offset from
 * its corner and blends the results with a smooth weight. Both overloads take that path and then
 * shift the raw noise into [0, 1]. No state is kept between calls. Lattice cells wrap at 256, so
 * the pattern repeats with that period along each axis.
 */
#include "platform/core/PerlinNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

constexpr std::array<uint8_t, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// Both masks are needed: callers pass cell + 1, which can be 256 and must wrap to 0, and the inner
// lookup plus y can exceed 255 as well.
int Hash(int x, int y) {
    return kPermutation[(kPermutation[x & 255] + y) & 255];
}

// Runs from 0 to 1 with 0.5 at the middle and about 0.104 at t = 0.25. Its first and second
// derivatives are zero at both ends, so neighbouring cells join without a visible crease.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float t, float a, float b) {
    return a + t * (b - a);
}

// The eight gradients (±1, ±1), (±1, 0), (0, ±1); with them the raw noise stays within [-1, 1].
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

// Slopes of four sizes in both directions keep the 1D noise from repeating one shape.
float Gradient(int hash, float x) {
    // Bits 1 and 2 pick 0.25, 0.5, 0.75 or 1 and bit 0 picks the sign. Hash 5 gives (5 >> 1) & 3 =
    // 2, so the slope is 0.75, and being odd it returns -0.75 * x.
    const float slope = static_cast<float>(1 + ((hash >> 1) & 3)) * 0.25f;
    return (hash & 1) != 0 ? -slope * x : slope * x;
}

// Wraps the lattice cell into the table; 64 bits so that large coordinates do not overflow.
int Cell(float floored) {
    // The mask also handles negative cells: -1 becomes 255, so the pattern runs on across zero
    // instead of mirroring.
    return static_cast<int>(static_cast<int64_t>(floored) & 255);
}

}  // namespace

float PerlinNoise::Sample(float x, float y) {
    const float floorX = std::floor(x);
    const float floorY = std::floor(y);
    const int cellX = Cell(floorX);
    const int cellY = Cell(floorY);
    const float localX = x - floorX;
    const float localY = y - floorY;
    const float u = Fade(localX);
    const float v = Fade(localY);

    // Each corner sees the point from its own position, hence the offsets less 1 for the right and
    // upper corners. On a lattice point the one corner with any weight has offset zero, which
    // gives raw noise 0 and a result of 0.5.
    const float bottom = Lerp(u, Gradient(Hash(cellX, cellY), localX, localY),
                              Gradient(Hash(cellX + 1, cellY), localX - 1.0f, localY));
    const float top = Lerp(u, Gradient(Hash(cellX, cellY + 1), localX, localY - 1.0f),
                           Gradient(Hash(cellX + 1, cellY + 1), localX - 1.0f, localY - 1.0f));
    const float noise = Lerp(v, bottom, top);
    return std::clamp(noise * 0.5f + 0.5f, 0.0f, 1.0f);
}

float PerlinNoise::Sample(float x) {
    const float floorX = std::floor(x);
    const int cellX = Cell(floorX);
    const float localX = x - floorX;
    // With slopes up to 1 the raw 1D noise stays within [-0.5, 0.5].
    const float noise = Lerp(Fade(localX), Gradient(kPermutation[cellX], localX),
                             Gradient(kPermutation[(cellX + 1) & 255], localX - 1.0f));
    // The extreme case is the middle of a cell with slopes 1 and -1: both corners give 0.5, and
    // the result is 1. The range is already one unit wide, so unlike in 2D nothing is halved.
    return std::clamp(noise + 0.5f, 0.0f, 1.0f);
}

}  // namespace platform
