#pragma once
#include <cstdint>
#include <string>

namespace platform {

// The renderer's GLSL ES 3.00 sources. Mesh programs read position (0), normal (1), uv (2) and per
// instance a model matrix (3..6), light indices (7), a tint (8) and an atlas rectangle (9);
// vertex-coloured programs read position (0), colour (1), uv (2). Colour programs end with the
// scene's saturation (uSaturation).
class GlShaders {
public:
    struct Source {
        const char* name;
        const char* vertex;
        const char* fragment;
    };
    // Mesh program features, fixed when it is built: a software rasteriser runs both sides of
    // every branch, so what a draw does not need is left out of its program, not skipped.
    static constexpr uint32_t kUnlit = 1u << 0;
    static constexpr uint32_t kSkinned = 1u << 1;
    // Alpha-tested; opaque programs leave out the discard so that depth is tested early.
    static constexpr uint32_t kCutout = 1u << 2;
    // Without it the material's colour stands alone, as it would on a white texture.
    static constexpr uint32_t kTextured = 1u << 3;
    static constexpr uint32_t kSpecular = 1u << 4;     // smoothness above 0
    static constexpr uint32_t kPointLights = 1u << 5;  // the object is reached by point or spot lights
    static constexpr uint32_t kShadow1 = 1u << 6;      // receives the sun's shadow, one filtered tap
    static constexpr uint32_t kShadow4 = 1u << 7;      // ... a softer 2x2
    static constexpr uint32_t kFogLinear = 1u << 8;
    static constexpr uint32_t kFogExp = 1u << 9;
    static constexpr uint32_t kFullColour = 1u << 10;  // saturation 1: no grey mix
    static constexpr uint32_t kMeshVariants = 1u << 11;
    // What an object needs rather than its material: a batch's program has what any of its
    // objects needs (taps past the map's reach read as lit, a light index of -1 adds nothing).
    static constexpr uint32_t kObjectFeatures = kPointLights | kShadow1 | kShadow4;
    // `features` without the bits its kind of program ignores, so that equal programs share a key.
    static uint32_t Normalised(uint32_t features);
    static std::string MeshVertex(uint32_t features);
    static std::string MeshFragment(uint32_t features);
    static std::string MeshName(uint32_t features);  // for the log: "Standard (textured, fog)"
    // The mesh vertex program that also reads joint indices (10) and weights (11) and blends up to
    // kMaxJoints joint matrices; 48 keeps within the 256 uniform vectors every GLES 3 device has.
    static constexpr int kMaxJoints = 48;
    static std::string SkinnedVertex();
    static Source Magenta();  // the fallback when a program does not build
    static Source Depth();    // shadow casters and stencil masks
    static Source Outline();
    static Source Sky();
    static Source VertexColour();  // lines and particles
    static Source Blit();          // copies, with saturation
    static Source Blur();
};

}  // namespace platform
