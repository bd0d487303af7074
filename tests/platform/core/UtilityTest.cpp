/*
 * Checks the utilities that need no engine: log capture, data and asset paths, file access,
 * preferences, random numbers and Perlin noise. Paths, preferences, the log level and the shared
 * generator hold process-wide state, so tests put it back or set it up afresh through fixtures and
 * scoped helpers. Preferences build on the other parts: they are stored under the persistent data
 * path, read and written as JSON, and report trouble through the log, which a LogCapture records.
 * Disk tests work in a temporary folder removed at scope end.
 */
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Paths.h"
#include "platform/core/PerlinNoise.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::Files;
using platform::Log;
using platform::LogCapture;
using platform::Paths;
using platform::PerlinNoise;
using platform::Preferences;
using platform::Random;

// Owns a fresh folder under the system's temporary directory and deletes it with its contents when
// the scope ends.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        // The process id separates test programs running at once, and the counter separates
        // folders within one process.
        path_ = fs::temp_directory_path() /
                ("hm-utility-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        // Owner rights are added back first, since a folder without write permission cannot be
        // emptied. Both calls use the error_code form because an exception leaving a destructor
        // would end the program.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    // A copy would delete the same folder a second time, while the other object may still be using
    // it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Sets an environment variable for one scope; nullptr unsets it.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // The text is copied because the pointer from getenv may become invalid once the variable
        // is changed. The optional stays empty for an unset variable, which keeps that apart from
        // one set to an empty value.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

// ---------------------------------------------------------------------------------------------- log

TEST(UtilityLogCapture, RecordsLevelAndTextOfEveryMessage) {
    // Recording starts with construction, so the capture has to exist before the first message.
    LogCapture capture;

    Log::Info("door opened");
    Log::Warning("missing clip {} of {}", 2, 5);
    Log::Error("No item database asset found in the Resources folder!");

    const std::vector<LogCapture::Entry> entries = capture.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].level, Log::Level::Info);
    EXPECT_EQ(entries[0].text, "door opened");
    EXPECT_EQ(entries[1].level, Log::Level::Warning);
    EXPECT_EQ(entries[1].text, "missing clip 2 of 5");
    EXPECT_EQ(entries[2].level, Log::Level::Error);
    EXPECT_TRUE(capture.Contains("item database"));
    EXPECT_FALSE(capture.Contains("window"));
    // Count looks for a fragment within one level, and without a fragment it counts the whole
    // level.
    EXPECT_EQ(capture.Count(Log::Level::Warning, "missing clip"), 1);
    EXPECT_EQ(capture.Count(Log::Level::Error, "missing clip"), 0);
    EXPECT_EQ(capture.Count(Log::Level::Info), 1);

    capture.Clear();
    EXPECT_TRUE(capture.entries().empty());
}

TEST(UtilityLogCapture, NestedCapturesEachSeeWhatIsLoggedWhileTheyLive) {
    LogCapture outer;
    Log::Info("before");
    {
        LogCapture inner;
        Log::Info("during");
        EXPECT_TRUE(inner.Contains("during"));
        EXPECT_FALSE(inner.Contains("before"));
    }
    Log::Info("after");

    // The inner capture does not take messages away from the outer one, and its end leaves the
    // outer one recording.
    EXPECT_EQ(outer.entries().size(), 3u);
    EXPECT_TRUE(outer.Contains("before") && outer.Contains("during") && outer.Contains("after"));
}

TEST(UtilityLogCapture, RecordsMessagesTheConsoleLevelHides) {
    // The level is process-wide, so it is remembered and restored before the checks.
    const Log::Level previous = Log::level();
    LogCapture capture;
    testing::internal::CaptureStderr();

    Log::SetLevel(Log::Level::Error);
    Log::Warning("hidden from the console");
    Log::SetLevel(previous);
    // Serves as a control: it proves that stderr was really being captured, so the absence of the
    // first message means something.
    Log::Warning("shown on the console");

    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(console.find("hidden from the console"), std::string::npos) << console;
    EXPECT_NE(console.find("shown on the console"), std::string::npos) << console;
    EXPECT_NE(console.find("warning"), std::string::npos) << "the level name is printed: " << console;
    EXPECT_TRUE(capture.Contains("hidden from the console"));
}

// -------------------------------------------------------------------------------------------- paths

class UtilityPaths : public ::testing::Test {
protected:
    void TearDown() override {
        // An empty path removes the override. Without this, a folder set by one test would still
        // apply in the next.
        Paths::SetPersistentDataPath({});
        Paths::SetStreamingAssetsPath({});
    }
};

