/*
 * Drives whole animator controllers through an Animator and checks the state it lands in, the pose
 * it writes and the warnings it logs. A test typically sets parameters or calls Play, runs frames
 * so that transitions are evaluated, then reads the state name and the box's height; the clips put
 * the box at different heights, so the height tells which clip is really playing. Other tests
 * cover fades, override sets, cloning, restarting and the console commands that reach the same
 * state by name.
 */
#include <functional>
#include <string>

#include "platform/anim/AnimTestSupport.h"
#include "platform/core/LogCapture.h"
#include "platform/data/ConsoleCommands.h"
#include "platform/data/ObjectCloner.h"

namespace {

using namespace platform;
using anim_test::AnimTest;

class AnimatorTest : public AnimTest {};

TEST_F(AnimatorTest, EachConditionKindTakesItsTransition) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> act;
        const char* expected;
        float y;
    };
    // Where Idle is expected, the condition must fail: a speed of 0.5 stays while 0.6 leaves,
    // which pins the limit between them. A trigger that is set and reset before the frame must
    // leave no trace.
    const Case cases[] = {
        {"float greater", [](Animator& a) { a.SetFloat("Speed", 0.6f); }, "Walk", 1},
        {"float not greater", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, "Idle", 0},
        {"bool", [](Animator& a) { a.SetBool("Open", true); }, "Open", 2},
        {"int equals", [](Animator& a) { a.SetInteger("Mode", 2); }, "Mode2", 3},
        {"int not equal", [](Animator& a) { a.SetInteger("Mode", 3); }, "Idle", 0},
        {"trigger", [](Animator& a) { a.SetTrigger("Go"); }, "Jump", 4},
        {"trigger reset before the frame", [](Animator& a) { a.SetTrigger("Go"), a.ResetTrigger("Go"); },
         "Idle", 0},
        {"any state", [](Animator& a) { a.SetTrigger("Hit"); }, "Hurt", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Animator& a = Animate("anim/Machine");
        c.act(a);
        Frames(1);
        EXPECT_EQ(a.GetCurrentStateName(), c.expected);
        EXPECT_FLOAT_EQ(BoxY(), c.y);
        // Each case needs an animator with untouched parameters, so the old one is destroyed and a
        // frame is run to let it go before the next is added to the same rig.
        engine.Destroy(&a);
        Frames(1);
    }
}

