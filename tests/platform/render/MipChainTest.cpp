// The smaller texture levels made on the CPU in place of the driver's mipmap generation.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/MipChain.h"

namespace {

using platform::MipChain;

std::vector<uint8_t> Grey(std::initializer_list<int> values) {
    std::vector<uint8_t> pixels;
    for (const int v : values) pixels.insert(pixels.end(), {uint8_t(v), uint8_t(v), uint8_t(v), 255});
    return pixels;
}

TEST(MipChainTest, EachTexelIsTheRoundedMeanOfTheFourAboveIt) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<uint8_t> source, expected;
    };
    const Case cases[] = {
        {"2x2 to one", 2, 2, Grey({0, 255, 255, 255}), Grey({191})},
        {"rounds to nearest", 2, 2, Grey({1, 2, 2, 2}), Grey({2})},
        {"4x2 to 2x1", 4, 2, Grey({0, 0, 100, 100, 0, 0, 200, 200}), Grey({0, 150})},
        // An odd side rounds down; the last column is folded into the one before it, not lost.
        {"3x1 to 1x1", 3, 1, Grey({10, 20, 90}), Grey({15})},
        {"1x2 to 1x1", 1, 2, Grey({40, 80}), Grey({60})},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out(static_cast<size_t>(MipChain::Half(c.width) * MipChain::Half(c.height)) * 4, 7);
        MipChain::Halve(c.source.data(), c.width, c.height, out.data());
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

TEST(MipChainTest, AlphaIsAveragedLikeTheColours) {
    const std::vector<uint8_t> source = {255, 0, 0, 255, 255, 0, 0, 0, 255, 0, 0, 255, 255, 0, 0, 0};
    std::vector<uint8_t> out(4);
    MipChain::Halve(source.data(), 2, 2, out.data());
    EXPECT_EQ(out, (std::vector<uint8_t>{255, 0, 0, 128}));
}

}  // namespace
