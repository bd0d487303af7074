#pragma once
#include <cstdint>

namespace platform {

// The player's choice of picture quality against frame rate, kept as a preference. Each level
// sets the sun's shadows, the 3D scene's render scale (below 1 at low quality on phones only),
// whether post effects run, how many lights shade an object and the texture filter; the UI is
// always drawn at full resolution.
class RenderQuality {
public:
    enum class Level { Low, Medium, High };
    static constexpr const char* kLevelKey = "renderQuality";
    static constexpr const char* kScaleKey = "renderScalePercent";  // 0 or absent: automatic

    struct Settings {
        float shadowDistance;  // metres the sun's shadows reach
        int shadowTaps;        // depth comparisons a pixel: 1 hard, 4 softer
        float renderScale;     // of the 3D scene against the window, 0.5 .. 1
        bool postEffects;      // blur
        int lightLimit;        // point and spot lights per object
        bool trilinear;        // blend mipmap levels; bilinear within the nearest level otherwise
    };

    static Level level();
    static void SetLevel(Level level);
    // Render scale in percent (50..100), or 0 for the automatic choice.
    static void SetScalePercent(int percent);
    // What the renderer applies: the level's settings with the render scale resolved for a window
    // of `height` pixels at `dpi`.
    static Settings Resolve(int height, float dpi);
    static Settings For(Level level);
    // Bumped by every change, so that the renderer re-applies only then.
    static uint32_t version();

    // On a high-density phone screen the 3D scene is drawn at about 1080 lines at most; elsewhere 1.
    static float AutomaticScale(int height, float dpi);
};

}  // namespace platform
