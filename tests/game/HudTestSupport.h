#pragma once
// The gameplay scene's interface driven through the states a player sees: the first offer, the
// laptop's inbox, a running job, the pause panel and the level-complete panel. The same driver
// serves the headless layout checks and the pictures drawn in a real window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "game/career/LevelManager.h"
#include "game/career/MyGameManager.h"
#include "game/career/MyUImanager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hudtest {

using platform::GameObject;
using platform::UiRect;

inline constexpr const char* kHud = "GameManagers/Hud";

struct ScreenCase {
    const char* name;
    int width, height;
    platform::Vector4 safeArea;  // x, y, width, height in pixels
    float dpi;
    bool phone;  // texts keep a legible size on it
};

// A 5" phone (also a desktop window's size), a 6.4" phone with a notch on the left, a 9.7" tablet.
inline const ScreenCase kScreens[] = {
    {"phone720", 1280, 720, {0, 0, 1280, 720}, 294, true},
    {"phone", 2340, 1080, {132, 63, 2340 - 2 * 132, 1080 - 63}, 400, true},
    {"tablet", 2048, 1536, {0, 0, 2048, 1536}, 264, false},
};

// Puts the screen size back for the tests that follow.
struct ScreenSize {
    explicit ScreenSize(const ScreenCase& screen) {
        platform::Screen::Set(screen.width, screen.height, screen.dpi);
        platform::Screen::SetSafeArea(screen.safeArea);
    }
    ~ScreenSize() {
        platform::Screen::Set(1280, 720, 160);
        platform::Screen::SetSafeArea({0, 0, 1280, 720});
    }
};

inline GameObject* Find(const std::string& path) {
    return platform::ObjectPath::Find(std::string(kHud) + "/" + path);
}

// Screen pixels per canvas unit of the HUD.
inline float HudScale() {
    GameObject* hud = platform::ObjectPath::Find(kHud);
    auto* canvas = hud ? hud->GetComponent<platform::Canvas>() : nullptr;
    if (canvas) canvas->UpdateLayout();
    return canvas ? canvas->scaleFactor() : 1;
}

inline UiRect ScreenRect(const std::string& path) {
    GameObject* object = Find(path);
    EXPECT_NE(object, nullptr) << path;
    auto* rect = object ? platform::RectTransform::Of(object->transform()) : nullptr;
    return rect ? rect->screenBounds() : UiRect{};
}

inline bool Inside(const UiRect& inner, const UiRect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

inline bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline std::string Str(const UiRect& r) {
    return "[" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + " " +
           std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + "]";
}

// Steps the scene: headless, or through a window that also draws each frame.
class HudFlow {
public:
    using Step = std::function<void(float)>;

    explicit HudFlow(Step step) : step_(std::move(step)) {}
    ~HudFlow() {
        platform::AudioListener::SetPause(false);
        platform::Time::SetTimeScale(1);
    }

    // Seconds of frames of 50 ms, whatever the time scale.
    void Wait(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) step_(0.05f);
    }
    static void Click(const std::string& path) {
        GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->GetComponent<platform::Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->Press()) << path << " cannot be pressed";
    }

    // The save of a career whose laptop stands on the desk, written before the scene loads: its
    // jobs are offered.
    static void LaptopPlaced(const std::filesystem::path& saveFile) {
        ASSERT_TRUE(platform::Files::WriteAllText(saveFile, R"([{"PlaceLaptop": false}])"));
    }
    // The first job's e-mail has arrived on its own, 5 s after the start with the laptop placed:
    // the notification bubble is up.
    void Offer() { Wait(5.9f); }
    void OpenLaptop() {
        Click("Safe/LaptopButton");
        Wait(0.1f);
    }
    void OpenInbox() {
        Click("Laptop/EmailStart/EmailButton");
        Click("Laptop/EmailSection/InboxView/Inbox/Email(Clone)");
        Wait(0.2f);
    }
    // Accepts the job and breaks the window of its first task; the reward has been counted.
    void RunJob() {
        Click("Laptop/EmailSection/RightSection/AcceptJob");
        LevelManager::instance->OnObjectDestroyEvent(1);
        Wait(2.6f);
    }
    void Pause() {
        Click("Safe/PauseButton");
        Wait(0.2f);
    }
    void CompleteJob() {
        Click("PausePn/Menu/Buttons/ResumeButton");
        MyGameManager::instance->EndAllTask();
        Wait(2.3f);
    }

private:
    Step step_;
};

}  // namespace hudtest
