/*
 * Checks the easing curves on their own, then tweens driven by a real engine. A tween is made
 * through a static factory and configured by chained setters; it then moves only when the engine
 * steps a frame, which also runs its completion callback. Callbacks append to a shared journal, so
 * its contents show which ones ran, how often and in what order. Frame lengths are exact binary
 * fractions, which lets many checks use exact equality and name the very frame in which a delay or
 * cycle ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/core/TweenManager.h"

using namespace platform;

namespace {

// ---------------------------------------------------------------------------------------- easing

TEST(TweenEasing, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    // The cast relies on the curves being numbered from 0 without gaps up to kCount.
    for (int i = 0; i < Easing::kCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(Easing::Name(ease)));
        EXPECT_EQ(Easing::Evaluate(ease, 0.f), 0.f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.f), 1.f);
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.f);
        // NaN fails every ordered comparison, so a plain range clamp could let it through; it has
        // to count as the start.
        EXPECT_EQ(Easing::Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.f);
        // Close to the ends the curves approach them (no jump left over by a missed end point).
        EXPECT_NEAR(Easing::Evaluate(ease, 1e-6f), 0.f, 0.01f);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.f - 1e-6f), 1.f, 0.01f);
        EXPECT_EQ(Easing::FromName(Easing::Name(ease)), ease);
    }
    EXPECT_FALSE(Easing::FromName("OutWobble").has_value());
}

TEST(TweenEasing, MidpointsMatchTheStandardEquations) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const float pi = 3.14159265f;
    // Most inputs are midpoints where the formula gives a short number. InOutQuad at 0.25 is 2 *
    // 0.0625 = 0.125, and InExpo at 0.5 is 2^-5 = 0.03125. The InBounce and OutBounce values at
    // 0.5 add up to 1 because one curve is the other mirrored. The Back curves leave the range 0
    // to 1, so evaluation must not clamp its result.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 1.f - 0.03125f},
        {Ease::InSine, 0.5f, 1.f - std::cos(pi / 4)},
        {Ease::OutSine, 0.5f, std::sin(pi / 4)},
        {Ease::InOutSine, 0.25f, (1.f - std::cos(pi / 4)) / 2},
        {Ease::InCirc, 0.5f, 1.f - std::sqrt(0.75f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.75f, 1.f - 0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Easing::Name(c.ease)));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(TweenEasing, NumberedInTheFrameworkOrder) {
    // Pins the integer behind selected curves. From InSine on, the families follow in steps of
    // three, so a curve inserted or moved before one of these entries shifts its number and fails
    // here.
    EXPECT_EQ(static_cast<int>(Ease::Linear), 0);
    EXPECT_EQ(static_cast<int>(Ease::InOutQuint), 12);
    EXPECT_EQ(static_cast<int>(Ease::InSine), 13);
    EXPECT_EQ(static_cast<int>(Ease::InCirc), 16);
    EXPECT_EQ(static_cast<int>(Ease::InExpo), 19);
    EXPECT_EQ(static_cast<int>(Ease::InElastic), 22);
    EXPECT_EQ(static_cast<int>(Ease::InBack), 25);
    EXPECT_EQ(static_cast<int>(Ease::InOutBounce), 30);
}

// ---------------------------------------------------------------------------------------- tweens

// A component with values of every kind a value tween animates.
class Gauge : public Component {
public:
    float level = 0;
    Vector2 offset{0};
    Color tint{1, 1, 1, 1};
    // The scalar part comes first, so this is the identity rotation.
    Quaternion turn{1, 0, 0, 0};
};

class TweenTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.125f;  // exact in binary, so sums of frames are exact

    std::vector<std::string> journal;  // outlives the engine
    Engine engine;
    // Bound to the engine's manager, so it has to be declared after the engine: members are
    // initialised in declaration order.
    TweenManager& tweens = engine.tweens();

    void Frames(int count) { engine.StepFrames(count, kFrame); }
    Transform& NewTransform(const char* name = "t") { return GameObject::Create(name)->transform(); }
    // The callback captures the fixture by pointer and the text by value, so a temporary string
    // may be passed. It must not run after the journal is gone.
    std::function<void()> Note(std::string text) {
        return [this, text] { journal.push_back(text); };
    }
    // The tests scale uniformly, so one axis stands for the whole scale.
    static float ScaleX(const Transform& t) { return t.localScale().x; }
};

TEST_F(TweenTest, ScaleRunsOverItsDurationAndEndsExactlyWithOneCallback) {
    Transform& row = NewTransform();
    Tween tween = Tween::Scale(row, 1.25f, 0.5f).SetEase(Ease::OutBounce).OnComplete(Note("done"));
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(ScaleX(row), 1.f) << "nothing moves before the first frame";

    Frames(2);  // 0.25 s: half way
    // The change is 0.25 and OutBounce at 0.5 is 0.765625, so the scale here is about 1.1914.
    EXPECT_NEAR(ScaleX(row), 1.f + 0.25f * Easing::Evaluate(Ease::OutBounce, 0.5f), 1e-5f);
    EXPECT_TRUE(journal.empty());

    Frames(2);
    EXPECT_EQ(row.localScale(), Vector3(1.25f));
    EXPECT_EQ(journal, std::vector<std::string>{"done"});
    // A finished tween is removed by default, which leaves the handle inactive; SetAutoKill(false)
    // in later tests changes that.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tweens.count(), 0);

    Frames(4);
    EXPECT_EQ(journal.size(), 1u) << "the callback runs once";
    EXPECT_EQ(row.localScale(), Vector3(1.25f));
}

TEST_F(TweenTest, UnscaledTweensPlayWhileTheTimeScaleIsZeroAndScaledOnesWait) {
    Transform& paused = NewTransform("paused");
    Transform& menu = NewTransform("menu");
    Tween::Scale(paused, 2.f, 0.5f).SetEase(Ease::Linear).OnComplete(Note("game"));
    Tween::Scale(menu, 2.f, 0.5f)
        .SetEase(Ease::Linear)
        .SetUnscaledTime()
        .SetDelay(0.25f)
        .OnComplete(Note("ui"));
    // Set after both tweens were made, so the scale has to be looked up as frames pass and not
    // stored at creation.
    Time::SetTimeScale(0);

    Frames(4);  // 0.25 s delay, then half the tween
    EXPECT_EQ(ScaleX(paused), 1.f);
    EXPECT_FLOAT_EQ(ScaleX(menu), 1.5f);
    Frames(2);
    EXPECT_EQ(ScaleX(menu), 2.f);
    EXPECT_EQ(journal, std::vector<std::string>{"ui"});
    EXPECT_EQ(ScaleX(paused), 1.f);

    // The waiting tween has used up none of its 0.5 s, so it still needs four full frames.
    Time::SetTimeScale(1);
    Frames(4);
    EXPECT_EQ(ScaleX(paused), 2.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"ui", "game"}));
}

TEST_F(TweenTest, HalfTimeScaleHalvesTheSpeedOfScaledTweens) {
    Transform& t = NewTransform();
    Tween::Move(t, {4, 0, 0}, 1.f).SetEase(Ease::Linear);
    Time::SetTimeScale(0.5f);
    Frames(4);  // 0.5 s of real time, 0.25 s of game time
    // A quarter of the one-second tween has passed, hence a quarter of the 4 units.
    EXPECT_FLOAT_EQ(t.position().x, 1.f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Transform& t = NewTransform();
    Tween::Scale(t, 3.f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(2);
    EXPECT_EQ(ScaleX(t), 1.f) << "still waiting";
    t.SetLocalScale(Vector3(2.f));  // changed by someone else during the delay
    Frames(2);                      // the delay ends exactly at the end of this frame
    // No play time is left over in this frame, so the tween stands at its start value, which is
    // now 2. Two frames later it is half way from 2 to 3.
    EXPECT_EQ(ScaleX(t), 2.f);
    Frames(2);
    EXPECT_FLOAT_EQ(ScaleX(t), 2.5f) << "from the value at the start, not at creation";
    Frames(2);
    EXPECT_EQ(ScaleX(t), 3.f);
}

TEST_F(TweenTest, ZeroDurationAfterADelaySetsTheValueAtThatTime) {
    Transform& coin = NewTransform();
    Tween::Scale(coin, 0.f, 0.f).SetDelay(0.75f).SetUnscaledTime().OnComplete(Note("hidden"));
    // Five frames make 0.625 s, still short of the delay. The sixth reaches exactly 0.75 s, which
    // counts as expired, and the zero-length tween sets its value and completes in that same
    // frame.
    Frames(5);
    EXPECT_EQ(ScaleX(coin), 1.f);
    Frames(1);
    EXPECT_EQ(coin.localScale(), Vector3(0.f));
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(TweenTest, MoveReachesTheWorldPositionUnderAMovedParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale(Vector3(2.f));
    GameObject* coin = GameObject::Create("coin", parent);
    // Under a parent at x = 10 with scale 2, the world target corresponds to the local position
    // (-4.5, 1, 1.5). The duration is no multiple of the frame, so the fourth frame runs past 0.4
    // s and must stop at the target instead of overshooting.
    Tween::Move(coin->transform(), {1, 2, 3}, 0.4f).SetEase(Ease::InBack);
    Frames(4);
    const Vector3 end = coin->transform().position();
    EXPECT_NEAR(end.x, 1, 1e-5f);
    EXPECT_NEAR(end.y, 2, 1e-5f);
    EXPECT_NEAR(end.z, 3, 1e-5f);
}

TEST_F(TweenTest, LoopsRestartOrYoyoForTheirCountThenCompleteOnce) {
    struct Case {
        const char* name;
        int cycles;
        LoopType type;
        std::vector<float> samples;  // scale after each frame of 0.125 s, cycles of 0.25 s
    };
    // A cycle takes two frames, so samples alternate between a midpoint and a cycle boundary. At
    // an inner boundary Restart already shows the start of the next cycle, 1, while the last
    // boundary shows the end, 2. Yoyo meets itself at the boundary and ends at 1 after an even
    // count and at 2 after an odd one. The extra last sample shows that nothing moves after
    // completion.
    const Case cases[] = {
        {"restart x3", 3, LoopType::Restart, {1.5f, 1.f, 1.5f, 1.f, 1.5f, 2.f, 2.f}},
        {"yoyo x2", 2, LoopType::Yoyo, {1.5f, 2.f, 1.5f, 1.f, 1.f}},
        {"yoyo x3", 3, LoopType::Yoyo, {1.5f, 2.f, 1.5f, 1.f, 1.5f, 2.f, 2.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one journal, so an entry left by the previous case would spoil the
        // count.
        journal.clear();
        Transform& t = NewTransform();
        Tween::Scale(t, 2.f, 0.25f).SetEase(Ease::Linear).SetLoops(c.cycles, c.type).OnComplete(Note("done"));
        std::vector<float> seen;
        for (size_t i = 0; i < c.samples.size(); ++i) {
            Frames(1);
            seen.push_back(ScaleX(t));
            // The callback comes with the last cycle's end, not before.
            EXPECT_EQ(journal.size(), i + 1 >= size_t(c.cycles * 2) ? 1u : 0u) << "frame " << i;
        }
        EXPECT_EQ(seen, c.samples);
    }
}

TEST_F(TweenTest, ALongFrameCrossesSeveralCyclesAtOnce) {
    Transform& endless = NewTransform("endless");
    Transform& three = NewTransform("three");
    Transform& instant = NewTransform("instant");
    Tween::Scale(endless, 2.f, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetUnscaledTime();
    Tween::Scale(three, 2.f, 0.25f)
        .SetEase(Ease::Linear)
        .SetLoops(3)
        .SetUnscaledTime()
        .OnComplete(Note("three"));
    Tween::Scale(instant, 2.f, 0.f).SetLoops(2, LoopType::Yoyo).OnComplete(Note("instant"));
    // 1.3125 / 0.25 is 5.25 cycles. The sixth cycle runs from 2 down to 1 and is a quarter done,
    // hence 1.75, while the three cycles of the second tween fit in with time to spare.
    engine.Step(1.3125f);  // five whole cycles and a quarter of the sixth, which runs back
    EXPECT_FLOAT_EQ(ScaleX(endless), 1.75f);
    EXPECT_EQ(ScaleX(three), 2.f);
    EXPECT_EQ(ScaleX(instant), 1.f) << "an even yoyo of zero length ends where it began";
    // Both complete in the same frame, and their callbacks run in the order the tweens were made.
    EXPECT_EQ(journal, (std::vector<std::string>{"three", "instant"}));
}

TEST_F(TweenTest, YoyoPlaysTheEaseMirroredOnTheWayBack) {
    Transform& t = NewTransform();
    Tween::Scale(t, 2.f, 0.5f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Frames(2);
    EXPECT_FLOAT_EQ(ScaleX(t), 1.25f);  // InQuad at 0.5 on the way out
    // Six frames make 0.75 s, half way back. The mirrored curve gives InQuad(0.5) = 0.25 and so
    // 1.25; easing the way back afresh would give 2 - 0.25 = 1.75.
    Frames(4);
    EXPECT_FLOAT_EQ(ScaleX(t), 1.25f);  // and at the mirrored time on the way back
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteUntilKilled) {
    Transform& parent = NewTransform();
    Tween pulse = Tween::Scale(parent, 1.1f, 0.1f)
                      .SetEase(Ease::InOutSine)
                      .SetLoops(-1, LoopType::Yoyo)
                      .SetUnscaledTime()
                      .OnComplete(Note("done"));
    // 12.5 s of play is 125 cycles of 0.1 s, enough for a wrongly counted loop to show up as a
    // completion.
    Frames(100);
    EXPECT_TRUE(pulse.IsPlaying());
    EXPECT_GE(ScaleX(parent), 1.f);
    EXPECT_LE(ScaleX(parent), 1.1f);
    EXPECT_TRUE(journal.empty());
    pulse.Kill();
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_TRUE(journal.empty()) << "a plain kill runs no callback";
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    Tween::Scale(a, 2.f, 1.f).OnComplete(Note("a scale"));
    Tween::Move(a, {1, 0, 0}, 1.f).OnComplete(Note("a move"));
    Tween::Scale(b, 2.f, 1.f).OnComplete(Note("b"));
    Frames(2);
    EXPECT_TRUE(tweens.IsTweening(a));

    // The return value counts the tweens ended: the scale and the move, whatever property they
    // animate.
    EXPECT_EQ(tweens.Kill(a), 2);
    EXPECT_FALSE(tweens.IsTweening(a));
    EXPECT_TRUE(tweens.IsTweening(b));
    const Vector3 stoppedAt = a.localScale();
    // With the two frames before, 1.5 s have passed, so the tweens of a would have completed too
    // had they survived.
    Frames(10);
    EXPECT_EQ(a.localScale(), stoppedAt);
    EXPECT_EQ(journal, std::vector<std::string>{"b"});
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndAndRunsTheCallback) {
    Transform& a = NewTransform();
    Tween::Scale(a, 2.f, 1.f).SetLoops(4, LoopType::Yoyo).SetId("pulse").OnComplete(Note("pulse"));
    Tween::Move(a, {5, 0, 0}, 1.f).SetDelay(3.f).OnComplete(Note("move"));
    Frames(1);
    // Completing skips the remaining cycles and lands where the last one would end. Four yoyo
    // cycles end at the start value, so the scale is 1 and not 2.
    EXPECT_EQ(tweens.Kill("pulse", true), 1);
    EXPECT_EQ(ScaleX(a), 1.f) << "an even yoyo ends where it began";
    // The tween killed by id is already gone, so the target has just the delayed move left to
    // count.
    EXPECT_EQ(tweens.Kill(a, true), 1);
    EXPECT_EQ(a.position(), Vector3(5, 0, 0)) << "completes even before its delay ran out";
    EXPECT_EQ(journal, (std::vector<std::string>{"pulse", "move"}));
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTest, RestartByIdReplaysAKeptTweenFromItsStart) {
    Transform& camera = NewTransform();
    Tween shake = Tween::Move(camera, {0, 1, 0}, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetId("shake")
                      .SetAutoKill(false)
                      .OnComplete(Note("shaken"));
    Frames(4);
    EXPECT_EQ(camera.position(), Vector3(0, 1, 0));
    // A kept tween stays active after its end but no longer plays, and the manager does not report
    // its target as tweening.
    EXPECT_TRUE(shake.IsActive());
    EXPECT_FALSE(shake.IsPlaying());
    EXPECT_FALSE(tweens.IsTweening(camera));

    EXPECT_EQ(tweens.Restart("shake"), 1);
    // The rewind takes effect inside Restart, before another frame is stepped.
    EXPECT_EQ(camera.position(), Vector3(0)) << "rewound to its start";
    Frames(2);
    EXPECT_FLOAT_EQ(camera.position().y, 0.5f);
    EXPECT_EQ(tweens.Restart(camera), 1);  // by target, mid-way
    Frames(4);
    EXPECT_EQ(camera.position(), Vector3(0, 1, 0));
    // Three plays were begun but two finished; the one interrupted by the second restart adds no
    // entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"shaken", "shaken"}));
    EXPECT_EQ(tweens.Restart("nothing"), 0);
    EXPECT_EQ(tweens.Kill("nothing"), 0);
}

TEST_F(TweenTest, RestartAlsoWaitsTheDelayAgain) {
    Transform& t = NewTransform();
    Tween tween = Tween::Scale(t, 2.f, 0.25f).SetEase(Ease::Linear).SetDelay(0.25f).SetAutoKill(false);
    Frames(4);
    EXPECT_EQ(ScaleX(t), 2.f);
    tween.Restart();
    // These two frames use up the repeated delay of 0.25 s; the next one is half of the 0.25 s
    // tween.
    Frames(2);
    EXPECT_EQ(ScaleX(t), 1.f);
    Frames(1);
    EXPECT_FLOAT_EQ(ScaleX(t), 1.5f);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
    GameObject* coin = GameObject::Create("coin");
    Gauge* gauge = GameObject::Create("gauge")->AddComponent<Gauge>();
    Tween onCoin = Tween::Scale(coin->transform(), 2.f, 1.f).OnComplete(Note("coin"));
    Tween::To(
        *gauge, 1.f, 1.f, [](Gauge& g) { return g.level; }, [](Gauge& g, float v) { g.level = v; })
        .OnComplete(Note("gauge"));
    Frames(2);

    // One call destroys a whole game object, the other a single component, and a tween has to end
    // when its own target goes in either way.
    engine.Destroy(coin);
    engine.Destroy(gauge);
    // The checks follow after one more frame, so they do not require the tweens to vanish inside
    // Destroy itself.
    Frames(1);
    EXPECT_FALSE(onCoin.IsActive());
    EXPECT_EQ(tweens.count(), 0);
    EXPECT_EQ(tweens.Kill("", true), 0);
    Frames(10);
    EXPECT_TRUE(journal.empty());
    onCoin.Kill(true);  // a handle to a dead tween is harmless
    onCoin.Restart();
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, DestroyedParentEndsTheTweensOfItsChildren) {
    GameObject* panel = GameObject::Create("panel");
    GameObject* row = GameObject::Create("row", panel);
    Tween::Scale(row->transform(), 2.f, 1.f).OnComplete(Note("row"));
    Frames(1);
    engine.Destroy(panel);
    // 2.5 s is well past the tween's one second, so a surviving tween would have run its callback
    // by now.
    Frames(20);
    EXPECT_EQ(tweens.count(), 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, RotationTakesTheShortestWayRound) {
    Transform& door = NewTransform();
    door.SetEulerAngles({0, 350, 0});
    Tween::Rotate(door, Vector3(0, 10, 0), 1.f).SetEase(Ease::Linear);
    Frames(2);  // a quarter
    // Comparing the angle between two rotations with 0 avoids false failures from Euler angles
    // that wrap at 360 or from a quaternion and its negative, which mean the same rotation.
    EXPECT_NEAR(math::Angle(door.rotation(), math::Euler(0, 355, 0)), 0, 0.01f);
    Frames(2);  // half way: through 0, not through 180
    EXPECT_NEAR(math::Angle(door.rotation(), Quaternion(1, 0, 0, 0)), 0, 0.01f);
    Frames(4);
    EXPECT_NEAR(math::Angle(door.rotation(), math::Euler(0, 10, 0)), 0, 0.01f);
    EXPECT_NEAR(door.eulerAngles().y, 10, 1e-3f);
}

TEST_F(TweenTest, RotationOvershootsWithBackEasing) {
    Transform& door = NewTransform();
    Tween::Rotate(door, Vector3(0, 90, 0), 1.f).SetEase(Ease::OutBack);
    Frames(6);  // t = 0.75: OutBack is above 1 here
    // OutBack at 0.75 is about 1.064, so the door should stand near 95.8 degrees. The
    // interpolation has to extrapolate past its end rather than clamp.
    const float expected = 90 * Easing::Evaluate(Ease::OutBack, 0.75f);
    // Guards the test itself: without an overshoot the comparison below would prove nothing.
    ASSERT_GT(expected, 90);
    EXPECT_NEAR(math::Angle(door.rotation(), math::Euler(0, expected, 0)), 0, 0.01f);
}

TEST_F(TweenTest, ValueTweensAnimateAnyKindThroughGetterAndSetter) {
    Gauge& g = *GameObject::Create("gauge")->AddComponent<Gauge>();
    g.level = 2;
    // The getter supplies the start value and the setter receives the interpolated ones; both are
    // handed the component, so the lambdas capture nothing. The four tweens share one target and
    // run side by side without replacing each other.
    Tween::To(
        g, 4.f, 0.5f, [](Gauge& x) { return x.level; }, [](Gauge& x, float v) { x.level = v; })
        .SetEase(Ease::Linear);
    Tween::To(
        g, Vector2(2, -2), 0.5f, [](Gauge& x) { return x.offset; },
        [](Gauge& x, const Vector2& v) { x.offset = v; })
        .SetEase(Ease::Linear);
    Tween::To(
        g, Color{0, 0, 0, 0}, 0.5f, [](Gauge& x) { return x.tint; }, [](Gauge& x, Color c) { x.tint = c; })
        .SetEase(Ease::Linear);
    Tween::To(
        g, math::Euler(0, 0, 90), 0.5f, [](Gauge& x) { return x.turn; },
        [](Gauge& x, const Quaternion& q) { x.turn = q; })
        .SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(g.level, 3.f);
    EXPECT_EQ(g.offset, Vector2(1, -1));
    // Alpha is interpolated like the other channels.
    EXPECT_EQ(g.tint, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_NEAR(math::Angle(g.turn, math::Euler(0, 0, 45)), 0, 0.01f);
    Frames(2);
    EXPECT_EQ(g.level, 4.f);
    EXPECT_EQ(g.offset, Vector2(2, -2));
    EXPECT_EQ(g.tint, (Color{0, 0, 0, 0}));
    EXPECT_NEAR(math::Angle(g.turn, math::Euler(0, 0, 90)), 0, 0.01f);
}

TEST_F(TweenTest, TweenStartedFromACompletionCallbackRunsFromTheNextFrame) {
    Transform& row = NewTransform();
    int pops = 0;
    // This callback runs while the frame's tweens are being updated, so the tween it creates joins
    // the manager in the middle of that pass.
    Tween::Scale(row, 1.25f, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        ++pops;
        Tween::Scale(row, 1.f, 0.25f).SetEase(Ease::Linear).SetDelay(0.125f).OnComplete(Note("back"));
    });
    Frames(2);
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(ScaleX(row), 1.25f) << "the new tween does not advance in the frame it was made";
    // The finished tween has been removed and the new one counts at once, although it has not
    // moved.
    EXPECT_EQ(tweens.count(), 1);
    Frames(1);  // its delay
    EXPECT_EQ(ScaleX(row), 1.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(ScaleX(row), 1.125f);
    Frames(1);
    EXPECT_EQ(ScaleX(row), 1.f);
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"back"});
}

TEST_F(TweenTest, CallbackThatKillsOtherTweensAndReusesTheirSlotsIsSafe) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    // The first tween ends in the first frame, while the tween on b is still due in the same pass.
    // The callback removes that one and adds fifty more, so the update has to cope with slots
    // being emptied, refilled and added as it runs.
    Tween::Scale(a, 2.f, 0.125f).OnComplete([&] {
        tweens.Kill(b);
        for (int i = 0; i < 50; ++i) Tween::Move(b, {float(i), 0, 0}, 1.f);  // refills freed slots
    });
    Tween::Scale(b, 3.f, 1.f).OnComplete(Note("b"));
    Frames(1);
    EXPECT_EQ(tweens.count(), 50);
    EXPECT_EQ(b.position(), Vector3(0)) << "the new tweens wait for the next frame";
    EXPECT_EQ(ScaleX(b), 1.f);
    // The fifty moves all finish after 1 s and write the same position in each frame, so the
    // result is the write made last, by i = 49.
    Frames(8);
    EXPECT_EQ(b.position(), Vector3(49, 0, 0)) << "the last one made wins";
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTest, KeptTweenRestartedFromItsOwnCallbackLoopsByHand) {
    Transform& t = NewTransform();
    int plays = 0;
    // Declared on its own first, because the lambda refers to this variable and calls it later,
    // once the finished tween has been assigned.
    Tween tween;
    tween = Tween::Scale(t, 2.f, 0.25f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
        // Restarts after the first and second play but not after the third. Three plays of two
        // frames fit easily into the twelve stepped below, so a further restart would be noticed.
        if (++plays < 3) tween.Restart();
    });
    Frames(12);
    EXPECT_EQ(plays, 3);
    EXPECT_EQ(ScaleX(t), 2.f);
    EXPECT_TRUE(tween.IsActive());
    tween.Kill();
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTest, HandlesOfFreedSlotsDoNotReachTheirNewTweens) {
    Transform& t = NewTransform();
    Tween old = Tween::Scale(t, 2.f, 1.f);
    old.Kill();
    Tween fresh = Tween::Scale(t, 3.f, 0.25f).SetEase(Ease::Linear);
    // Had the delay of 10 s reached the new tween, it could not be finished two frames later.
    old.SetEase(Ease::InExpo).SetDelay(10.f);  // must not touch the new tween in the same slot
    old.Kill();
    EXPECT_TRUE(fresh.IsPlaying());
    Frames(2);
    EXPECT_EQ(ScaleX(t), 3.f);
}

TEST_F(TweenTest, KillAllEndsEveryTween) {
    for (int i = 0; i < 5; ++i) Tween::Scale(NewTransform(), 2.f, 1.f).OnComplete(Note("x"));
    tweens.KillAll();
    EXPECT_EQ(tweens.count(), 0);
    // 1.25 s, longer than the killed tweens would have played.
    Frames(10);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
