#include "platform/storage/Files.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>

namespace flockbash {
namespace {

namespace fs = std::filesystem;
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
