/*
 * Checks the HUD parts that answer to the player's condition: the blood screen with its hit
 * indicator, the health bar with its trail and pulse, and the full-screen fader. Each fixture
 * authors one of them and attaches the HUD. The tests then change health, send hits or send death
 * and respawn, step the engine, and read alpha, fill and colour from the images. Most expectations
 * depend on elapsed time, so the length and order of the steps matter.
 */
#include "UiTestSupport.h"
#include "framework/player/DamageInfo.h"
#include "framework/ui/UI_DamageGUI.h"
#include "framework/ui/UI_PlayerVitals.h"
#include "framework/ui/UI_ScreenFader.h"
#include "platform/core/LogCapture.h"

namespace hud_test {
namespace {

using Varnholt::DamageInfo;

class DamageFixture : public HudFixture {
protected:
    void SetUp() override {
        gui = Element<UI_DamageGUI>("Damage");
        blood = ImageOn("Blood", &gui->gameObject());
        arrow = ImageOn("Arrow", &gui->gameObject());
        Author(*gui, R"({"m_BloodScreenFader": {"m_Image": {"path": "Player/HUD/Damage/Blood"}},
                         "m_DamageIndicatorFader": {"m_Image": {"path": "Player/HUD/Damage/Arrow"}},
                         "m_DamageIndicatorRT": {"path": "Player/HUD/Damage/Arrow"}})");
        // Both images start clear, so alpha seen later comes from a fade.
        blood->color.a = 0;
        arrow->color.a = 0;
        // Accepts each change so that Try goes through to the GUI. The lambda only returns true;
        // it does not lower the player's health.
        player->ChangeHealth.SetTryer([](const DamageInfo&) { return true; });
        Attach();
    }
    // A negative delta is damage and a positive one healing. The default zero vector stands for a
    // hit without a hit point, which leaves the indicator alone.
    void Hit(float delta, Vector3 hitPoint = Vector3(0)) {
        DamageInfo info;
        info.Delta = delta;
        info.HitPoint = hitPoint;
        player->ChangeHealth.Try(info);
    }
    // The peak alpha of the blood screen's fade-in.
    float PeakBlood() {
        float peak = 0;
        // Covers 40 frames of 0.02 s, or 0.8 s. The alpha is read before each step, so the state
        // right after the hit counts too.
        for (int i = 0; i < 40; ++i, engine.Step(kDt)) peak = std::max(peak, blood->color.a);
        return peak;
    }

