#include <gtest/gtest.h>

#include <algorithm>

#include "framework/actor/Vector3Utils.h"
#include "platform/core/Random.h"

namespace {

using platform::Vector3;

// Recoil draws its kicks through the jitter: a negative kick must spread as a positive one does.
TEST(Vector3UtilsTest, JitterSpreadsEachComponentAlikeWhateverItsSign) {
    struct Case {
        float component, jitter, low, high;
    };
    const Case cases[] = {
        {10, 1, -10, 10},  {-10, 1, -10, 10},    // may reverse, never grow
        {10, 0.5f, 0, 10}, {-10, 0.5f, -10, 0},  // may cancel
        {-4, 0, -4, -4},   {0, 1, 0, 0},         // no jitter, nothing to jitter
    };
    platform::Random::Shared().Seed(11);
    for (const Case& c : cases) {
        float low = 1e9f, high = -1e9f;
        for (int i = 0; i < 2000; ++i) {
            const Vector3 v =
                Varnholt::Vector3Utils::JitterVector(Vector3(c.component, 0, 0), c.jitter, 0, 0);
            low = std::min(low, v.x);
            high = std::max(high, v.x);
            EXPECT_EQ(v.y, 0.f);
        }
        EXPECT_GE(low, c.low - 1e-4f) << c.component << " jitter " << c.jitter;
        EXPECT_LE(high, c.high + 1e-4f) << c.component << " jitter " << c.jitter;
        EXPECT_NEAR(low, c.low, 0.1f) << c.component << " jitter " << c.jitter << ": reaches the ends";
        EXPECT_NEAR(high, c.high, 0.1f) << c.component << " jitter " << c.jitter;
    }
}

}  // namespace
