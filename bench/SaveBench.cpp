// One save of a large record: 100 weapons and 500 loot records, as text and as an atomic write.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/loot/DataHandler.h"
#include "game/loot/SaveFile.h"

namespace {

// Builds the same record on every call, so all three benchmarks work on equal data and their times
// can be set side by side.
SaveFile::SaveList LargeRecord() {
    DataHandler::AllData data;
    for (int i = 0; i < 100; ++i) {
        const std::string name = "Weapon" + std::to_string(i);
        // The flags vary with the index so that both values occur: LockWeapon is true for 34 of
        // the 100 weapons, GamePlay for 15.
        DataHandler::Weapons weapon{.Name = name, .LockWeapon = i % 3 == 0, .GamePlay = i % 7 == 0};
        weapon.Positions.push_back(
            {.x = i * 1.25f, .y = 0.5f, .z = -i * 0.3f, .rot = i * 3.6f, .Name = name});
        data.WeaponData.push_back(std::move(weapon));
    }
    for (int c = 0; c < 10; ++c) {
        DataHandler::Products category{.NameCategory = "Category" + std::to_string(c)};
        for (int i = 0; i < 50; ++i) {
            // Ids run on across the categories, so none repeats: c = 3, i = 7 gives 157, and the
            // last one is 499.
            const int id = c * 50 + i;
            category.Items.push_back(
                {.Name = "Loot" + std::to_string(id),
                 .Id = id,
                 .Quantity = 1,
                 .GamePlay = id % 2 == 0,
                 .Positions = {.x = id * 0.7f, .y = 1.1f, .z = id * -0.45f, .rot = 12.5f}});
        }
        data.InevtoryData.push_back(std::move(category));
    }
    for (int i = 0; i < 20; ++i)
        data.CompleteLevels.push_back({.EmailName = "Job " + std::to_string(i), .LevelNumber = i});
    data.GameCash = 123456.75f;
    data.Xp = 1234;
    return {data};
}

void SaveToText(benchmark::State& state) {
    const SaveFile::SaveList list = LargeRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = SaveFile::ToText(list);
        // Every pass writes the same list, so the size from the last pass holds for all of them.
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SaveToText)->Unit(benchmark::kMicrosecond);

// Includes the fsync of the file and its folder, as every save in the game does.
void SaveToDisk(benchmark::State& state) {
    namespace fs = std::filesystem;
    // The process id keeps two benchmark processes running at the same time out of each other's
    // folder, which is removed at the end.
    const fs::path folder = fs::temp_directory_path() / ("hm-save-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const SaveFile::SaveList list = LargeRecord();
    for (auto _ : state) {
        // Reports an error in place of a time, because a save that gives up early would look fast.
        if (!SaveFile::Save(folder / "MyAppData.json", list)) state.SkipWithError("save failed");
    }
    fs::remove_all(folder);
}
BENCHMARK(SaveToDisk)->Unit(benchmark::kMicrosecond);

void LoadFromText(benchmark::State& state) {
    // Made once outside the loop, so only the parsing is timed, and on exactly what ToText writes.
    const std::string text = SaveFile::ToText(LargeRecord());
    for (auto _ : state) {
        std::string reason;
        auto list = SaveFile::FromText(text, reason);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(LoadFromText)->Unit(benchmark::kMicrosecond);

}  // namespace
