/*
 * Exercises a value that reports its changes. A write passes through the optional filter, the held
 * value becomes the previous one, the result is stored, and listeners are called if it differs
 * from what was held. A recording listener shows both whether and in which order the calls came.
 * The delicate cases are exact comparison, writes from inside a listener, and writes of the
 * value's own contents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "framework/actor/Value.h"
#include "platform/core/Math.h"

using namespace Varnholt;
using platform::Vector3;

namespace {

// Records what a listener receives, in order. It is registered as an object pointer with a member
// function, so it has to be alive for the writes that notify it.
template <class T>
struct Changes {
    std::vector<T> seen;
    void OnChange(T value) { seen.push_back(value); }
};

TEST(ValueTest, StartsWithTheInitialValueAsCurrentAndPrevious) {
    Value<float> health(100.f);
    EXPECT_EQ(health.Val(), 100.f);
    EXPECT_EQ(health.PrevVal(), 100.f);
    Value<Vector3> velocity;
    EXPECT_EQ(velocity.Get(), Vector3(0));
    EXPECT_EQ(velocity.GetPreviousValue(), Vector3(0));
    Value<bool> grounded;
    EXPECT_FALSE(grounded.Val());
}

TEST(ValueTest, SetCallsListenersOnlyOnAChange) {
    Value<float> health(100.f);
    Changes<float> changes;
    health.AddChangeListener({&changes, &Changes<float>::OnChange});
    health.Set(80.f);
    EXPECT_EQ(health.PrevVal(), 100.f);
    // Writing 80 over 80 adds no entry, but the previous value moves from 100 to 80.
    health.Set(80.f);
    EXPECT_EQ(changes.seen, std::vector<float>{80.f});
    EXPECT_EQ(health.PrevVal(), 80.f) << "an unchanged write still moves the previous value";
    EXPECT_TRUE(health.Is(80.f));
}

TEST(ValueTest, ForceAndDontUpdateOverrideTheChangeTest) {
    Value<int> ammo(5);
    Changes<int> changes;
    ammo.AddChangeListener({&changes, &Changes<int>::OnChange});
    // 5 over 5 is no change, so this entry comes from the forcing alone. The silent write of 3
    // below still shifts 5 into the previous value.
    ammo.SetAndForceUpdate(5);
    EXPECT_EQ(changes.seen, std::vector<int>{5});
    ammo.SetAndDontUpdate(3);
    EXPECT_EQ(changes.seen, std::vector<int>{5});
    EXPECT_EQ(ammo.Val(), 3);
    EXPECT_EQ(ammo.PrevVal(), 5);
}

TEST(ValueTest, FilterDecidesTheStoredValueAndTheChange) {
    struct Case {
        float start;
        float written;
        float stored;
        bool notified;
    };
    // The comparison uses the filtered result: 150 over 100 is clamped to 100 and stays silent,
    // while 150 over 50 stores 100 and notifies.
    const Case cases[] = {
        {50.f, 150.f, 100.f, true},    // clamped, differs from the previous value
        {100.f, 150.f, 100.f, false},  // clamped back to what it was
        {50.f, -5.f, 0.f, true},
        {50.f, 60.f, 60.f, true},
    };
    for (const Case& c : cases) {
        Value<float> stamina(c.start);
        stamina.SetFilter([](float, float written) { return std::clamp(written, 0.f, 100.f); });
        Changes<float> changes;
        stamina.AddChangeListener({&changes, &Changes<float>::OnChange});
        stamina.Set(c.written);
        EXPECT_EQ(stamina.Val(), c.stored) << c.start << " <- " << c.written;
        EXPECT_EQ(!changes.seen.empty(), c.notified) << c.start << " <- " << c.written;
    }
}

TEST(ValueTest, FilterSeesThePreviousAndTheWrittenValue) {
    Value<float> total(10.f);
    total.SetFilter([](float previous, float written) { return previous + written; });
    // 10 + 5 = 15: the filter's first argument is the value held before the write.
    total.Set(5.f);
    EXPECT_EQ(total.Val(), 15.f);
    total.SetFilter([](float, float written) { return written * 2; });  // replaces the first
    total.Set(5.f);
    EXPECT_EQ(total.Val(), 10.f);
}

TEST(ValueTest, EqualityIsExactWithNotANumberEqualToItself) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Value<float> number(nan);
    Changes<float> numberChanges;
    number.AddChangeListener({&numberChanges, &Changes<float>::OnChange});
    // In IEEE arithmetic NaN is unequal to itself, so a plain != would notify on each repeated
    // NaN.
    number.Set(nan);
    EXPECT_TRUE(numberChanges.seen.empty());
    number.Set(1e-7f);
    number.Set(1e-7f);
    EXPECT_EQ(numberChanges.seen.size(), 1u);

    Value<Vector3> velocity;
    Changes<Vector3> velocityChanges;
    velocity.AddChangeListener({&velocityChanges, &Changes<Vector3>::OnChange});
    velocity.Set(Vector3(0, 0, 1e-6f));  // tiny, but a change
    velocity.Set(Vector3(0, 0, 1e-6f));
    // This is the second change. Its repeat is none, so NaN has to match inside a vector too.
    velocity.Set(Vector3(nan, 0, 0));
    velocity.Set(Vector3(nan, 0, 0));
    EXPECT_EQ(velocityChanges.seen.size(), 2u);
}

// Writes the value again from inside its own change listener.
struct Rewriter {
    // Must be set before the first write, since OnChange dereferences it.
    Value<int>* value;
    std::vector<int> seen;
    void OnChange(int v) {
        seen.push_back(v);
        // The test for 1 ends the recursion: the nested call delivers 2, which writes nothing.
        if (v == 1) value->Set(2);
    }
};

TEST(ValueTest, ListenersGetTheValueAsItWasStoredEvenIfAnEarlierListenerWritesAgain) {
    Value<int> value(0);
    Rewriter rewriter{&value};
    Changes<int> later;
    value.AddChangeListener({&rewriter, &Rewriter::OnChange});
    value.AddChangeListener({&later, &Changes<int>::OnChange});
    // The rewriter's Set(2) runs to its end and notifies both listeners before the outer call
    // reaches the later one with 1. The last argument a listener gets can therefore be older than
    // the stored value.
    value.Set(1);
    EXPECT_EQ(rewriter.seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(later.seen, (std::vector<int>{2, 1}))
        << "the nested write reaches it first, then the outer one";
    EXPECT_EQ(value.Val(), 2);
}

TEST(ValueTest, SetTakesItsOwnCurrentOrPreviousValue) {
    Value<int> value(1);
    value.Set(2);
    // Current is 2 and previous is 1. The write makes 2 the previous value, so the argument has to
    // be taken before that, or 2 would be stored instead of 1.
    value.Set(value.PrevVal());
    EXPECT_EQ(value.Val(), 1);
    EXPECT_EQ(value.PrevVal(), 2);
    value.Set(value.Val());
    EXPECT_EQ(value.Val(), 1);
    EXPECT_EQ(value.PrevVal(), 1);
    value.SetFilter([](int previous, int written) { return previous + written; });
    // 1 + 1 = 2: the held 1 serves as both filter arguments.
    value.Set(value.Val());
    EXPECT_EQ(value.Val(), 2);
    EXPECT_EQ(value.PrevVal(), 1);
}

}  // namespace
