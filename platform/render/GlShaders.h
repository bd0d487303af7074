#pragma once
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
    // `source` with `#define name` after its #version line (CUTOUT: the alpha-tested variant;
    // opaque programs leave out the discard so the rasteriser can test depth early).
    static std::string WithDefine(const char* source, const char* name);
    static Source Lit();
    static Source Unlit();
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