TEST_F(AnimatorTest, TransitionsBackWhenTheConditionStopsHolding) {
    Animator& a = Animate("anim/Machine");
    a.SetFloat("Speed", 1);
    a.SetBool("Open", false);
    Frames(1);
    ASSERT_EQ(a.GetCurrentStateName(), "Walk");
    a.SetFloat("Speed", 0.2f);
    Frames(1);
    EXPECT_EQ(a.GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(BoxY(), 0);
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatTakesIt) {
    Animator& a = Animate("anim/Machine");
    a.SetTrigger("Go");
    Frames(1);
    ASSERT_EQ(a.GetCurrentStateName(), "Jump");
    EXPECT_FALSE(a.GetBool("Go"));
    Frames(3);  // Jump would go back to Idle on a second "Go"
    EXPECT_EQ(a.GetCurrentStateName(), "Jump");
}

TEST_F(AnimatorTest, ExitTimeLeavesAfterTheWholeClipAtItsSpeed) {
    Animator& a = Animate("anim/Machine");
    a.SetFloat("Fire Speed", 2);  // Jump's 0.5 s clip plays in 0.25 s
    a.SetTrigger("Go");
    Frames(1, 0.05f);
    ASSERT_EQ(a.GetCurrentStateName(), "Jump");
    // The frame that took the transition started Jump at 0. Four more make 0.2 s of the 0.25 s the
    // clip now takes, which is 0.8; the fifth reaches 1 and the exit follows.
    Frames(4, 0.05f);
    EXPECT_EQ(a.GetCurrentStateName(), "Jump");
    EXPECT_NEAR(a.GetNormalizedTime(), 0.8f, 1e-4f);
    Frames(1, 0.05f);
    EXPECT_EQ(a.GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ACrossFadeBlendsBothStatesByItsProgress) {
    Animator& a = Animate("anim/Fade");
    a.SetTrigger("Go");
    Frames(1, 0.05f);  // the 0.2 s fade starts
    ASSERT_TRUE(a.IsInTransition());
    EXPECT_FLOAT_EQ(BoxY(), 0);
    Frames(2, 0.05f);  // halfway
    EXPECT_NEAR(BoxY(), 5, 1e-4f);
    // The light's intensity is animated only by the destination; its rest value fills in.
    EXPECT_NEAR(light->intensity, 0.5f * 1 + 0.5f * 4, 1e-4f);
    Frames(2, 0.05f);
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_EQ(a.GetCurrentStateName(), "High");
    EXPECT_FLOAT_EQ(BoxY(), 10);
}

TEST_F(AnimatorTest, PlayJumpsToATimeAndCrossFadeFadesFromCode) {
    Animator& a = Animate("anim/Machine");
    // Play acts at once, without a frame in between, and its last argument is a fraction of the
    // clip and not seconds.
    a.Play("Hurt", 0, 0.5f);
    EXPECT_EQ(a.GetCurrentStateName(), "Hurt");
    EXPECT_FLOAT_EQ(a.GetNormalizedTime(), 0.5f);
    Frames(1, 0.125f);  // a quarter of the 0.5 s clip: 0.75
    EXPECT_NEAR(a.GetNormalizedTime(), 0.75f, 1e-5f);

    Animator& fade = *rig->AddComponent<Animator>();
    engine.Destroy(&a);
    Frames(1);
    fade.controller.SetPath("anim/Fade");
    fade.CrossFade("High", 0.2f);
    // Here both frames count towards the 0.2 s, giving 0.1 / 0.2 = 0.5 of the way from 0 to 10. In
    // the fade begun by a transition above, the frame that starts it adds nothing.
    Frames(2, 0.05f);
    EXPECT_TRUE(fade.IsInTransition());
    EXPECT_NEAR(BoxY(), 5, 1e-4f);
}

TEST_F(AnimatorTest, LeavingAStatePutsBackTheRestPose) {
    // Set before the animator exists, so that 1.5 is the value it finds at rest. Low does not
    // animate the intensity, and without the rest pose the 4 from High would stay.
    light->intensity = 1.5f;
    Animator& a = Animate("anim/Fade");
    a.Play("High");
    Frames(1);
    EXPECT_FLOAT_EQ(light->intensity, 4);
    a.Play("Low");
    Frames(1);
    EXPECT_FLOAT_EQ(light->intensity, 1.5f);
}

TEST_F(AnimatorTest, ABlendWeighsItsClipsByTheParameter) {
    Animator& a = Animate("anim/Fade");
    a.Play("Mix");
    // The height is 10 times the parameter, held to the range 0 to 1: 0.25 gives 2.5, while -1 and
    // 3 give the ends, 0 and 10.
    const std::pair<float, float> cases[] = {{-1, 0}, {0, 0}, {0.25f, 2.5f}, {0.5f, 5}, {1, 10}, {3, 10}};
    for (const auto& [blend, y] : cases) {
        a.SetFloat("Blend", blend);
        Frames(1);
        EXPECT_NEAR(BoxY(), y, 1e-4f) << "blend " << blend;
    }
}

TEST_F(AnimatorTest, AnOverrideSetReplacesOneClipOfItsBase) {
    Animator& a = Animate("anim/MachineRun");
    a.SetFloat("Speed", 1);
    Frames(1);
    EXPECT_EQ(a.GetCurrentStateName(), "Walk");
    EXPECT_FLOAT_EQ(BoxY(), 7) << "Walk plays the Run clip";
    a.SetFloat("Speed", 0);
    a.SetBool("Open", true);
    // Two frames leave room for two transitions, Walk back to Idle and then Idle to Open.
    Frames(2);
    EXPECT_FLOAT_EQ(BoxY(), 2) << "the other clips are the base's";
}

TEST_F(AnimatorTest, AnOverrideSetBuiltInCodeSharesTheBaseController) {
    Animator& a = Animate("anim/Machine");
    const auto base = AssetDatabase::Load<AnimatorController>("anim/Machine");
    // Each pair holds the clip to replace and then its replacement. The result is a separate
    // controller, so animators that use the base keep its Walk clip.
    const auto replaced = AnimatorController::WithOverrides(
        *base,
        {{AssetDatabase::Load<AnimationClip>("anim/Walk"), AssetDatabase::Load<AnimationClip>("anim/Run")}});
    a.SetFloat("Speed", 1);
    a.SetController(replaced);
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 1) << "parameters carry over";
    Frames(1);
    EXPECT_EQ(a.GetCurrentStateName(), "Walk");
    EXPECT_FLOAT_EQ(BoxY(), 7);
    EXPECT_EQ(base->layers[0].states[1].clip.get(), AssetDatabase::Load<AnimationClip>("anim/Walk").get())
        << "the base is untouched";
}

TEST_F(AnimatorTest, DisablingAndEnablingRestartsTheDefaultState) {
    Animator& a = Animate("anim/Machine");
    a.SetFloat("Speed", 1);
    Frames(10);
    ASSERT_EQ(a.GetCurrentStateName(), "Walk");
    a.SetEnabled(false);
    Frames(1);
    a.SetEnabled(true);
    // Checked before a frame has run: enabling itself must reset the state, the time and the
    // parameters.
    EXPECT_EQ(a.GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a.GetNormalizedTime(), 0);
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0);
    EXPECT_FLOAT_EQ(a.GetFloat("Fire Speed"), 1) << "defaults come back";
    // The same through the object: deactivating and activating it.
    a.SetFloat("Speed", 1);
    Frames(1);
    rig->SetActive(false);
    rig->SetActive(true);
    EXPECT_EQ(a.GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, AClonedTemplatePlaysOnItsOwnObjects) {
    Animator& a = Animate("anim/Machine");
    a.SetFloat("Fire Speed", 3);
    GameObject* copy = ObjectCloner::Clone(*rig);
    Animator* cloned = copy->GetComponent<Animator>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_FLOAT_EQ(cloned->GetFloat("Fire Speed"), 3) << "parameters are copied like fields";
    // Just the copy is given speed, so an animator still tied to the template's objects would move
    // the wrong box.
    cloned->SetFloat("Speed", 1);
    Frames(1);
    EXPECT_EQ(cloned->GetCurrentStateName(), "Walk");
    EXPECT_EQ(a.GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(copy->Find("Box")->transform().localPosition().y, 1);
    EXPECT_FLOAT_EQ(BoxY(), 0);
}

TEST_F(AnimatorTest, GameTimeStopsWithTheTimeScaleUnlessUnscaled) {
    Animator& a = Animate("anim/Machine");
    engine.clock().timeScale = 0;
    Frames(6, 0.05f);
    EXPECT_FLOAT_EQ(a.GetNormalizedTime(), 0);
    a.updateMode = Animator::UpdateMode::UnscaledTime;
    // 0.3 s of unscaled time reads as 0.3 because Idle's clip takes one second. The time that
    // passed during the stopped frames must not be made up for.
    Frames(6, 0.05f);
    EXPECT_NEAR(a.GetNormalizedTime(), 0.3f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownNamesWarnOnceNamingTheAnimatorObjectAndName) {
    Animator& a = Animate("anim/Machine");
    LogCapture log;
    a.SetFloat("Nope", 1);
    a.SetFloat("Nope", 2);
    a.SetTrigger("Speed");  // a float, not a trigger
    a.Play("Nowhere");
    // The two calls with 'Nope' count once together; the trigger call on a float and the unknown
    // state add one each.
    EXPECT_EQ(log.Count(Log::Level::Warning), 3);
    EXPECT_EQ(log.Count(Log::Level::Warning, "'Nope'"), 1);
    EXPECT_TRUE(log.Contains("anim/Machine"));
    EXPECT_TRUE(log.Contains("'Rig'"));
    EXPECT_TRUE(log.Contains("'Nowhere'"));
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0);
    EXPECT_EQ(a.GetCurrentStateName(), "Idle");
}

// The console's own commands: `get`, `set` and `call` on the object's path.
ConsoleResult Console(std::vector<std::string> words, std::string* printed = nullptr) {
    // The first word picks the command and the rest become its arguments, so the list must not be
    // empty.
    const std::string command = words.front();
    words.erase(words.begin());
    std::vector<std::string> out;
    const ConsoleCommands::Handler* handler = ConsoleCommands::Find(command);
    if (!handler) return {false, "no command " + command};
    ConsoleResult result = (*handler)(words, out);
    // Just the first line of output is passed on; with no output the caller's string keeps what it
    // had.
    if (printed && !out.empty()) *printed = out.front();
    return result;
}

TEST_F(AnimatorTest, TheConsoleReadsAndSetsStateTimeAndParameters) {
    Animate("anim/Machine");
    Frames(1);
    std::string printed;
    ASSERT_TRUE(Console({"get", "Rig", "Animator.state"}, &printed).ok);
    EXPECT_EQ(printed, "\"Idle\"");
    ASSERT_TRUE(Console({"set", "Rig", "Animator.parameters.Speed", "1"}).ok);
    Frames(1);
    ASSERT_TRUE(Console({"get", "Rig", "Animator.state"}, &printed).ok);
    EXPECT_EQ(printed, "\"Walk\"");

    ASSERT_TRUE(Console({"set", "Rig", "Animator.parameters.Speed", "0"}).ok);
    const ConsoleResult call = Console({"call", "Rig", "Animator.SetTrigger", "Hit"});
    ASSERT_TRUE(call.ok) << call.message;
    // Hit is taken from any state, so one frame is enough even though the animator was last seen
    // in Walk.
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Hurt");

    ASSERT_TRUE(Console({"set", "Rig", "Animator.state", "Mode2"}).ok);
    ASSERT_TRUE(Console({"set", "Rig", "Animator.parameters.Mode", "2"}).ok);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Mode2");
    ASSERT_TRUE(Console({"set", "Rig", "Animator.normalizedTime", "0.5"}).ok);
    Frames(1, 0.1f);
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.6f, 1e-4f);
    EXPECT_FALSE(Console({"set", "Rig", "Animator.parameters.Nope", "1"}).ok);
}

}  // namespace
