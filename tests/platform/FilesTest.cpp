#include "platform/storage/Files.h"
#include "platform/SystemFaults.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <set>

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

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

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
        // Room for the start alone, until the rest is read.
        EXPECT_LT(start.start.bytes.capacity(), 1000U);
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

TEST(ReadWholeFile, GoesOnThroughSignalsAtTheOpenAndAtTheRead) {
    const TempFolder folder;
    writeFile(folder / "file", "bytes");
    for (const faults::Call call : {faults::Call::Open, faults::Call::Read}) {
        SCOPED_TRACE(call == faults::Call::Open ? "open" : "read");
        // More than once in a row, as a busy process's timer can.
        faults::inject({.call = call, .error = EINTR, .name = "file", .times = 3});
        const FileBytes read = readWholeFile(folder / "file", 10);
        faults::clear();
        EXPECT_TRUE(read.isWhole()) << read.failure;
        EXPECT_EQ(read.bytes, "bytes");
    }
}

/// How often each folder was opened to be listed while `write` ran.
std::map<std::string, int> foldersReadBy(const std::function<void()>& write) {
    std::vector<std::string> reads;
    faults::watchFolderReads(&reads);
    write();
    faults::watchFolderReads(nullptr);
    std::map<std::string, int> counts;
    for (const std::string& read : reads)
        ++counts[fs::weakly_canonical(read).string()];
    return counts;
}

TEST(WriteWholeFile, ReadsEachFolderOnceARunAndCleansUpTheLeftDraftsOfEveryFileInIt) {
    const TempFolder folder;
    for (const char* inner : {"one", "two"}) {
        fs::create_directory(folder / inner);
        // Left by killed writes of two of the files.
        for (const char* draft : {"a.0123abcd.new", "b.4567cdef.new"})
            writeFile(folder / inner / draft, "");
    }
    const std::map<std::string, int> reads = foldersReadBy([&] {
        for (int round = 0; round < 3; ++round) {
            for (const char* file : {"one/a", "one/b", "one/c", "two/a", "two/b"})
                ASSERT_EQ(writeWholeFile(folder / file, "bytes"), std::nullopt) << file;
        }
    });
    const std::string canonical = fs::canonical(folder.path()).string();
    EXPECT_THAT(reads, ElementsAre(std::pair(canonical + "/one", 1), std::pair(canonical + "/two", 1)));
    EXPECT_THAT(namesIn(folder / "one"), ElementsAre("a", "b", "c"));
    EXPECT_THAT(namesIn(folder / "two"), ElementsAre("a", "b"));
}

/// A write of `bytes` to `file` in a process of its own, killed once its draft is there: the draft it
/// leaves, as a write killed on any disk would.
void leaveADraft(const fs::path& file, const std::string& bytes) {
    const std::size_t before = namesIn(file.parent_path()).size();
    const pid_t writer = fork();
    if (writer == 0) {
        // A byte a second: the draft is there long before the write ends.
        faults::slowDown(1'000'000, 1);
        writeWholeFile(file, bytes);
        _exit(0);
    }
    for (int tries = 0; tries < 10'000 && namesIn(file.parent_path()).size() == before; ++tries) {
        if (waitpid(writer, nullptr, WNOHANG) == writer)
            return;
        usleep(1000);
    }
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
}

/// Whether every character of `name` is whole UTF-8.
bool isWholeUtf8(const std::string& name) {
    for (std::size_t at = 0; at < name.size();) {
        const auto lead = static_cast<unsigned char>(name[at]);
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC0 ? 2
                                                  : 0;
        if (length == 0 || at + length > name.size())
            return false;
        for (std::size_t next = at + 1; next < at + length; ++next) {
            if ((static_cast<unsigned char>(name[next]) & 0xC0) != 0x80)
                return false;
        }
        at += length;
    }
    return true;
}

TEST(WriteWholeFile, TakesANameAsLongAsTheDiskTakesAndCleansUpItsDrafts) {
    const TempFolder folder;
    // The longest that a draft could add its 13 bytes to, the shortest that it could not, and the longest
    // name there is; two names that differ only past the start a draft keeps of them; and one whose cut
    // would fall within a character.
    const std::string start(240, 'n');
    std::string accented(232, 'n');
    for (int letter = 0; letter < 9; ++letter)
        accented += "\u00e9";
    const std::string names[] = {std::string(242, 'n'), std::string(243, 'n'), std::string(255, 'n'),
                                 start + "-first.png",  start + "-other.png",  accented + ".png"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        leaveADraft(folder / name, "the bytes of a killed write");
    }
    const std::set<std::string> drafts = namesIn(folder.path());
    EXPECT_EQ(drafts.size(), std::size(names));
    EXPECT_TRUE(std::ranges::all_of(drafts, isWholeUtf8));
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        EXPECT_EQ(writeWholeFile(folder / name, name), std::nullopt);
        EXPECT_EQ(folder.read(name), name);
        // This file's draft is gone, and those of the files not written yet are still there.
        EXPECT_EQ(namesIn(folder.path()).size(), std::size(names));
    }
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>(std::begin(names), std::end(names)));
}

TEST(WriteWholeFile, KeepsAFileThatIsThereWhereAskedToEvenWhereRenamesCannotKeepOne) {
    using faults::Call;
    for (const bool canKeep : {true, false}) {
        for (const bool isThere : {false, true}) {
            SCOPED_TRACE(std::string(canKeep ? "" : "a file system that cannot rename without replacing, ") +
                         (isThere ? "a file there" : "none there"));
            const TempFolder folder;
            if (isThere)
                writeFile(folder / "file", "old bytes");
            if (!canKeep)
                faults::inject({.call = Call::Rename, .error = EINVAL, .name = ".new"});
            const Written written = writeWholeFile(folder / "file", "new bytes", Existing::Keep);
            faults::clear();
            EXPECT_EQ(written.isMade(), !isThere) << written.failure;
            EXPECT_EQ(written.error, isThere ? EEXIST : 0);
            EXPECT_EQ(folder.read("file"), isThere ? "old bytes" : "new bytes");
            EXPECT_THAT(folder.names(), ElementsAre("file"));
        }
    }
}

} // namespace
} // namespace flockbash
