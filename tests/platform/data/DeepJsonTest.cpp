// JSON nested far deeper than any authored file is refused before it is read, with the file named,
// instead of running the recursive readers out of stack.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Paths.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/DataTestSupport.h"
#include "platform/data/JsonFile.h"
#include "platform/data/Prefab.h"
#include "platform/data/SceneManager.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

// An object `depth` levels of children deep: {"name": "n", "children": [{...}]}.
std::string NestedChildren(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

TEST(JsonDepth, CountsListsAndObjectsButNotTextOrComments) {
    const std::pair<const char*, int> cases[] = {
        {"1", 0},
        {"[]", 1},
        {R"({"a": [[1], {"b": {}}]})", 4},
        {R"(["[[[[", "\"{{{"])", 1},
        {"// [[[[\n[ /* {{{{ */ ]", 1},
        {"[[]]]]]][", 2},
    };
    for (const auto& [text, depth] : cases) EXPECT_EQ(JsonDepth::Measure(text), depth) << text;
}

// Found by the scene fuzzer: a number beyond a float's range is thrown as out_of_range, which the
// reader did not catch, so a scene holding 1e400 ended the game.
TEST(JsonFile, ANumberBeyondAnyRangeIsReportedNotThrown) {
    for (const char* text :
         {"[1e400]", "55555555555555555555555555555555555555555555555555//", "{\"x\": -1e999}"}) {
        Json document;
        std::string error;
        EXPECT_FALSE(JsonFile::Parse(text, "scenes/Big.json", document, error)) << text;
        EXPECT_NE(error.find("scenes/Big.json: not valid JSON"), std::string::npos) << error;
    }
}

class DeepJson : public ::testing::Test {
protected:
    DeepJson() {
        root = fs::temp_directory_path() / ("hm_deep_json_" + std::to_string(::getpid()));
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "prefabs");
        Paths::SetStreamingAssetsPath(root);
        AssetDatabase::Clear();
    }
    ~DeepJson() override {
        AssetDatabase::Clear();
        Paths::SetStreamingAssetsPath({});
        fs::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(root / relative) << text;
    }

    fs::path root;
    Engine engine;
    SceneManager scenes{engine};
};

TEST_F(DeepJson, DeepScenesAndPrefabsAreRefusedNamingTheFile) {
    // 40 levels of children is 80 of JSON: deeper than any authored file, still read.
    Write("scenes/Tall.json", R"({"objects": [)" + NestedChildren(40) + "]}");
    std::string error;
    EXPECT_TRUE(scenes.LoadNow("Tall", &error)) << error;

    Write("scenes/Deep.json", R"({"objects": [)" + NestedChildren(100000) + "]}");
    Write("prefabs/Deep.json", NestedChildren(100000));
    Write("scenes/UsesDeepPrefab.json", R"({"objects": [{"prefab": "prefabs/Deep"}]})");
    LogCapture log;
    for (const char* scene : {"Deep", "UsesDeepPrefab"}) {
        EXPECT_FALSE(scenes.LoadNow(scene, &error)) << scene;
        EXPECT_NE(error.find("nests more than 128 levels"), std::string::npos) << error;
    }
    EXPECT_NE(error.find("prefabs/Deep.json"), std::string::npos) << error;
    EXPECT_EQ(AssetDatabase::Load<Prefab>("prefabs/Deep"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Tall") << "the running scene stays";
}

}  // namespace
