// A scene loaded in steps with the renderer's warm-up: the frames that show it build no program.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/core/Paths.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/SceneManager.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderPrewarm.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestSupport.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// A sunlit, foggy yard: textured ground and crate, a shiny red box, glass, a lamp by the crate,
// and a box that shows only later.
constexpr const char* kYard = R"({"objects": [
  {"name": "Look", "components": [{"type": "RenderSettings", "fields": {"fog": true, "fogMode": "Exponential"}}]},
  {"name": "Camera", "position": [0, 2, -6], "rotation": [12, 0, 0],
   "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
  {"name": "Sun", "rotation": [50, 30, 0],
   "components": [{"type": "Light", "fields": {"type": "Directional", "shadows": true}}]},
  {"name": "Lamp", "position": [2, 1.5, 0], "components": [{"type": "Light", "fields": {"type": "Point", "range": 4}}]},
  {"name": "Ground", "scale": [20, 0.1, 20],
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "builtin/Box", "materials": ["material/fixture_ground"]}}]},
  {"name": "Crate", "position": [2, 0.5, 0],
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "builtin/Box", "materials": ["material/fixture_crate"]}}]},
  {"name": "Red", "position": [-2, 0.5, 0],
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "builtin/Sphere", "materials": ["material/fixture_red"]}}]},
  {"name": "Glass", "position": [0, 1, -2],
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "builtin/Box", "materials": ["material/fixture_glass"]}}]},
  {"name": "Later", "active": false, "position": [0, 0.5, 2],
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "builtin/Box", "materials": ["material/fixture_blue"], "receiveShadows": false}}]}
]})";

class RenderPrewarmTest : public render_test::WindowFixture {
protected:
    void SetUp() override {
        // The game's materials and textures, with the yard as the only scene.
        root_ = fs::temp_directory_path() / ("hm_prewarm_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "scenes");
        for (const char* folder : {"material", "textures"})
            fs::create_directory_symlink(fs::path(HM_SOURCE_DIR "/assets") / folder, root_ / folder);
        std::ofstream(root_ / "scenes" / "Yard.json") << kYard;
        WindowFixture::SetUp();
        Paths::SetStreamingAssetsPath(root_);
        scenes.SetSteppedLoads(true, 0);
    }
    void TearDown() override {
        WindowFixture::TearDown();
        fs::remove_all(root_);
    }
    size_t ProgramsBuilt() const { return window->renderSystem().backend()->programCount(); }
    // Frames until the yard is the active scene; the programs built before the frame that
    // switched to it (and may have drawn it).
    size_t LoadYard() {
        SceneManager::LoadScene("Yard");
        size_t before = ProgramsBuilt();
        for (int frame = 0; frame < 200 && SceneManager::ActiveSceneName() != "Yard"; ++frame) {
            before = ProgramsBuilt();
            Frames(1);
        }
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Yard");
        return before;
    }

    fs::path root_;
    SceneManager scenes{engine};
};

TEST_F(RenderPrewarmTest, TheFramesThatShowAWarmedSceneBuildNoProgram) {
    RenderPrewarm prewarm(window->renderSystem());
    scenes.AddPreparer(prewarm);
    const size_t beforeLoad = ProgramsBuilt();
    const size_t atSwitch = LoadYard();
    EXPECT_GT(atSwitch, beforeLoad) << "built while the loading screen showed";
    Frames(3);
    EXPECT_EQ(ProgramsBuilt(), atSwitch);

    // What shows later was warmed with the rest.
    ObjectPath::Find("Later")->SetActive(true);
    Frames(2);
    EXPECT_EQ(ProgramsBuilt(), atSwitch);
    scenes.RemovePreparer(prewarm);
}

// Without the warm-up the same yard builds its programs as it is first drawn: the fault above.
TEST_F(RenderPrewarmTest, AColdSceneBuildsItsProgramsOnItsFirstFrame) {
    const size_t atSwitch = LoadYard();
    Frames(2);
    EXPECT_GT(ProgramsBuilt(), atSwitch);
}

}  // namespace