struct DataHomeCase {
    const char* xdgDataHome;  // nullptr: unset
    const char* expected;
};

TEST_F(UtilityPaths, DefaultDataFolderFollowsXdgThenHome) {
    // Just an absolute XDG_DATA_HOME is used. When it is unset, empty or relative, the path falls
    // back to .local/share under HOME.
    const DataHomeCase cases[] = {
        {"/xdg/data", "/xdg/data/hollowmere"},
        {nullptr, "/home/thief/.local/share/hollowmere"},
        {"", "/home/thief/.local/share/hollowmere"},
        {"relative/data", "/home/thief/.local/share/hollowmere"},
    };
    const ScopedEnvironment home("HOME", "/home/thief");
    for (const DataHomeCase& c : cases) {
        // Lives for one iteration, so the earlier value is back before the next case begins.
        const ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(Paths::persistentDataPath(), fs::path(c.expected))
            << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
    }
}

TEST_F(UtilityPaths, OverridesReplaceTheDefaultsUntilCleared) {
    // The defaults depend on the machine, so they are recorded here and compared after clearing
    // instead of being written out.
    const fs::path defaultData = Paths::persistentDataPath();
    const fs::path defaultAssets = Paths::streamingAssetsPath();
    EXPECT_FALSE(defaultAssets.empty());

    Paths::SetPersistentDataPath("/tmp/saves");
    Paths::SetStreamingAssetsPath("/opt/hollowmere/assets");
    EXPECT_EQ(Paths::persistentDataPath(), fs::path("/tmp/saves"));
    EXPECT_EQ(Paths::streamingAssetsPath(), fs::path("/opt/hollowmere/assets"));

    Paths::SetPersistentDataPath({});
    Paths::SetStreamingAssetsPath({});
    EXPECT_EQ(Paths::persistentDataPath(), defaultData);
    EXPECT_EQ(Paths::streamingAssetsPath(), defaultAssets);
}

TEST_F(UtilityPaths, AssetReferencesMustStayInsideTheAssetsFolder) {
    Paths::SetStreamingAssetsPath("/game/assets");
    // A null second entry means the reference is accepted; otherwise it is a fragment the error
    // has to contain. Two dots inside a name such as a..b are allowed, because just a whole ..
    // component climbs. A drive letter is refused as a URI, since C: reads like a scheme. The last
    // reference is built with an explicit length, as a plain literal would stop at its embedded
    // zero.
    const std::pair<std::string, const char*> cases[] = {
        {"textures/wood.png", nullptr},
        {"models/crate.gltf#Lid", nullptr},
        {"a..b/c.png", nullptr},
        {"", "no file"},
        {"../secret.png", "climbs out"},
        {"textures/../../secret.png", "climbs out"},
        {"/etc/passwd", "absolute"},
        {"file:///etc/passwd", "URI"},
        {"http://host/x.png", "URI"},
        {"C:/x.png", "URI"},
        {std::string("a.png\0.txt", 10), "NUL"},
    };
    for (const auto& [reference, refusal] : cases) {
        std::string error;
        const std::optional<std::filesystem::path> file = Paths::AssetFile(reference, &error);
        if (!refusal) {
            // The reference is appended unchanged, so a part such as #Lid stays in the returned
            // path.
            EXPECT_EQ(file, std::filesystem::path("/game/assets") / reference) << reference;
            continue;
        }
        EXPECT_FALSE(file) << reference;
        EXPECT_NE(error.find(refusal), std::string::npos) << reference << ": " << error;
    }
    Paths::SetStreamingAssetsPath({});
}

TEST_F(UtilityPaths, EnsureCreatesTheNestedFolderAndLeavesNoProbe) {
    const TempFolder temp;
    const fs::path data = temp.path() / "a" / "b" / "hollowmere";
    Paths::SetPersistentDataPath(data);

    std::string error;
    EXPECT_TRUE(Paths::EnsurePersistentDataPath(&error)) << error;
    EXPECT_TRUE(fs::is_directory(data));
    // Checking that the folder can be written to must leave nothing behind in it.
    EXPECT_TRUE(fs::is_empty(data));
    EXPECT_TRUE(Paths::EnsurePersistentDataPath(&error)) << "an existing folder is fine: " << error;
}

