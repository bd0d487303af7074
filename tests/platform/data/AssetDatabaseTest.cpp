/*
 * Checks that typed assets load by path, by folder and by type, and that a broken file is
 * reported, then examines the assets shipped with the game. The fixture tests run on DataTest,
 * which clears the asset cache around each test, so sharing and error counts start afresh. The
 * last test needs no engine: it gathers material paths from scene and prefab JSON in the source
 * tree and looks for a file behind each.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/LogCapture.h"
#include "platform/data/DataTestSupport.h"

using namespace platform;
using namespace fixtures;

namespace {

class AssetDatabaseTest : public DataTest {};

TEST_F(AssetDatabaseTest, LoadsEachAssetOnceAndShares) {
    const std::shared_ptr<Sample> first = AssetDatabase::Load<Sample>("items/Sample");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->title, "the sample");
    EXPECT_EQ(first->weights, (std::vector<float>{0.5f, 1.5f}));
    Asset<Sample> field("items/Sample");
    // Compares addresses, not contents, so a second equal copy of the sample would fail here.
    EXPECT_EQ(field.get(), first.get());
}

TEST_F(AssetDatabaseTest, LoadsByFolderAndByType) {
    const auto surfaces = AssetDatabase::LoadAll<Sample>("Surfaces/");
    ASSERT_EQ(surfaces.size(), 2u) << "files of another type are passed over";
    EXPECT_EQ(surfaces[0]->title, "grass");
    EXPECT_EQ(surfaces[1]->title, "stone");
    EXPECT_EQ(surfaces[1].get(), AssetDatabase::Load<Sample>("Surfaces/Stone").get());
    LogCapture log;
    // The capture begins after the folder load, so the one error counted below belongs to this
    // search.
    const auto everywhere = AssetDatabase::FindAll<Sample>();
    EXPECT_EQ(everywhere.size(), 3u) << "the sample and two surfaces; the broken one is reported";
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
}

TEST_F(AssetDatabaseTest, ABrokenAssetIsReportedOnceWithItsPlace) {
    LogCapture log;
    EXPECT_EQ(AssetDatabase::Load<Sample>("broken/BadSample"), nullptr);
    // The repeated load must give null again without a second report, which keeps the count at 1.
    EXPECT_EQ(AssetDatabase::Load<Sample>("broken/BadSample"), nullptr);
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
    EXPECT_TRUE(log.Contains(
        "broken/BadSample.json: at /fields/value: field 'Sample.value': expected a whole number"))
        << (log.entries().empty() ? "" : log.entries()[0].text);
    EXPECT_EQ(AssetDatabase::Load<Sample>("../outside"), nullptr) << "paths stay inside the assets folder";
}

// The strings of the game's scenes and prefabs that name a material, wherever they sit.
void CollectMaterialPaths(const Json& value, std::vector<std::string>& out) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // The prefix has no slash, so a path like "materials/x" is collected too and then fails
        // the "material/" check below.
        if (text.starts_with("material")) out.push_back(text);
    } else if (value.is_structured()) {
        // Iterating an object visits its values, so a key called "material" is not collected.
        for (const Json& item : value) CollectMaterialPaths(item, out);
    }
}

TEST(ShippedAssets, EveryMaterialNamedByASceneOrPrefabLivesInTheOneMaterialFolder) {
    namespace fs = std::filesystem;
    const fs::path assets = HM_SOURCE_DIR "/assets";
    EXPECT_FALSE(fs::exists(assets / "materials")) << "one folder, the one the guide line's material names";
    // This path is checked even when no scene or prefab names it.
    std::vector<std::string> paths = {"material/path_mat"};
    for (const char* folder : {"scenes", "prefabs"}) {
        for (const auto& entry : fs::recursive_directory_iterator(assets / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream file(entry.path());
            // The last two arguments keep exceptions on and allow comments: malformed JSON throws
            // and fails the test.
            CollectMaterialPaths(Json::parse(file, nullptr, true, true), paths);
        }
    }
    for (const std::string& path : paths) {
        EXPECT_TRUE(path.starts_with("material/")) << path;
        const fs::path file = assets / path;
        // A path may carry its own extension or leave out ".json".
        EXPECT_TRUE(fs::exists(file) || fs::exists(file.string() + ".json")) << path << " is missing";
    }
}

}  // namespace
