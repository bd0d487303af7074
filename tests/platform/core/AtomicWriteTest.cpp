/*
 * Checks that Files::WriteAtomic replaces a file completely or leaves the old one as it was, and
 * that it keeps the previous content as a backup. A hook set through Files::SetFailureInjection is
 * asked at the named steps of a write; it can record them or make one fail. The tests write known
 * generations into a folder of their own, set the hook, write again and then look at target,
 * backup, temporary file and error text. The hook is static state and stays set until it is
 * cleared, so it goes in only after the generations are written.
 */
#include "platform/core/Files.h"
#include "platform/core/LogCapture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::Files;

class AtomicWrite : public ::testing::Test {
protected:
    void SetUp() override {
        // Tells apart the tests run in one process, while the process id tells apart the
        // processes, so leftovers of one test cannot reach another.
        static std::atomic<int> counter{0};
        folder_ = fs::temp_directory_path() /
                  ("hm-atomic-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(folder_);
        target_ = folder_ / "MyAppData.json";
    }

    void TearDown() override {
        // Cleared first: the hooks refer to local variables of the test body, which are gone by
        // now, and a later write would call into them.
        Files::SetFailureInjection({});
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path Sibling(const char* suffix) const {
        fs::path path = target_;
        // `+=` appends to the file name, giving "MyAppData.json.tmp"; `/` would name an entry
        // inside a folder called MyAppData.json.
        path += suffix;
        return path;
    }

    // Leaves "old" in the target and "older" in its backup.
    void WriteTwoGenerations() {
        ASSERT_TRUE(Files::WriteAtomic(target_, "older"));
        ASSERT_TRUE(Files::WriteAtomic(target_, "old"));
    }

    fs::path folder_;
    fs::path target_;
};

TEST_F(AtomicWrite, ReplacesContentAndKeepsThePreviousFileAsBackup) {
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end after "a". The line ending and the 0xff byte would show any text conversion on the way.
    const std::string binary("a\0b\r\n\xff", 6);

    ASSERT_TRUE(Files::WriteAtomic(target_, binary));
    EXPECT_EQ(Files::ReadAllText(target_), binary);
    EXPECT_FALSE(Files::Exists(Files::BackupPath(target_))) << "no previous file, so no backup";

    ASSERT_TRUE(Files::WriteAtomic(target_, "second"));
    ASSERT_TRUE(Files::WriteAtomic(target_, "third"));
    EXPECT_EQ(Files::ReadAllText(target_), "third");
    EXPECT_EQ(Files::ReadBackup(target_), "second");
    EXPECT_FALSE(fs::exists(Sibling(".tmp")));
}

TEST_F(AtomicWrite, FlushesTheNewFileAndKeepsTheBackupBeforeReplacing) {
    WriteTwoGenerations();
    std::vector<std::string> steps;
    Files::SetFailureInjection([&](std::string_view step) {
        steps.emplace_back(step);
        // False lets the step go ahead; true makes it fail.
        return false;
    });

    ASSERT_TRUE(Files::WriteAtomic(target_, "new"));

    // The order is what protects the data. Content is flushed before the rename, or a crash could
    // leave the final name on a file whose data never reached the disk. The backup is made before
    // the rename, which takes the old file's place. Syncing the folder last makes the rename
    // itself durable.
    const std::vector<std::string> expected = {"open",   "write",  "fsync",    "close",
                                               "backup", "rename", "fsync-dir"};
    EXPECT_EQ(steps, expected);
}

struct FailedStep {
    const char* step;
    // "older" as long as the backup has not been renewed, "old" once it has. Only a failing rename
    // comes after that step, so then target and backup both hold "old".
    const char* backupAfter;  // the previous good file is kept either way
};

class AtomicWriteFailure : public AtomicWrite, public ::testing::WithParamInterface<FailedStep> {};

TEST_P(AtomicWriteFailure, LeavesTheOldFileIntactAndReportsTheStep) {
    WriteTwoGenerations();
    const std::string failing = GetParam().step;
    Files::SetFailureInjection([&](std::string_view step) { return step == failing; });

    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(target_, "new", &error));

    EXPECT_EQ(Files::ReadAllText(target_), "old");
    EXPECT_EQ(Files::ReadBackup(target_), GetParam().backupAfter);
    EXPECT_FALSE(fs::exists(Sibling(".tmp")));
    EXPECT_NE(error.find(failing + " failed"), std::string::npos) << error;
    EXPECT_NE(error.find(target_.string()), std::string::npos) << error;
    EXPECT_NE(error.find("injected failure"), std::string::npos) << error;
}

// "fsync-dir" is left out, because by then the new file is in place and the write counts as a
// success; it has its own test. The last argument names the cases after their step, which works as
// these are plain letters: GoogleTest allows only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(AtomicWrite, AtomicWriteFailure,
                         ::testing::Values(FailedStep{"open", "older"}, FailedStep{"write", "older"},
                                           FailedStep{"fsync", "older"}, FailedStep{"close", "older"},
                                           FailedStep{"backup", "older"}, FailedStep{"rename", "old"}),
                         [](const auto& info) { return std::string(info.param.step); });

TEST_F(AtomicWrite, ReportsTheSystemReasonWhenTheTemporaryCannotBeCreated) {
    WriteTwoGenerations();
    // Opening a folder for writing fails with EISDIR, a real system error without the hook, so the
    // message must carry the system's own text.
    fs::create_directory(Sibling(".tmp"));  // something else owns the temporary's name

    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(target_, "new", &error));

    EXPECT_EQ(Files::ReadAllText(target_), "old");
    EXPECT_NE(error.find(Sibling(".tmp").string()), std::string::npos) << error;
    EXPECT_NE(error.find(std::strerror(EISDIR)), std::string::npos) << error;
}

TEST_F(AtomicWrite, FailsCleanlyIntoAMissingFolder) {
    const fs::path target = folder_ / "missing" / "MyAppData.json";

    std::string error;
    // The write does not create folders: the missing one is reported as ENOENT and is still
    // missing afterwards.
    EXPECT_FALSE(Files::WriteAtomic(target, "new", &error));

    EXPECT_NE(error.find(std::strerror(ENOENT)), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(AtomicWrite, FolderSyncFailureKeepsTheNewFileAndWarns) {
    WriteTwoGenerations();
    Files::SetFailureInjection([](std::string_view step) { return step == "fsync-dir"; });
    platform::LogCapture capture;

    // The rename is already done, so reporting failure would wrongly suggest that the old content
    // is still there. Only the durability of the rename is in doubt, which is worth a warning.
    EXPECT_TRUE(Files::WriteAtomic(target_, "new"));

    EXPECT_EQ(Files::ReadAllText(target_), "new");
    EXPECT_EQ(Files::ReadBackup(target_), "old");
    EXPECT_EQ(capture.Count(platform::Log::Level::Warning, "fsync-dir failed"), 1);
}

}  // namespace
