#include "platform/render/RenderQuality.h"

#include <algorithm>

#include "platform/core/BuildTarget.h"
#include "platform/core/Preferences.h"

namespace platform {

namespace {

uint32_t g_version = 1;

RenderQuality::Level DefaultLevel() {
    return BuildTarget::kPhone ? RenderQuality::Level::Medium : RenderQuality::Level::High;
}

}  // namespace

RenderQuality::Level RenderQuality::level() {
    const int stored = Preferences::GetInt(kLevelKey, static_cast<int>(DefaultLevel()));
    // A value outside the levels (a hand-edited file) falls back to the default.
    if (stored < static_cast<int>(Level::Low) || stored > static_cast<int>(Level::High)) return DefaultLevel();
    return static_cast<Level>(stored);
}

void RenderQuality::SetLevel(Level level) {
    Preferences::SetInt(kLevelKey, static_cast<int>(level));
    ++g_version;
}

void RenderQuality::SetScalePercent(int percent) {
    Preferences::SetInt(kScaleKey, percent <= 0 ? 0 : std::clamp(percent, 50, 100));
    ++g_version;
}

uint32_t RenderQuality::version() {
    return g_version;
}

RenderQuality::Settings RenderQuality::For(Level level) {
    // A scaled scene costs a full-screen pass to bring it up to the window: on a desktop at 720p
    // that pass costs what the smaller scene saves, so only phones draw low quality smaller.
    constexpr float kLowScale = BuildTarget::kPhone ? 0.75f : 1.f;
    switch (level) {
        case Level::Low:
            return {20, 1, kLowScale, false, 1, false};
        case Level::Medium:
            return {30, 1, 1, true, 2, false};
        case Level::High:
            break;
    }
    return {40, 4, 1, true, 4, true};
}

RenderQuality::Settings RenderQuality::Resolve(int height, float dpi) {
    Settings settings = For(level());
    const int percent = Preferences::GetInt(kScaleKey, 0);
    if (percent > 0)
        settings.renderScale = std::clamp(percent, 50, 100) / 100.f;
    else
        settings.renderScale = std::min(settings.renderScale, AutomaticScale(height, dpi));
    return settings;
}

float RenderQuality::AutomaticScale(int height, float dpi) {
    constexpr float kPhoneDpi = 300;
    if (BuildTarget::kPhone && dpi >= kPhoneDpi && height > 1080)
        return std::max(0.5f, 1080.f / static_cast<float>(height));
    return 1;
}

}  // namespace platform
