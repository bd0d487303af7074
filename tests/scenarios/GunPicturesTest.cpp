// Pictures of each gun in hand, taken by the real binary in an offscreen window (EGL + llvmpipe) in
// the range of tests/fixtures/equipment/guns/pictures: held at rest, mid-shot and mid-reload. The
// gun must be on screen, and a shot and a reload must each change the picture. Skipped where no GL
// context can be made. HM_KEEP_GUN_PICTURES=DIR keeps the pictures for a look.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "scenarios/JsonLines.h"
#include "scenarios/ScenarioFolder.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgb{nullptr, stbi_image_free};

    explicit Picture(const fs::path& file) { rgb.reset(stbi_load(file.c_str(), &width, &height, nullptr, 3)); }
    bool loaded() const { return rgb != nullptr; }
    // Share of the lower half's pixels that are nearly black: the guns' steel, which nothing else
    // in the range is.
    double SteelShare() const {
        long dark = 0, total = 0;
        for (int y = height / 2; y < height; ++y)
            for (int x = 0; x < width; ++x, ++total) {
                const unsigned char* p = &rgb.get()[(static_cast<size_t>(y) * width + x) * 3];
                if (p[0] + p[1] + p[2] < 3 * 60) ++dark;
            }
        return static_cast<double>(dark) / static_cast<double>(total);
    }
    // Mean difference of the channels, 0 to 255.
    double DifferenceTo(const Picture& other) const {
        const size_t size = static_cast<size_t>(width) * height * 3;
        double sum = 0;
        for (size_t i = 0; i < size; ++i) sum += std::abs(rgb.get()[i] - other.rgb.get()[i]);
        return sum / static_cast<double>(size);
    }
};

struct Gun {
    const char* name;
    const char* take;  // the pickups of the gun and its cartridges
    float reloadAfter;  // seconds from the press to the middle of the reload motion
};

void PrintTo(const Gun& gun, std::ostream* os) { *os << gun.name; }

class GunPictures : public ::testing::TestWithParam<Gun> {
protected:
    scenario::ScenarioFolder folder{std::string("hm-gun-pictures-") + GetParam().name,
                                    {HM_SOURCE_DIR "/tests/fixtures/equipment/guns/pictures/GunRange.json"}};

    // Draws the gun, acts, and takes the picture `frames` frames later.
    fs::path Take(const std::string& state, const std::string& act, int frames, std::string& out) {
        const fs::path file = folder.data() / (std::string(GetParam().name) + "_" + state + ".png");
        const std::string exec = std::string(GetParam().take) + "; wait 1.5" + act;
        const std::string command = "env SDL_VIDEODRIVER=offscreen " + std::string(HM_BINARY) + " --data-dir '" +
                                    folder.data().string() + "' --assets '" + folder.assets().string() +
                                    "' --size 1280x720 --scene GunRange --exec '" + exec + "' --frames " +
                                    std::to_string(frames) + " --screenshot '" + file.string() + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return {};
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        pclose(pipe);
        if (const char* keep = std::getenv("HM_KEEP_GUN_PICTURES"); keep && fs::exists(file))
            fs::copy_file(file, fs::path(keep) / file.filename(), fs::copy_options::overwrite_existing);
        return file;
    }
};

TEST_P(GunPictures, TheGunIsHeldAndAShotAndAReloadEachMoveIt) {
    std::string out;
    const Picture idle(Take("idle", "", 2, out));
    if (!idle.loaded() && out.find("GL") != std::string::npos) GTEST_SKIP() << "no GL context: " << out;
    ASSERT_TRUE(idle.loaded()) << out;
    const Picture fire(Take("fire", "; press UseEquipment", 3, out));
    const std::string reloadAfter = std::to_string(GetParam().reloadAfter);
    const Picture reload(Take("reload", "; press UseEquipment; wait 0.7; press ReloadEquipment; wait " + reloadAfter, 2, out));
    ASSERT_TRUE(fire.loaded() && reload.loaded()) << out;

    EXPECT_GT(idle.SteelShare(), 0.02) << "the gun is in view at rest";
    EXPECT_GT(fire.DifferenceTo(idle), 3) << "the shot kicks the gun and the view";
    EXPECT_GT(reload.DifferenceTo(idle), 3) << "the reload moves the gun";
    EXPECT_GT(reload.DifferenceTo(fire), 3);
    EXPECT_EQ(scenario::LoggedErrors(out), "") << out;
}

INSTANTIATE_TEST_SUITE_P(EachGun, GunPictures,
                         ::testing::Values(Gun{"pistol", "take Pistol; take PistolAmmo", 0.6f},
                                           Gun{"revolver", "take Revolver; take RevolverAmmo", 0.9f},
                                           Gun{"shotgun", "take Shotgun; take ShotgunShells", 0.7f}),
                         [](const ::testing::TestParamInfo<Gun>& info) { return std::string(info.param.name); });

}  // namespace