TEST_F(UtilityPaths, EnsureNamesTheFolderAndTheReasonWhenItCannotBeCreated) {
    const TempFolder temp;
    ASSERT_TRUE(Files::WriteAllText(temp.path() / "blocker", "a file, not a folder"));
    // A path below a regular file cannot be created; the system reports ENOTDIR, and the message
    // has to carry that text along with the folder.
    const fs::path data = temp.path() / "blocker" / "hollowmere";
    Paths::SetPersistentDataPath(data);

    std::string error;
    EXPECT_FALSE(Paths::EnsurePersistentDataPath(&error));
    EXPECT_NE(error.find(data.string()), std::string::npos) << error;
    EXPECT_NE(error.find(std::strerror(ENOTDIR)), std::string::npos) << error;
}

TEST_F(UtilityPaths, EnsureReportsAFolderThatExistsButIsNotWritable) {
    // Permission bits do not stop root, so the failure expected below would not occur.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const TempFolder temp;
    const fs::path data = temp.path() / "locked";
    fs::create_directory(data);
    // Read and execute let the folder be found and entered but not written to, so testing for
    // existence is not enough to pass.
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    Paths::SetPersistentDataPath(data);

    std::string error;
    EXPECT_FALSE(Paths::EnsurePersistentDataPath(&error));
    EXPECT_NE(error.find(data.string()), std::string::npos) << error;
    EXPECT_NE(error.find(std::strerror(EACCES)), std::string::npos) << error;
}

// -------------------------------------------------------------------------------------------- files

TEST(UtilityFiles, ReadsBackExactlyWhatWasWrittenAndOnlyForFiles) {
    const TempFolder temp;
    const fs::path file = temp.path() / "video.bin";
    // The explicit length keeps the leading zero byte, where a C string would already end. The
    // line-ending bytes would reveal any text-mode translation.
    const std::string bytes("\x00\x01\r\n\x7f\xfe", 6);

    EXPECT_FALSE(Files::Exists(file));
    EXPECT_EQ(Files::ReadAllText(file), std::nullopt);
    ASSERT_TRUE(Files::WriteAllText(file, bytes));
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_EQ(Files::ReadAllText(file), bytes);
    ASSERT_TRUE(Files::WriteAllText(file, "short"));
    EXPECT_EQ(Files::ReadAllText(file), "short") << "a plain write truncates";

    EXPECT_FALSE(Files::Exists(temp.path())) << "a folder is not a file";
    EXPECT_EQ(Files::ReadAllText(temp.path()), std::nullopt);
}

// -------------------------------------------------------------------------------------- preferences

class UtilityPreferences : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder is named but not created, so each test starts without a preferences
        // file. Reload then drops values still held in memory from earlier.
        Paths::SetPersistentDataPath(temp_.path() / "data");
        Preferences::Reload();
    }
    void TearDown() override {
        // The path is reset before reloading, so the values do not come from the temporary folder,
        // which is deleted right after this with the fixture.
        Paths::SetPersistentDataPath({});
        Preferences::Reload();
    }

    // Reads the file directly, past the values Preferences holds in memory. A missing file gives a
    // JSON null instead of a parse exception.
    static nlohmann::json FileContent() {
        return nlohmann::json::parse(Files::ReadAllText(Preferences::filePath()).value_or("null"));
    }

    TempFolder temp_;
};

TEST_F(UtilityPreferences, AbsentKeysReadAsZeroOrTheGivenDefaultWithoutWritingAnything) {
    EXPECT_EQ(Preferences::GetInt("FirstTime"), 0);
    EXPECT_EQ(Preferences::GetInt("CutScene", 7), 7);
    EXPECT_FALSE(Preferences::HasKey("FirstTime"));
    // Reading a key, with or without a default, must not create the file.
    EXPECT_FALSE(fs::exists(Preferences::filePath()));
}

TEST_F(UtilityPreferences, EveryChangeIsOnDiskWithoutAnExplicitSave) {
    Preferences::SetInt("FirstTime", 1);
    Preferences::SetInt("CutScene", -3);
    EXPECT_EQ(FileContent(), nlohmann::json({{"CutScene", -3}, {"FirstTime", 1}}));

    // Forces the following reads to come from disk; without it they could be answered from memory.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("FirstTime"), 1);
    EXPECT_EQ(Preferences::GetInt("CutScene"), -3);

    Preferences::DeleteKey("CutScene");
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("CutScene"));
    EXPECT_TRUE(Preferences::HasKey("FirstTime"));
}

struct DamagedPrefs {
    const char* content;
    const char* warning;
    int cutScene;  // what survives of the file
};

