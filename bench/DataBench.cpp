/*
 * Times two paths through the scene data code: loading a large scene from its file, and cloning an
 * object tree that is full of references. Scene documents are built in memory as JSON, written
 * under a temporary folder and then loaded by name through SceneManager. The streaming assets path
 * and the asset database are process-wide, so each benchmark points the path at its own folder and
 * clears the database before it makes an engine. On the way out it resets the path and removes the
 * folder.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Json.h"
#include "platform/data/ObjectCloner.h"
#include "platform/data/SceneManager.h"
#include "tests/platform/data/FixtureComponents.h"

namespace {

using platform::Json;

// One object of the benchmark scenes: a Probe with a few values and two references.
Json Record(const std::string& name, const std::string& target, const std::string& buddy) {
    // In a braced JSON list, pairs that all begin with a string become an object and anything else
    // becomes an array. The extra brace level around the component therefore matters: it makes
    // "components" an array holding one object.
    return {{"name", name},
            {"position", {1.0, 2.0, 3.0}},
            {"components",
             {{{"type", "Probe"},
               {"fields",
                {{"count", 3},
                 {"label", name},
                 {"offset", {0.5, 0.0, 1.0}},
                 {"mode", "Walk"},
                 {"target", {{"path", target}}},
                 {"buddy", {{"path", buddy}}},
                 {"numbers", {1, 2, 3}}}}}}}};
}

// `groups` groups of `perGroup` objects under one root: 1 + groups * (1 + perGroup) objects.
Json Tree(const std::string& root, int groups, int perGroup) {
    Json children = Json::array();
    for (int g = 0; g < groups; ++g) {
        const std::string group = root + "/G" + std::to_string(g);
        Json items = Json::array();
        // The targets form a ring within the group: with 100 objects, O0 points to O1 and O99
        // wraps round to O0. Many of these references point forward, to objects that come later in
        // the file.
        for (int i = 0; i < perGroup; ++i)
            items.push_back(Record("O" + std::to_string(i), group + "/O" + std::to_string((i + 1) % perGroup), group));
        // The group refers up to its root and down to its first child, so perGroup must be at
        // least 1 for the second path to name anything.
        Json record = Record("G" + std::to_string(g), root, group + "/O0");
        record["children"] = std::move(items);
        children.push_back(std::move(record));
    }
    return {{"name", root}, {"components", {{{"type", "Probe"}}}}, {"children", std::move(children)}};
}

std::filesystem::path WriteScene() {
    // The process id keeps two runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("hm-bench-data-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "scenes");
    // 1 + 49 * 101 + a second root of 50 = 5000 objects.
    const Json document = {{"objects", {Tree("Big", 49, 100), Tree("Tail", 1, 48)}}};
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything loads it.
    std::ofstream(folder / "scenes" / "Big.json") << document.dump();
    std::ofstream(folder / "scenes" / "Empty.json") << R"({"objects": []})";
    return folder;
}

// Reading, wiring and waking a 5,000-object scene from its file (goal: under 100 ms).
void BM_LoadFiveThousandObjectScene(benchmark::State& state) {
    const std::filesystem::path folder = WriteScene();
    platform::Paths::SetStreamingAssetsPath(folder);
    platform::AssetDatabase::Clear();
    platform::Engine engine;
    platform::SceneManager scenes(engine);
    for (auto _ : state) {
        if (!scenes.LoadNow("Big")) state.SkipWithError("the scene did not load");
        // The switch to the empty scene runs with the clock stopped, so only the load of the big
        // scene is counted.
        state.PauseTiming();
        scenes.LoadNow("Empty");
        state.ResumeTiming();
    }
    platform::Paths::SetStreamingAssetsPath("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadFiveThousandObjectScene)->Unit(benchmark::kMillisecond);

// Cloning a 200-object template with references inside and out (goal: under 1 ms).
void BM_CloneTwoHundredObjectTemplate(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("hm-bench-clone-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "scenes");
    // 1 + 9 * (1 + 21) = 199 objects, plus one that points out of the template: 200.
    Json tree = Tree("Template", 9, 21);
    // Its target lies outside the template and its buddy is the template's own root, so one record
    // covers both kinds of reference. It has to be added before the tree is copied into the
    // document below.
    tree["children"].push_back(Record("Pointer", "Elsewhere", "Template"));
    const Json elsewhere = {{"name", "Elsewhere"}, {"components", {{{"type", "Probe"}}}}};
    std::ofstream(folder / "scenes" / "Clone.json") << Json{{"objects", {tree, elsewhere}}}.dump();
    platform::Paths::SetStreamingAssetsPath(folder);
    platform::AssetDatabase::Clear();
    platform::Engine engine;
    platform::SceneManager scenes(engine);
    // After SkipWithError the loop runs zero times, so a missing template is not dereferenced and
    // the clean-up at the end still happens.
    if (!scenes.LoadNow("Clone")) state.SkipWithError("the template did not load");
    platform::GameObject* original = engine.activeScene().FindRoot("Template");
    for (auto _ : state) {
        platform::GameObject* clone = platform::ObjectCloner::Clone(*original);
        state.PauseTiming();
        // Each clone is destroyed before the next is made, outside the timing; otherwise the scene
        // would grow by 200 objects per iteration.
        engine.DestroyImmediate(clone);
        state.ResumeTiming();
    }
    platform::Paths::SetStreamingAssetsPath("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CloneTwoHundredObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
