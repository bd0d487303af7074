#pragma once
#include "platform/data/FieldVisitor.h"

namespace Varnholt::Surfaces {

// What met the surface; each kind has its own sound and particles per surface (Hit has none).
enum class SurfaceEffects { SoftFootstep, HardFootstep, FallImpact, BulletHit, Slash, Stab, Hit, Blood, Nothing };

inline constexpr int kSurfaceEffectCount = static_cast<int>(SurfaceEffects::Nothing) + 1;

}  // namespace Varnholt::Surfaces

HM_ENUM_NAMES(Varnholt::Surfaces::SurfaceEffects, "SoftFootstep", "HardFootstep", "FallImpact", "BulletHit",
              "Slash", "Stab", "Hit", "Blood", "Nothing");