TEST_F(UtilityPreferences, DamagedFileIsReportedAndLeftAloneUntilTheNextChange) {
    // Damage to the file as a whole loses every value, while a bad entry costs just itself, so
    // CutScene still reads 2. The number 4294967296 is 2^32: a whole number in JSON, but too large
    // for a 32-bit int.
    const DamagedPrefs cases[] = {
        {"{\"FirstTime\": 1", "not valid JSON", 0},
        {"", "not valid JSON", 0},
        {"[1, 2]", "does not hold an object", 0},
        {"{\"FirstTime\": \"yes\", \"CutScene\": 2}", "'FirstTime' is not an integer", 2},
        {"{\"FirstTime\": 1.5, \"CutScene\": 2}", "'FirstTime' is not an integer", 2},
        {"{\"FirstTime\": 4294967296, \"CutScene\": 2}", "'FirstTime' is not an integer", 2},
    };
    // The damaged files are written directly, so the folder has to exist before any preference is
    // saved.
    ASSERT_TRUE(Paths::EnsurePersistentDataPath());
    for (const DamagedPrefs& c : cases) {
        SCOPED_TRACE(c.content);
        ASSERT_TRUE(Files::WriteAllText(Preferences::filePath(), c.content));
        // A new capture for each case makes the expected count of one warning independent of
        // earlier cases.
        LogCapture capture;

        Preferences::Reload();

        EXPECT_EQ(capture.Count(Log::Level::Warning, c.warning), 1);
        EXPECT_TRUE(capture.Contains(Preferences::filePath().string()));
        EXPECT_EQ(Preferences::GetInt("FirstTime"), 0);
        EXPECT_EQ(Preferences::GetInt("CutScene"), c.cutScene);
        // Loading must not repair or overwrite the file; its bytes are still the damaged ones.
        EXPECT_EQ(Files::ReadAllText(Preferences::filePath()), c.content);

        // The first change replaces the file with valid JSON, and the old content has to be found
        // in the backup.
        Preferences::SetInt("Quality", 2);
        EXPECT_EQ(FileContent()["Quality"], 2);
        EXPECT_EQ(Files::ReadBackup(Preferences::filePath()), c.content) << "the damaged file is kept aside";
        Preferences::DeleteKey("Quality");
    }
}

TEST_F(UtilityPreferences, UnwritableFolderIsLoggedAndTheValueKeptForThisRun) {
    // A regular file stands where a parent folder is needed, so creating the data folder fails,
    // even for root.
    ASSERT_TRUE(Files::WriteAllText(temp_.path() / "blocker", ""));
    Paths::SetPersistentDataPath(temp_.path() / "blocker" / "data");
    Preferences::Reload();
    LogCapture capture;

    Preferences::SetInt("FirstTime", 1);

    EXPECT_EQ(capture.Count(Log::Level::Error, "Preferences not saved"), 1);
    EXPECT_TRUE(capture.Contains((temp_.path() / "blocker" / "data").string()));
    // The value lives on in memory although saving failed, so the current run still sees it.
    EXPECT_EQ(Preferences::GetInt("FirstTime"), 1);
    EXPECT_FALSE(Preferences::Save());
}

// ------------------------------------------------------------------------------------------- random

TEST(UtilityRandom, TheSameSeedGivesTheSameSequence) {
    // Mixes integers, floats and sphere points, so the sequences agree only if each kind of draw
    // depends on the seed alone.
    const auto draw = [](Random& random) {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(static_cast<float>(random.Range(0, 1000)));
            values.push_back(random.Value());
            values.push_back(random.OnUnitSphere().x);
        }
        return values;
    };
    Random first(42);
    Random second(42);
    Random other(43);
    const std::vector<float> sequence = draw(first);
    EXPECT_EQ(sequence, draw(second));
    EXPECT_NE(sequence, draw(other));

    // The generator has already produced a whole sequence; seeding again has to discard that
    // progress completely.
    first.Seed(42);
    EXPECT_EQ(draw(first), sequence);
    // Seeding and drawing go through separate calls to Shared, so both must reach the same
    // generator.
    Random::Shared().Seed(42);
    EXPECT_EQ(draw(Random::Shared()), sequence);
}

TEST(UtilityRandom, IntegerRangeExcludesTheMaximumAndReachesBothEnds) {
    struct Bounds {
        int min, max;
    };
    Random random(7);
    // With 2000 draws over at most ten values, a value that is never seen means it cannot be
    // reached. The range from 3 to 4 holds the single value 3.
    for (const Bounds b : {Bounds{0, 10}, Bounds{-5, 5}, Bounds{3, 4}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(random.Range(b.min, b.max));
        EXPECT_EQ(*seen.begin(), b.min);
        EXPECT_EQ(*seen.rbegin(), b.max - 1);
        EXPECT_EQ(static_cast<int>(seen.size()), b.max - b.min);
    }
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 3), 5);
}