    UI_DamageGUI* gui = nullptr;
    Image* blood = nullptr;
    Image* arrow = nullptr;
};

TEST_F(DamageFixture, BloodScreenFlashesByDamageBetweenTheMinimumAndFull) {
    // Alpha is damage over 100, held between 0.4 and 1: 10 would give 0.1 and is raised to 0.4, 60
    // gives 0.6, and 150 is cut to 1.
    const struct {
        float damage, alpha;
    } cases[] = {{10, 0.4f}, {60, 0.6f}, {150, 1}};
    // The hits follow each other without waiting for the fade to end. The cases must therefore
    // rise, or what is left of a stronger flash could pass for the peak of a weaker one.
    for (const auto& c : cases) {
        Hit(-c.damage);
        EXPECT_NEAR(PeakBlood(), c.alpha, 1e-4f) << c.damage;
    }
}

TEST_F(DamageFixture, TheBloodFadesOutAfterItsPauseAndHealingShowsNothing) {
    Hit(-60);
    engine.StepSeconds(0.3f, kDt);
    EXPECT_FLOAT_EQ(blood->color.a, 0.6f) << "holds during the pause";
    // The coarser step of 0.05 s covers the long fade in 600 frames.
    engine.StepSeconds(30, 0.05f);
    EXPECT_EQ(blood->color.a, 0);
    EXPECT_FALSE(gui->BloodScreenFader().Fading());
    Hit(+20);
    engine.Step(kDt);
    EXPECT_EQ(blood->color.a, 0);
}

TEST_F(DamageFixture, AHitWithoutAHitPointLeavesTheIndicatorAlone) {
    Hit(-20);
    engine.Step(kDt);
    EXPECT_GT(blood->color.a, 0);
    EXPECT_FALSE(gui->DamageIndicatorFader().Fading());
    EXPECT_EQ(arrow->color.a, 0);
}

TEST_F(DamageFixture, TheIndicatorPointsAtTheHitFromEachSide) {
    player->LookDirection.Set({0, 0, 1});
    // The player stands at the origin looking along +z, so +x is right. Positive angles turn to
    // the left, and the arrow sits at 128 * (-sin, cos) of the angle: -90 gives (128, 0). The hit
    // points differ in height to show that height has no effect. The tiny x of the hit from behind
    // settles the sign, giving -180 and not 180.
    const struct {
        const char* side;
        Vector3 hitPoint;
        float angle;
        Vector2 arrowAt;  // on the circle of 128 units
    } cases[] = {
        {"ahead", {0, 1, 5}, 0, {0, 128}},
        {"right", {5, 1.5f, 0}, -90, {128, 0}},
        {"left", {-5, 0, 0}, 90, {-128, 0}},
        {"behind", {0.0001f, 0, -5}, -180, {0, -128}},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(UI_DamageGUI::IndicatorAngle({0, 0, 1}, Vector3(0), c.hitPoint), c.angle, 0.01f) << c.side;
        Hit(-5, c.hitPoint);
        engine.Step(kDt);
        const Vector2 at = arrow->rectTransform().anchoredPosition();
        EXPECT_NEAR(at.x, c.arrowAt.x, 0.1f) << c.side;
        EXPECT_NEAR(at.y, c.arrowAt.y, 0.1f) << c.side;
    }
    // A point straight above has no horizontal direction, so the angle falls back to 0.
    EXPECT_EQ(UI_DamageGUI::IndicatorAngle({0, 0, 1}, Vector3(0), {0, 3, 0}), 0) << "straight above";
}

TEST_F(DamageFixture, AFaderWithoutAnImageSaysSo) {
    LogCapture log;
    // Built on its own with no image, so the fade cycle has nothing to work on and must log that.
    UI_DamageGUI::ImageFader fader;
    fader.DoFadeCycle(*gui, 1);
    EXPECT_TRUE(log.Contains("[ImageFader] - The image to fade is not assigned!"));
}

class VitalsFixture : public HudFixture {
protected:
    void SetUp() override {
        vitals = Element<UI_PlayerVitals>("Vitals");
        bar = ImageOn("Bar", &vitals->gameObject());
        trail = ImageOn("Trail", &vitals->gameObject());
        back = ImageOn("Back", &vitals->gameObject());
        Author(*vitals, R"({"m_HealthHUD": {
            "m_StatBar": {"path": "Player/HUD/Vitals/Bar"}, "m_StatBarBG": {"path": "Player/HUD/Vitals/Back"},
            "m_FastChangeBarEnabled": true, "m_FastChangeBar": {"path": "Player/HUD/Vitals/Trail"},
            "m_AnimateStatBarBG": true, "m_StatBGAnimSpeed": 10,
            "m_StatBGColorOverTime": {"keys": [{"time": 0, "color": [0, 0, 0, 1]}, {"time": 1, "color": [1, 1, 1, 1]}]},
            "m_StatColorOverTime": {"keys": [{"time": 0, "color": [1, 0, 0, 1]}, {"time": 1, "color": [0, 1, 0, 1]}]}}})");
        // Set before Attach, so the bar has to pick up the value it finds and not wait for a
        // change.
        player->Health.Set(80);
        Attach();
    }
    UI_PlayerVitals* vitals = nullptr;
    Image* bar = nullptr;
    Image* trail = nullptr;
    Image* back = nullptr;
};

TEST_F(VitalsFixture, TheBarShowsTheStatAndItsColour) {
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.8f);
    player->Health.Set(25);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
    // The stat gradient runs from red at 0 to green at 1, so a quarter full gives red 0.75 and
    // green 0.25.
    EXPECT_NEAR(bar->color.r, 0.75f, 1e-5f);
    EXPECT_NEAR(bar->color.g, 0.25f, 1e-5f);
}

