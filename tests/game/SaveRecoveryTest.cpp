/*
 * Runs Load and Save against files on disk and checks that progress survives damage, failed steps,
 * folders in the way and a killed process. A typical test puts text at the save, backup or
 * temporary path, calls Load, then compares the outcome, the data, the files set aside and what is
 * left on disk. Saves are numbered generations, so the level in a loaded record tells which one it
 * came from. An unreadable save is moved aside unchanged before the backup, or a new game, takes
 * its place.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "SaveTestSupport.h"
#include "game/loot/SaveFile.h"
#include "platform/core/LogCapture.h"

namespace {

using savetest::DataFolder;
using Outcome = SaveFile::Outcome;

// The number n fixes the whole record: Generation(3) has cash 3, level 3 and three entries
// "Item3", while Generation(43) also has three, named "Item43". Building the same number again
// gives the same text, which lets a loaded record be checked against a fresh one.
SaveFile::SaveList Generation(int n) {
    DataHandler::AllData data;
    data.GameCash = static_cast<float>(n);
    data.Level = n;
    // Sizes vary so that a torn write would show as a short or mixed file.
    for (int i = 0; i < n % 40; ++i) data.ItemNames.push_back("Item" + std::to_string(n));
    return {data};
}

// A loaded list is one whole generation: every member agrees on the number it was written with.
void ExpectWholeGeneration(const SaveFile::SaveList& list, int& generation) {
    // On a wrong size this returns before setting generation; callers start it at -1, so a stale
    // number is not mistaken for a loaded one.
    ASSERT_EQ(list.size(), 1u);
    generation = list[0].Level;
    // The level alone says which generation to rebuild; a file mixed from two saves would differ
    // in its cash or item names.
    EXPECT_EQ(SaveFile::ToText(list), SaveFile::ToText(Generation(generation)));
}

// The text in good is generation 3 and in older generation 2, so comparing texts shows whether the
// save or its backup was loaded.
class SaveRecovery : public ::testing::Test {
protected:
    DataFolder folder;
    const std::string good = SaveFile::ToText(Generation(3));
    const std::string older = SaveFile::ToText(Generation(2));
};

TEST_F(SaveRecovery, FirstRunHasNothingToRecover) {
    const SaveFile::LoadResult result = SaveFile::Load(folder.saveFile());
    EXPECT_EQ(result.outcome, Outcome::NoFile);
    EXPECT_TRUE(result.notice.empty());
}

TEST_F(SaveRecovery, EachSaveKeepsThePreviousFileAsBackup) {
    ASSERT_TRUE(SaveFile::Save(folder.saveFile(), Generation(2)));
    ASSERT_TRUE(SaveFile::Save(folder.saveFile(), Generation(3)));
    EXPECT_EQ(folder.Read(folder.saveFile()), good);
    EXPECT_EQ(folder.Read(folder.backupFile()), older);
}

TEST_F(SaveRecovery, AFailedSaveLeavesTheFileAsItWas) {
    ASSERT_TRUE(SaveFile::Save(folder.saveFile(), Generation(3)));
    // Each pass breaks one named step, and the error has to contain that name. Whichever step
    // fails, the target must still hold generation 3 byte for byte, so generation 4 may not reach
    // it early.
    for (const char* step : {"open", "write", "fsync", "close", "backup", "rename"}) {
        platform::Files::SetFailureInjection([step](std::string_view at) { return at == step; });
        std::string error;
        EXPECT_FALSE(SaveFile::Save(folder.saveFile(), Generation(4), &error)) << step;
        EXPECT_NE(error.find(step), std::string::npos) << error;
        platform::Files::SetFailureInjection({});
        EXPECT_EQ(SaveFile::Load(folder.saveFile()).outcome, Outcome::Loaded) << step;
        EXPECT_EQ(folder.Read(folder.saveFile()), good) << step;
    }
}

TEST_F(SaveRecovery, DamagedFileIsKeptAsideAndTheBackupLoaded) {
    // Half of the text ends before the outer list is closed, so it cannot parse.
    const std::string damaged = good.substr(0, good.size() / 2);
    folder.Write(folder.backupFile(), older);
    folder.Write(folder.saveFile(), damaged);
    platform::LogCapture log;

    const SaveFile::LoadResult result = SaveFile::Load(folder.saveFile());

    EXPECT_EQ(result.outcome, Outcome::RestoredFromBackup);
    EXPECT_EQ(SaveFile::ToText(result.data), older);
    ASSERT_EQ(result.setAside.size(), 1u);
    EXPECT_EQ(folder.Read(result.setAside[0]), damaged) << "the damaged bytes are kept unchanged";
    EXPECT_NE(result.notice.find(result.setAside[0].filename().string()), std::string::npos) << result.notice;
    EXPECT_NE(result.notice.find("last good copy"), std::string::npos) << result.notice;
    EXPECT_EQ(folder.Read(folder.saveFile()), older) << "the save file is whole again";
    EXPECT_EQ(folder.Read(folder.backupFile()), older) << "and the backup is still there";
    EXPECT_TRUE(log.Contains("could not be read")) << "the reason is logged";

    ASSERT_TRUE(SaveFile::Save(folder.saveFile(), Generation(5)));
    EXPECT_EQ(folder.Read(result.setAside[0]), damaged) << "later saves leave the damaged copy alone";
}

TEST_F(SaveRecovery, WithNoGoodCopyEveryDamagedFileIsKeptAndANewGameStarts) {
    struct Case {
        const char* name;
        const char* file;    // nullptr: absent
        const char* backup;  // nullptr: absent
        size_t kept;
    };
    const Case cases[] = {
        {"empty file, no backup", "", nullptr, 1},
        {"garbage file, no backup", "\x01\xff not json", nullptr, 1},
        {"both damaged", "[{", "[{\"Level\":\"four\"}]", 2},
        {"no file, damaged backup", nullptr, "[]", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder own;
        if (c.file) own.Write(own.saveFile(), c.file);
        if (c.backup) own.Write(own.backupFile(), c.backup);

        const SaveFile::LoadResult result = SaveFile::Load(own.saveFile());

        EXPECT_EQ(result.outcome, Outcome::StartedNewGame);
        EXPECT_NE(result.notice.find("new game"), std::string::npos) << result.notice;
        EXPECT_EQ(result.setAside.size(), c.kept);
        EXPECT_EQ(own.SetAsideFiles().size(), c.kept);
        // Both paths end up free, so the next start does not meet the same damage again.
        EXPECT_FALSE(platform::Files::Exists(own.saveFile()));
        EXPECT_FALSE(platform::Files::Exists(own.backupFile()));
        if (c.file) {
            // The save file comes first in the list, ahead of a damaged backup.
            EXPECT_EQ(own.Read(result.setAside[0]), c.file);
        }
    }
}

TEST_F(SaveRecovery, MissingFileWithAGoodBackupLoadsTheBackup) {
    // With no backup either, this would be a first run with NoFile; with one, the missing save is
    // put back from it.
    folder.Write(folder.backupFile(), good);
    const SaveFile::LoadResult result = SaveFile::Load(folder.saveFile());
    EXPECT_EQ(result.outcome, Outcome::RestoredFromBackup);
    EXPECT_EQ(folder.Read(folder.saveFile()), good);
}

TEST_F(SaveRecovery, RepeatedDamageNeverOverwritesAnEarlierDamagedCopy) {
    for (int i = 0; i < 3; ++i) {
        // Each round damages the same path with different text, so three files remain only if each
        // is set aside under a name of its own.
        folder.Write(folder.saveFile(), "broken " + std::to_string(i));
        SaveFile::Load(folder.saveFile());
    }
    EXPECT_EQ(folder.SetAsideFiles().size(), 3u);
}

// A folder where a save file belongs stops every save ("backup failed ... Is a directory"): it is
// set aside like a damaged file, the player is told, and saving works again.
TEST_F(SaveRecovery, AFolderInTheWayIsSetAsideAndSavingGoesOn) {
    struct Case {
        const char* name;
        std::filesystem::path (DataFolder::*inTheWay)() const;
        Outcome outcome;
    };
    // With the save blocked, the backup has to be used. With the backup blocked, the save itself
    // still loads, yet the folder is moved and the notice names it.
    const Case cases[] = {
        {"in place of the save", &DataFolder::saveFile, Outcome::RestoredFromBackup},
        {"in place of the backup", &DataFolder::backupFile, Outcome::Loaded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder own;
        own.Write(own.saveFile(), good);
        own.Write(own.backupFile(), older);
        const std::filesystem::path blocked = (own.*c.inTheWay)();
        // The file has to go first, since a directory cannot be created where a regular file
        // stands.
        std::filesystem::remove(blocked);
        std::filesystem::create_directories(blocked / "inside");

        const SaveFile::LoadResult result = SaveFile::Load(own.saveFile());
        EXPECT_EQ(result.outcome, c.outcome);
        ASSERT_EQ(result.setAside.size(), 1u);
        EXPECT_TRUE(std::filesystem::is_directory(result.setAside[0] / "inside")) << "kept whole, aside";
        EXPECT_NE(result.notice.find(result.setAside[0].filename().string()), std::string::npos)
            << result.notice;
        std::string error;
        EXPECT_TRUE(SaveFile::Save(own.saveFile(), Generation(7), &error)) << error;
    }

    // The same mid-game: the save moves the folder aside and tells the caller.
    ASSERT_TRUE(SaveFile::Save(folder.saveFile(), Generation(3)));
    std::filesystem::create_directories(folder.backupFile());
    std::vector<std::filesystem::path> setAside;
    std::string error;
    // Save succeeds despite the folder at the backup path, reports the move through its last
    // argument, and still stores generation 3 as the backup.
    EXPECT_TRUE(SaveFile::Save(folder.saveFile(), Generation(4), &error, &setAside)) << error;
    EXPECT_EQ(setAside.size(), 1u);
    EXPECT_EQ(folder.Read(folder.backupFile()), good);
}

// A save killed before its rename leaves MyAppData.json.tmp. Start-up removes it, unless it is the
// only whole copy of the newest progress.
TEST_F(SaveRecovery, AnUnfinishedSaveIsClearedOrFinished) {
    const std::string newer = SaveFile::ToText(Generation(4));
    struct Case {
        const char* name;
        const char* file;  // nullptr: absent; "good" or damaged text
        std::string temporary;
        Outcome outcome;
        int generation;
    };
    // A good save file wins even over a whole, newer temporary, so the first row stays at
    // generation 3. Without a good save, a whole temporary with generation 4 is preferred to the
    // backup with 2. A temporary torn at 40 characters is not used, which leaves the backup in the
    // last row.
    const Case cases[] = {
        {"good file, whole temporary", "good", newer, Outcome::Loaded, 3},
        {"good file, torn temporary", "good", newer.substr(0, 40), Outcome::Loaded, 3},
        {"no file, whole temporary", nullptr, newer, Outcome::Loaded, 4},
        {"damaged file, whole temporary", "[{\"Lev", newer, Outcome::RestoredFromBackup, 4},
        {"damaged file, torn temporary", "[{\"Lev", newer.substr(0, 40), Outcome::RestoredFromBackup, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder own;
        own.Write(own.backupFile(), older);
        // The word good is a marker that is swapped for the fixture's text; other strings are
        // written as they are.
        if (c.file) own.Write(own.saveFile(), std::string(c.file) == "good" ? good : c.file);
        const std::filesystem::path temporary = platform::Files::TemporaryPath(own.saveFile());
        own.Write(temporary, c.temporary);

        const SaveFile::LoadResult result = SaveFile::Load(own.saveFile());
        EXPECT_EQ(result.outcome, c.outcome);
        int generation = -1;
        ExpectWholeGeneration(result.data, generation);
        EXPECT_EQ(generation, c.generation);
        EXPECT_FALSE(std::filesystem::exists(temporary));
        EXPECT_EQ(own.Read(own.saveFile()), SaveFile::ToText(result.data))
            << "the save file holds what loaded";
    }
}

// A child process saves in a tight loop and is killed at random moments; whatever moment the kill
// hits, the file on disk is one whole save, the old one or the new one.
TEST_F(SaveRecovery, KilledMidSaveLeavesAWholeSave) {
    constexpr int kKills = 40;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    int lastGeneration = 0;
    // Gives every round a file to load, even if the first child dies before finishing a save.
    ASSERT_TRUE(SaveFile::Save(folder.saveFile(), Generation(lastGeneration)));

    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot run on into the checks or clean up
            // the shared folder; the kill is what ends it.
            for (int n = lastGeneration + 1;; ++n) SaveFile::Save(folder.saveFile(), Generation(n));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Once the child is gone, nothing is still writing while Load looks at the files.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const SaveFile::LoadResult result = SaveFile::Load(folder.saveFile());
        ASSERT_EQ(result.outcome, Outcome::Loaded) << "kill " << kill;
        ASSERT_FALSE(std::filesystem::exists(platform::Files::TemporaryPath(folder.saveFile())))
            << "kill " << kill << ": the unfinished save is cleared away";
        int generation = -1;
        ExpectWholeGeneration(result.data, generation);
        // Equal is allowed, because a delay near 0 can kill the child before its first save is
        // done.
        ASSERT_GE(generation, lastGeneration) << "a save never goes back in time";
        lastGeneration = generation;
    }
    EXPECT_TRUE(folder.SetAsideFiles().empty());
    EXPECT_GT(lastGeneration, 0) << "the child got to save at least once";
}

// Truncated, garbled and hostile files: the loader never crashes, never loads them, keeps them
// aside and falls back to the good backup.
TEST_F(SaveRecovery, DamagedOrHostileFilesFallBackToTheBackup) {
    std::vector<std::string> inputs;
    // Cuts fall at 0, 7, 14 and so on; each is shorter than the full text, so the closing bracket
    // is missing.
    for (size_t cut = 0; cut < good.size(); cut += 7) inputs.push_back(good.substr(0, cut));
    std::mt19937 random(99);
    for (int i = 0; i < 150; ++i) {
        std::string garbled = good;
        // One to four bytes are replaced, and a replacement may equal the old byte or land where
        // it does no harm, so some of these can still load.
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < flips; ++f)
            garbled[random() % garbled.size()] = static_cast<char>(random() % 256);
        inputs.push_back(garbled);
    }
    std::string hugeList = R"([{"InevtoryData":[)";
    for (size_t i = 0; i <= SaveFile::kMaxListLength; ++i) hugeList += i ? ",{}" : "{}";
    hugeList += "]}]";
    // Not every entry has to be refused: a GameLevels of -2147483648 or a GameCash of 1e40 is well
    // formed and merely out of range, so it is brought into range and loads. The explicit length
    // 24 keeps the zero byte and the text after it: 16 characters of list, the zero, and 7 more.
    const std::string hostile[] = {
        hugeList,
        std::string(200000, '['),
        std::string(200000, '{'),
        R"([{"GameCash":{"a":1}}])",
        R"([{"Level":true}])",
        R"([{"WeaponData":[{"Positions":{"x":1}}]}])",
        R"([{"InevtoryData":[{"Items":[{"Positions":[1,2,3]}]}]}])",
        R"([{"GameLevels":-2147483648}])",
        R"([{"TotalCurrentLevelXp":1e300}])",
        R"([{"Xp":-Infinity}])",
        R"([{"GameCash":1e40}])",
        R"([{"Level":99999999999999999999999}])",
        R"([{"ItemNames":"not a list"}])",
        R"([{"ItemNames":[{"deep":[[[]]]}]}])",
        R"([{"Name":"\ud800"}])",
        std::string("[{\"GameCash\":1}]\0garbage", 24),
        "\xef\xbb\xbf",
        "[{}",
        "[{}]]",
    };
    inputs.insert(inputs.end(), std::begin(hostile), std::end(hostile));

    int loadedAnyway = 0;
    for (size_t i = 0; i < inputs.size(); ++i) {
        // Both files are written afresh, so no round depends on what an earlier Load left at these
        // paths.
        folder.Write(folder.backupFile(), older);
        folder.Write(folder.saveFile(), inputs[i]);
        const SaveFile::LoadResult result = SaveFile::Load(folder.saveFile());
        if (result.outcome == Outcome::Loaded) {
            // A flip inside a number or a name can leave a valid file; it then reads like any file.
            std::string reason;
            EXPECT_TRUE(SaveFile::FromText(inputs[i], reason)) << "input " << i;
            ++loadedAnyway;
            continue;
        }
        ASSERT_EQ(result.outcome, Outcome::RestoredFromBackup) << "input " << i;
        EXPECT_EQ(SaveFile::ToText(result.data), older) << "input " << i;
        ASSERT_EQ(result.setAside.size(), 1u) << "input " << i;
        EXPECT_EQ(folder.Read(result.setAside[0]), inputs[i]) << "input " << i;
        std::filesystem::remove(result.setAside[0]);
    }
    // Keeps the test meaningful: if a quarter or more of the inputs loaded, too few would be
    // exercising the recovery.
    EXPECT_LT(loadedAnyway, static_cast<int>(inputs.size()) / 4);
}

}  // namespace