TEST(UtilityRandom, FloatsStayWithinTheirBounds) {
    Random random(11);
    // Started at the opposite ends, so the first draw replaces both.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        const float ranged = random.Range(-2.0f, 3.0f);
        ASSERT_TRUE(ranged >= -2.0f && ranged <= 3.0f) << ranged;
        // Reversed float bounds still span the same interval, unlike reversed integer bounds,
        // which give back the first one.
        const float reversed = random.Range(3.0f, -2.0f);
        ASSERT_TRUE(reversed >= -2.0f && reversed <= 3.0f) << reversed;
    }
    // Guards against a generator that stays in bounds but covers just part of them.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

TEST(UtilityRandom, PointsLieInOrOnTheUnitShapes) {
    Random random(3);
    glm::vec3 sum(0.0f);
    for (int i = 0; i < 2000; ++i) {
        const glm::vec3 inside = random.InsideUnitSphere();
        ASSERT_LE(glm::length(inside), 1.0f);
        ASSERT_NEAR(glm::length(random.OnUnitSphere()), 1.0f, 1e-5f);
        ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.0f);
        sum += inside;
    }
    // Averaging 2000 evenly spread points leaves a mean roughly 0.02 from the centre, so 0.05
    // allows for chance but catches a lean to one side.
    EXPECT_LT(glm::length(sum / 2000.0f), 0.05f) << "spread evenly around the centre";
}

// -------------------------------------------------------------------------------------------- noise

TEST(UtilityPerlin, StaysInTheUnitRangeAndIsHalfOnTheLattice) {
    float lowest = 1.0f;
    float highest = 0.0f;
    // The uneven steps keep the samples from falling on the same spot in each cell, and the
    // negative half covers coordinates where rounding towards zero and rounding down differ.
    for (float x = -40.0f; x < 40.0f; x += 0.173f) {
        for (float y = -40.0f; y < 40.0f; y += 0.191f) {
            const float value = PerlinNoise::Sample(x, y);
            ASSERT_TRUE(value >= 0.0f && value <= 1.0f) << x << ", " << y;
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        const float line = PerlinNoise::Sample(x);
        ASSERT_TRUE(line >= 0.0f && line <= 1.0f) << x;
    }
    // A constant 0.5 would satisfy the range check, so the samples also have to spread well to
    // both sides.
    EXPECT_LT(lowest, 0.25f);
    EXPECT_GT(highest, 0.75f);
    // Gradient noise is zero at whole coordinates, which becomes 0.5 in the range from 0 to 1.
    for (const float lattice : {-3.0f, 0.0f, 1.0f, 17.0f, 1000.0f}) {
        EXPECT_FLOAT_EQ(PerlinNoise::Sample(lattice, lattice + 2.0f), 0.5f);
        EXPECT_FLOAT_EQ(PerlinNoise::Sample(lattice), 0.5f);
    }
}

TEST(UtilityPerlin, ChangesSmoothlyAcrossCellBorders) {
    constexpr float kStep = 1e-3f;
    for (float x = -5.0f; x < 5.0f; x += 0.37f) {
        for (float y = -5.0f; y < 5.0f; y += 0.41f) {
            const float here = PerlinNoise::Sample(x, y);
            // A change below 0.01 over a step of 0.001 limits the slope to about 10 per unit; a
            // jump between cells would exceed it.
            ASSERT_NEAR(PerlinNoise::Sample(x + kStep, y), here, 0.01f) << x << ", " << y;
            ASSERT_NEAR(PerlinNoise::Sample(x, y + kStep), here, 0.01f) << x << ", " << y;
        }
        ASSERT_NEAR(PerlinNoise::Sample(x + kStep), PerlinNoise::Sample(x), 0.01f) << x;
    }
    // The grid above may step over a border, so these pairs straddle one directly, for example at
    // -0.001 and 0.001, where the cell index changes from -1 to 0.
    for (const float border : {-1.0f, 0.0f, 2.0f}) {
        EXPECT_NEAR(PerlinNoise::Sample(border - kStep, 0.3f), PerlinNoise::Sample(border + kStep, 0.3f),
                    0.01f);
        EXPECT_NEAR(PerlinNoise::Sample(border - kStep), PerlinNoise::Sample(border + kStep), 0.01f);
    }
}

}  // namespace