TEST_F(VitalsFixture, OnlyADropBeyondTheThresholdLeavesATrailThatShrinksAfterItsStay) {
    // The drop from 1 to 0.8 takes a stay of 1 s and 200 frames at 0.001 each, 5 s in all, so 6 s
    // leaves no trail running.
    engine.StepSeconds(6, kDt);  // the trail from full down to the starting 80
    player->Health.Set(70);
    EXPECT_FALSE(vitals->HealthHUD().FastChangeBarActive()) << "a drop of 10";
    player->Health.Set(50);
    EXPECT_TRUE(vitals->HealthHUD().FastChangeBarActive()) << "a drop of 20";
    // The trail starts at the fill the bar had before the drop, 70 of 100.
    EXPECT_FLOAT_EQ(trail->fillAmount, 0.7f);
    engine.StepSeconds(0.9f, kDt);
    EXPECT_FLOAT_EQ(trail->fillAmount, 0.7f) << "stays a second";
    engine.StepSeconds(6, kDt);  // 0.1 % of the bar per frame
    EXPECT_FALSE(vitals->HealthHUD().FastChangeBarActive());
    // The tolerance is just over the 0.001 that one frame takes off, so the trail may end one step
    // away from the bar.
    EXPECT_NEAR(trail->fillAmount, 0.5f, 0.0011f) << "down to the bar, not below";
}

TEST_F(VitalsFixture, AtFullHealthThePulseAndTheTrailStandStill) {
    // The drop to 50 starts a trail, so the return to 100 has something to stop.
    player->Health.Set(50);
    player->Health.Set(100);
    const Color pulse = back->color;
    const float trailFill = trail->fillAmount;
    engine.StepSeconds(3, kDt);
    EXPECT_EQ(back->color, pulse);
    EXPECT_EQ(trail->fillAmount, trailFill);
    player->Health.Set(90);
    engine.Step(kDt);
    EXPECT_NE(back->color, pulse) << "pulses again below full";
}

TEST_F(HudFixture, AVitalsBarWithoutItsImageIsReportedAndSkipped) {
    LogCapture log;
    Element<UI_PlayerVitals>("Vitals");
    // Coming back from this call at all is part of the test: the bar without images must be passed
    // over.
    Attach();
    EXPECT_TRUE(log.Contains("Player Vitals GUI doesn't have all of the stat images assigned"));
}

class FaderFixture : public HudFixture {
protected:
    void SetUp() override {
        GameObject* object = Ui("Fader");
        black = object->AddComponent<Image>();
        fader = object->AddComponent<UI_ScreenFader>();
        Author(*fader, R"({"m_Image": {"path": "Player/HUD/Fader"}})");
        // Starts clear, so the black seen after Attach is the fader's own doing.
        black->color = {0, 0, 0, 0};
        Attach();
    }
    Image* black = nullptr;
    UI_ScreenFader* fader = nullptr;
};

TEST_F(FaderFixture, StartsBlackForASecondThenFadesFasterAndFaster) {
    EXPECT_EQ(black->color.a, 1);
    engine.StepSeconds(0.95f, kDt);
    EXPECT_EQ(black->color.a, 1) << "the pause";
    engine.StepSeconds(0.5f, kDt);
    // Alpha was still 1 when this stretch began, so what is missing from 1 is what it faded.
    const float firstHalf = 1 - black->color.a;
    const float before = black->color.a;
    engine.StepSeconds(0.5f, kDt);
    EXPECT_GT(before - black->color.a, firstHalf) << "the second half second fades more";
    engine.StepSeconds(5, kDt);
    EXPECT_EQ(black->color.a, 0);
}

TEST_F(FaderFixture, DeathBlacksOutAtOnceAndRespawnWaitsBeforeFadingBack) {
    // Lets the opening fade finish, so the black that follows can only come from the death.
    engine.StepSeconds(5, kDt);
    player->Death.Send();
    engine.StepSeconds(4, kDt);
    EXPECT_EQ(black->color.a, 1);
    player->Respawn.Send();
    engine.StepSeconds(0.9f, kDt);
    EXPECT_EQ(black->color.a, 1);
    engine.StepSeconds(5, kDt);
    EXPECT_EQ(black->color.a, 0);
    // Both messages go out with no frame between them. 5 s was enough above for a respawn to fade
    // to 0, so staying black shows that its fade was dropped.
    player->Respawn.Send();
    player->Death.Send();
    engine.StepSeconds(5, kDt);
    EXPECT_EQ(black->color.a, 1) << "the later death replaces the respawn's fade";
}

}  // namespace
}  // namespace hud_test
