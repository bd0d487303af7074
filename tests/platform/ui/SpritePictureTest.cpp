// Sprites drawn by the real renderer (hidden offscreen window) long after they were first drawn:
// the renderer's housekeeping must never leave the HUD black.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/Screen.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/GameWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiObject.h"
#include "platform/ui/UiOverlay.h"

namespace platform {
namespace {

class SpritePicture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Paths::SetStreamingAssetsPath(HM_SOURCE_DIR "/assets");
        AssetDatabase::Clear();
        WindowSettings settings;
        settings.width = 320;
        settings.height = 180;
        settings.hidden = true;
        settings.vsync = false;
        std::string error;
        window = GameWindow::Open(engine, settings, error);
        if (!window) GTEST_SKIP() << "no GL context: " << error;
        overlay = std::make_unique<UiOverlay>(window->renderSystem());
        canvas = UiObject::Create("HUD");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        overlay.reset();
        window.reset();
        AssetDatabase::Clear();
        Screen::Set(1280, 720, 160);
    }

    // A square widget of `size` pixels centred at `centre` (pixels from the bottom left).
    GameObject* Square(const char* name, Vector2 centre, float size) {
        GameObject* object = UiObject::Create(name, canvas);
        RectTransform& rect = UiObject::Rect(*object);
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetAnchoredPosition(centre);
        rect.SetSizeDelta(Vector2(size));
        return object;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            window->PumpEvents();
            window->Frame(1.f / 60);
        }
        window->ReadPixels(pixels);
    }
    int Brightness(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * window->window().drawableWidth() + x) * 4];
        return p[0] + p[1] + p[2];
    }

    Engine engine;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<UiOverlay> overlay;
    GameObject* canvas = nullptr;
    std::vector<uint8_t> pixels;
};

// 1,300 frames: well past the 600 and 1,200 frames at which the renderer tidies its GPU copies.
TEST_F(SpritePicture, SpritesAndRawImagesStayLitLongAfterTheirFirstFrame) {
    auto* circle = Square("Circle", {60, 90}, 80)->AddComponent<Image>();
    circle->sprite = AssetDatabase::Load<Sprite>("ui/circle.png");
    circle->color = {1, 1, 1, 1};
    auto* video = Square("Video", {220, 90}, 80)->AddComponent<RawImage>();
    video->SetTexture(std::make_shared<Texture>(4, 4, Color{0, 1, 0, 1}));
    Frames(2);
    ASSERT_GT(Brightness(60, 90), 600) << "the circle is drawn white at first";
    ASSERT_GT(Brightness(220, 90), 200) << "the green frame is drawn at first";

    Frames(1300);
    EXPECT_GT(Brightness(60, 90), 600) << "the sprite turned dark";
    EXPECT_GT(Brightness(220, 90), 200) << "the raw image turned dark";

    // A sprite that was hidden for all that time comes back lit too.
    circle->gameObject().SetActive(false);
    Frames(1300);
    circle->gameObject().SetActive(true);
    Frames(1);
    EXPECT_GT(Brightness(60, 90), 600) << "the sprite shown again is dark";
}

}  // namespace
}  // namespace platform
