#include "platform/storage/Files.h"
#include "platform/SystemFaults.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>

namespace flockbash {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(ReadWholeFile, GivesAPlainFileWithinItsBoundWhole) {
    const TempFolder folder;
    for (const std::string& bytes : {std::string(), std::string("x"), std::string(100'000, '\0')}) {
        writeFile(folder / "file", bytes);
        const FileBytes read = readWholeFile(folder / "file", bytes.size());
        EXPECT_TRUE(read.isWhole()) << read.failure;
        EXPECT_EQ(read.bytes, bytes);
    }
}

TEST(ReadWholeFile, RefusesWhatIsNoPlainFileWithinTheBoundWithoutWaiting) {
    const TempFolder folder;
    writeFile(folder / "large", std::string(11, 'x'));
    fs::create_directory(folder / "folder");
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    // A sparse gigabyte: refused by its size, unread.
    writeFile(folder / "huge", "");
    fs::resize_file(folder / "huge", std::uintmax_t{1} << 30);
    const struct {
        const char* name;
        const char* failure;
        int error;
    } cases[] = {
        {"missing", "No such file or directory", ENOENT},
        {"large", "it holds 11 bytes, more than the 10 it may", 0},
        {"huge", "it holds 1073741824 bytes, more than the 10 it may", 0},
        {"folder", "it is a directory, not a file", 0},
        {"pipe", "it is a named pipe, not a file", 0},
        {"large/below", "Not a directory", ENOTDIR},
    };
    for (const auto& [name, failure, error] : cases) {
        const FileBytes read = readWholeFile(folder / name, 10);
        EXPECT_FALSE(read.isWhole()) << name;
        EXPECT_EQ(read.failure, failure) << name;
        EXPECT_EQ(read.error, error) << name;
        EXPECT_TRUE(read.bytes.empty()) << name;
    }
}

TEST(ReadWholeFile, RefusesADeviceBehindALinkUnread) {
    // Through a link, which open follows: what is checked is what was opened, not the link.
    const TempFolder folder;
    fs::create_symlink("/dev/zero", folder / "zero");
    const FileBytes read = readWholeFile(folder / "zero", 10);
    EXPECT_THAT(read.failure, HasSubstr("device"));
}

TEST(CheckFile, TakesAPlainFileOfAnySizeUnreadAndRefusesTheRestWithoutWaiting) {
    const TempFolder folder;
    writeFile(folder / "huge", "");
    fs::resize_file(folder / "huge", std::uintmax_t{1} << 40);
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    const FileBytes huge = checkFile(folder / "huge");
    EXPECT_TRUE(huge.isWhole()) << huge.failure;
    EXPECT_TRUE(huge.bytes.empty());
    EXPECT_EQ(checkFile(folder / "pipe").failure, "it is a named pipe, not a file");
    EXPECT_EQ(checkFile(folder / "missing").error, ENOENT);
}

fs::perms permissions(const fs::path& file) { return fs::status(file).permissions(); }

/// A folder that holds an old file, under its own name and behind a link.
struct OldFile : testing::Test {
    TempFolder folder;
    OldFile() {
        writeFile(folder / "old", "old bytes");
        fs::permissions(folder / "old",
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write);
        fs::create_symlink("old", folder / "link");
    }
    /// Whatever is in the folder is as it was, and nothing has been left beside it.
    void expectUntouched() const {
        EXPECT_THAT(folder.names(), ElementsAre("link", "old"));
        EXPECT_EQ(folder.read("old"), "old bytes");
        EXPECT_EQ(fs::read_symlink(folder / "link"), "old");
    }
};

TEST_F(OldFile, IsReplacedWholeThroughItsNameOrItsLinkKeepingItsMode) {
    for (const char* name : {"old", "link"}) {
        EXPECT_EQ(writeWholeFile(folder / name, std::string("new bytes of ") + name), std::nullopt) << name;
        EXPECT_EQ(folder.read("old"), std::string("new bytes of ") + name);
        EXPECT_TRUE(fs::is_symlink(folder / "link"));
        EXPECT_EQ(permissions(folder / "old"),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write);
        EXPECT_THAT(folder.names(), ElementsAre("link", "old"));
    }
    // Whatever the process's mask, a new file is readable by all.
    const mode_t mask = umask(077);
    EXPECT_EQ(writeWholeFile(folder / "new", ""), std::nullopt);
    umask(mask);
    EXPECT_EQ(permissions(folder / "new"), fs::perms::owner_read | fs::perms::owner_write |
                                               fs::perms::group_read | fs::perms::others_read);
}

TEST_F(OldFile, KeepsItsOwnerWherePermitted) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file away";
    ASSERT_EQ(chown((folder / "old").c_str(), 4321, 4322), 0);
    EXPECT_EQ(writeWholeFile(folder / "link", "new"), std::nullopt);
    struct stat status {};
    ASSERT_EQ(stat((folder / "old").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 4322u);
}

TEST_F(OldFile, StaysAsItWasWhenAnyStepOfTheWriteFails) {
    using faults::Call;
    const struct {
        Call call;
        int error;
        const char* reason;
    } cases[] = {
        {Call::Open, EACCES, "Permission denied"},
        {Call::Write, ENOSPC, "only 0 of 9 bytes were written (No space left on device)"},
        {Call::Fsync, EIO, "Input/output error"},
        // As a disk on the network tells of a write that failed.
        {Call::Close, EIO, "Input/output error"},
        {Call::Rename, EXDEV, "Invalid cross-device link"},
    };
    for (const auto& [call, error, reason] : cases) {
        for (const char* name : {"old", "link"}) {
            // Only the draft's calls fail: it is the one file whose name holds ".new".
            faults::inject({.call = call, .error = error, .name = ".new"});
            const std::optional<std::string> problem = writeWholeFile(folder / name, "new bytes");
            faults::clear();
            EXPECT_EQ(problem, reason) << name;
            expectUntouched();
        }
    }
}

TEST_F(OldFile, RefusesWhatIsNoRegularFileWithoutWaitingOnIt) {
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_directory(folder / "folder");
    fs::create_symlink("/dev/null", folder / "device");
    const std::pair<const char*, const char*> cases[] = {
        {"pipe", "it is a named pipe, not a file"},
        {"folder", "it is a directory, not a file"},
        {"device", "it is a device, not a file"},
    };
    for (const auto& [name, reason] : cases)
        EXPECT_EQ(writeWholeFile(folder / name, "new bytes"), reason) << name;
    EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
    EXPECT_TRUE(fs::is_empty(folder / "folder"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_THAT(folder.names(), ElementsAre("device", "folder", "link", "old", "pipe"));
}

TEST_F(OldFile, CleansUpTheDraftsOfEndedWritesAndNoneInUse) {
    // Beside a draft that a killed write left, one that a write holds and names that are no drafts.
    for (const char* name :
         {"old.0123abcd.new", "old.4567cdef.new", "old.new", "old.0123abcd.tmp", "older.0123abcd.new"})
        writeFile(folder / name, "");
    const int inUse = open((folder / "old.4567cdef.new").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(inUse, LOCK_EX), 0);
    EXPECT_EQ(writeWholeFile(folder / "link", "new bytes"), std::nullopt);
    close(inUse);
    EXPECT_THAT(folder.names(), ElementsAre("link", "old", "old.0123abcd.tmp", "old.4567cdef.new", "old.new",
                                            "older.0123abcd.new"));
}

// The rest comes from the file that was opened and checked, whatever has become of its path since.
TEST(ReadFileStart, ReadsTheRestFromTheFileItOpened) {
    const TempFolder folder;
    std::string bytes;
    for (int i = 0; i < 100'000; ++i)
        bytes += static_cast<char>(i * 7);
    const struct {
        const char* what;
        std::function<void(const fs::path&)> meanwhile;
        std::string whole;
        const char* failure;
    } cases[] = {
        {"left as it was", [](const fs::path&) {}, bytes, ""},
        {"swapped for a pipe",
         [](const fs::path& file) {
             fs::remove(file);
             ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
         },
         bytes, ""},
        {"swapped for another file",
         [](const fs::path& file) {
             fs::remove(file);
             writeFile(file, "other");
         },
         bytes, ""},
        {"grown past the bound", [](const fs::path& file) { std::ofstream(file, std::ios::app) << 'x'; }, "",
         "it holds 100001 bytes, more than the 100000 it may"},
    };
    for (const auto& [what, meanwhile, whole, failure] : cases) {
        SCOPED_TRACE(what);
        fs::remove(folder / "file");
        writeFile(folder / "file", bytes);
        FileStart start = readFileStart(folder / "file", bytes.size(), 10);
        ASSERT_TRUE(start.start.isWhole());
        EXPECT_EQ(start.start.bytes, bytes.substr(0, start.start.bytes.size()));
        EXPECT_GE(start.start.bytes.size(), 10U);
        EXPECT_TRUE(start.rest);
        meanwhile(folder / "file");
        const FileBytes read = readRest(start);
        EXPECT_EQ(read.bytes, whole);
        EXPECT_EQ(read.failure, failure);
        EXPECT_FALSE(start.rest);
    }
    // A file no longer than its start is whole at once.
    const FileStart small = readFileStart(folder / "small", 10, 10);
    EXPECT_EQ(small.start.error, ENOENT);
    writeFile(folder / "small", "0123456789");
    FileStart whole = readFileStart(folder / "small", 10, 20);
    EXPECT_FALSE(whole.rest);
    EXPECT_EQ(readRest(whole).bytes, "0123456789");
}

} // namespace
} // namespace flockbash
