// What a frame costs the renderer beyond the pixels: the heap, and the objects it draws or leaves out.
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DemoScene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestSupport.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counts the program's C++ allocations; the GL driver's own mallocs are not ours to count.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using namespace platform;

class FrameCostTest : public render_test::WindowFixture {
protected:
    // Allocations of drawing `frames` pictures of the scene as it stands.
    long AllocationsOfDrawing(int frames) {
        const long before = g_allocations.load();
        for (int i = 0; i < frames; ++i) window->renderSystem().EndFrame();
        return g_allocations.load() - before;
    }
};

TEST_F(FrameCostTest, AWarmFrameAllocatesNothing) {
    DemoScene::BuildFixture();  // shadows, lines, particles, glass, an outline
    DemoScene::BuildCrowd(300);
    Frames(120);  // uploads and the fire's particles at their steady number
    EXPECT_EQ(AllocationsOfDrawing(5), 0);
}

}  // namespace

namespace {

TEST_F(FrameCostTest, DrawsStraightIntoTheWindowUnlessAPostEffectIsOn) {
    Camera* camera = DemoScene::BuildFixture();
    Frames(3);
    EXPECT_EQ(window->renderSystem().stats().pass(RenderPass::Post).drawCalls, 0) << "no composite pass";
    camera->blur = true;
    Frames(3);
    EXPECT_GT(window->renderSystem().stats().pass(RenderPass::Post).drawCalls, 0);
}

TEST_F(FrameCostTest, LowQualityDrawsTheSceneSmallerWithoutBlurAndScalesItUp) {
    const auto dataDir = std::filesystem::temp_directory_path() / ("hm-quality-" + std::to_string(getpid()));
    std::filesystem::create_directories(dataDir);
    Paths::SetPersistentDataPath(dataDir);
    Preferences::Reload();
    Camera* camera = DemoScene::BuildFixture();
    camera->blur = true;
    RenderQuality::SetLevel(RenderQuality::Level::Low);
    Frames(3);
    const RenderStats::Pass composite = window->renderSystem().stats().pass(RenderPass::Post);
    Preferences::DeleteKey(RenderQuality::kLevelKey);
    Paths::SetPersistentDataPath({});
    Preferences::Reload();
    std::filesystem::remove_all(dataDir);
    EXPECT_EQ(composite.drawCalls, 1) << "the scaled picture is drawn up to the window, not blurred";
    const Vector3 red = camera->WorldToScreenPoint({-2.4f, 0.6f, 1.5f});
    const render_test::Pixel box = At(red.x, red.y);
    EXPECT_GT(box.r, 2 * box.g) << "the red box still shows where it stands";
}

}  // namespace
