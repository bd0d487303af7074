#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/JsonCompare.h"

using platform::Json;
using platform::JsonCompare;

namespace {

TEST(JsonCompareTest, NumbersMatchWithinTheirPrecisionAndEverythingElseExactly) {
    struct Case {
        const char* expected;
        const char* actual;
        bool close;
    };
    const Case cases[] = {
        {"0.1", "0.100000001", true},                  // a float field read back
        {"10000", "10000.0", true},                    // an integer typed for a float
        {"1e6", "1000050", true},                      // relative to the size
        {"0.5", "0.6", false},
        {"\"10\"", "10", false},                       // text is not a number
        {"[1, 2]", "[1, 2, 3]", false},
        {R"({"a": 1, "b": [true]})", R"({"b": [true], "a": 1.00001})", true},  // any member order
        {R"({"a": 1})", R"({"b": 1})", false},
        {"null", "false", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonCompare::Close(Json::parse(c.expected), Json::parse(c.actual)), c.close)
            << c.expected << " against " << c.actual;
}

}  // namespace
