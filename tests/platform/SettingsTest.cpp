#include "platform/storage/Settings.h"
#include "platform/SystemFaults.h"
#include "platform/storage/Files.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace flockbash {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

std::pair<dev_t, ino_t> identity(const fs::path& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return {status.st_dev, status.st_ino};
}

/// Containers nested `levels` deep.
std::string nest(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

struct SettingsFile : testing::Test {
    TempFolder folder;
    std::filesystem::path file = folder / "settings.json";
};

TEST_F(SettingsFile, OnlyWhatIsFlushedLasts) {
    Settings first(folder / "new/settings.json");
    first.setInt("gold", -5);
    first.setBool("isBGM", false);
    first.flush();
    first.setInt("gold", 99);

    const Settings second(folder / "new/settings.json");
    EXPECT_EQ(second.getInt("gold"), -5);
    EXPECT_FALSE(second.getBool("isBGM", true));
}

TEST_F(SettingsFile, WrongTypesGiveTheDefaultAndUnknownKeysSurvive) {
    folder.write("settings.json",
                 R"({"a": "7", "b": 7.5, "c": 99999999999, "d": true, "e": 0, "later": {"x": [1]}})");
    Settings store(file);
    for (const char* key : {"a", "b", "c", "d", "absent"})
        EXPECT_EQ(store.getInt(key, 3), 3) << key;
    EXPECT_TRUE(store.getBool("e", true));

    store.setInt("gold", 1);
    store.flush();
    EXPECT_EQ(Settings(file).flushed("later"), R"({"x":[1]})");
}

TEST_F(SettingsFile, AnUnreadableFileIsKeptAsideAndTheLineSaysWhy) {
    const std::pair<std::string, const char*> files[] = {
        {"", "empty"},
        {R"({"gold": 50)", "line 1, column 12"},
        {"\xff\xfe garbage", "parse error"},
        {"[1, 2]", "not a JSON object"},
        {R"({"gold": 50, "later": )" + nest(64) + "}", "nested more than 64 deep"},
        // Numbers beyond a double's range.
        {R"({"gold": 700, "x": 1e999})", "number overflow parsing '1e999'"},
        {R"({"x": 1e400, "gold": 700})", "number overflow parsing '1e400'"},
        {R"({"gold": 700, "x": -1e400})", "number overflow parsing '-1e400'"},
        {R"({"gold": 700, "x": )" + std::string(400, '9') + "}", "number overflow parsing '999"},
        {R"({"gold": 700, "later": [1, [2, 1e999]]})", "number overflow"},
    };
    for (const auto& [contents, reason] : files) {
        folder.write("settings.json", contents);
        CaptureStderr();
        EXPECT_EQ(Settings(file).getInt("gold"), 0);
        EXPECT_THAT(GetCapturedStderr(), AllOf(HasSubstr(file), HasSubstr(reason)));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(folder.read("settings.json.unreadable-2"), R"({"gold": 50)");
}

TEST_F(SettingsFile, AFailedWriteIsReportedAndPlayGoesOn) {
    folder.write("in-the-way", "");
    Settings store(folder / "in-the-way/settings.json");
    store.setInt("gold", 5);
    CaptureStderr();
    store.flush();
    EXPECT_THAT(GetCapturedStderr(), HasSubstr("cannot save"));
    EXPECT_EQ(store.getInt("gold"), 5);
    EXPECT_FALSE(store.flushed("gold"));
}

TEST_F(SettingsFile, KilledWhileFlushingItHoldsTheOldValuesOrTheNew) {
    std::mt19937 chance(1);
    int flushes = 0;
    for (unsigned kills = 0; flushes < 1000 || kills < 200; ++kills) {
        const pid_t writer = fork();
        if (writer == 0) {
            for (Settings store(file);; store.flush()) {
                store.setInt("count", store.getInt("count") + 1);
                store.setInt("copy", store.getInt("count"));
            }
        }
        // The writers live longer and longer, so that even a slow disk gets its flushes done.
        usleep(static_cast<useconds_t>(chance() % (4000 + 50 * kills)));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        const Settings survivor(file);
        ASSERT_GE(survivor.getInt("count"), flushes);
        flushes = survivor.getInt("count");
        ASSERT_EQ(survivor.getInt("copy"), flushes);
        ASSERT_FALSE(std::filesystem::exists(folder / "settings.json.unreadable"));
    }
    // The drafts that the killed saves left go with the next save.
    Settings next(file);
    next.setInt("count", flushes + 1);
    next.flush();
    EXPECT_THAT(folder.names(), testing::ElementsAre("settings.json"));
}

TEST_F(SettingsFile, ASaveSyncsTheNewFileAndThenItsFolder) {
    fs::create_directory(folder / "real");
    fs::create_symlink("real/settings.json", folder / "linked.json");
    const std::pair<fs::path, fs::path> saves[] = {{file, folder.path()},
                                                   {folder / "linked.json", folder / "real"}};
    for (const auto& [path, home] : saves) {
        Settings store(path);
        store.setInt("gold", 1);
        std::vector<std::pair<dev_t, ino_t>> syncs;
        faults::watchSyncs(&syncs);
        store.flush();
        faults::watchSyncs(nullptr);
        EXPECT_THAT(syncs, testing::ElementsAre(identity(path), identity(home))) << path;
    }
}

/// Gives up, on the calling thread alone, root's right to read and search any file, so that the
/// files' modes hold as they do for a player. A player has no such right to give up.
bool obeyFileModes() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    return syscall(SYS_capset, &header, data) == 0;
}

struct OpenedStore {
    std::optional<Settings> store;
    bool hasOpenedPipe = false;
};

/// The store, opened as a player would open it: on a thread that obeys the files' modes. When a pipe
/// stands in the file's place, this thread answers whoever opens it to read, so that a store that
/// does cannot hang the test.
OpenedStore openAsPlayer(const fs::path& file) {
    OpenedStore opened;
    std::atomic<bool> isOpen = false;
    std::thread player([&] {
        obeyFileModes();
        opened.store.emplace(file);
        isOpen = true;
    });
    for (const bool isPipe = fs::is_fifo(file); isPipe && !isOpen; std::this_thread::yield()) {
        if (const int writer = open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); writer >= 0) {
            opened.hasOpenedPipe = true;
            close(writer);
        }
    }
    player.join();
    return opened;
}

/// Whether a file of mode 000 is unreadable here, as it is for a player.
bool canHideFiles() {
    const TempFolder folder;
    folder.write("hidden", "");
    fs::permissions(folder / "hidden", fs::perms::none);
    bool isHidden = false;
    std::thread([&] {
        isHidden = obeyFileModes() && open((folder / "hidden").c_str(), O_RDONLY) < 0;
    }).join();
    return isHidden;
}

/// An unknown key's value, written compactly, as wide and as deep as a settings file may hold.
const std::string later = [] {
    std::string wide = "[0]";
    for (int copy = 1; copy < 1000; ++copy)
        wide += ",[0]";
    return R"({"deep":)" + nest(62) + R"(,"wide":[)" + wide + "]}";
}();
const std::string swollen = R"({"gold": 7, "haveItem1": true, "later": )" + later + "}";

/// Valid values, beside a value nested a hundred thousand deep: 200 KB.
const std::string deep = R"({"gold": 7, "haveItem1": true, "later": )" + nest(100'000) + "}";

/// Valid values, and one more long enough that a save falls short of the limit below.
const std::string longer = R"({"gold": 7, "haveItem1": true, "later": ")" + std::string(8000, 'x') + "\"}";

constexpr std::uintmax_t gibibyte = 1 << 30;

fs::perms permissions(const fs::path& file) { return fs::status(file).permissions(); }

/// Whether a regular file in the folder looks like a draft of a save.
bool hasDraft(const fs::path& folder) {
    return std::ranges::any_of(fs::directory_iterator(folder), [](const fs::directory_entry& entry) {
        return entry.is_regular_file() && entry.path().extension() == ".new";
    });
}

/// Something that a player's disk can hold in the settings file's place, beside valid values.
struct Hostile {
    const char* name;
    void (*make)(const TempFolder& folder);
    /// Whether the store reads the valid values, rather than setting the whole aside.
    bool isRead;
    /// What the one line that the store says tells, as a pattern, or null when all is well and it says
    /// nothing.
    const char* line;
    /// Checks what is left in the folder after a save.
    void (*check)(const TempFolder& folder) = [](const TempFolder&) {};
    void (*save)(Settings& store) = [](Settings& store) { store.flush(); };
    bool isSaved = true;
    /// Whether it is left where it is, so that the next start says the same line.
    bool isLeftAlone = false;
};

/// Nothing but the settings' place, and what `also` names, is in the folder.
void expectOnly(const TempFolder& folder, std::set<std::string> also = {}) {
    also.insert("settings.json");
    EXPECT_EQ(folder.names(), also);
}

void PrintTo(const Hostile& hostile, std::ostream* out) { *out << hostile.name; }

const Hostile hostileFiles[] = {
    {.name = "deep",
     .make = [](const TempFolder& folder) { folder.write("settings.json", deep); },
     .isRead = false,
     .line = "nested more than 64 deep",
     .check = [](const TempFolder& folder) { EXPECT_EQ(folder.read("settings.json.unreadable"), deep); }},
    {.name = "swelling",
     .make = [](const TempFolder& folder) { folder.write("settings.json", swollen); },
     .isRead = true,
     .line = nullptr,
     .check =
         [](const TempFolder& folder) {
             EXPECT_LE(fs::file_size(folder / "settings.json"), swollen.size() + 64);
             EXPECT_EQ(Settings(folder / "settings.json").flushed("later"), later);
         }},
    // What is no regular file is not the game's: a device, a pipe, a socket or a folder, directly or
    // behind links, stays where it is, and nothing is saved over it.
    {.name = "pipe",
     .make = [](const TempFolder& folder) { mkfifo((folder / "settings.json").c_str(), 0644); },
     .isRead = false,
     .line = "a named pipe, not a file; playing with the defaults",
     .check =
         [](const TempFolder& folder) {
             EXPECT_TRUE(fs::is_fifo(folder / "settings.json"));
             expectOnly(folder);
         },
     .isSaved = false,
     .isLeftAlone = true},
    {.name = "link_to_a_device",
     .make = [](const TempFolder& folder) { fs::create_symlink("/dev/null", folder / "settings.json"); },
     .isRead = false,
     .line = "a device, not a file; playing with the defaults",
     .check =
         [](const TempFolder& folder) {
             EXPECT_EQ(fs::read_symlink(folder / "settings.json"), "/dev/null");
             EXPECT_TRUE(fs::is_character_file("/dev/null"));
             expectOnly(folder);
         },
     .isSaved = false,
     .isLeftAlone = true},
    {.name = "links_to_a_pipe",
     .make =
         [](const TempFolder& folder) {
             mkfifo((folder / "pipe").c_str(), 0644);
             fs::create_symlink("pipe", folder / "hop");
             fs::create_symlink("hop", folder / "settings.json");
         },
     .isRead = false,
     .line = "a named pipe, not a file; playing with the defaults",
     .check =
         [](const TempFolder& folder) {
             EXPECT_EQ(fs::read_symlink(folder / "settings.json"), "hop");
             EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
             expectOnly(folder, {"hop", "pipe"});
         },
     .isSaved = false,
     .isLeftAlone = true},
    {.name = "socket",
     .make =
         [](const TempFolder& folder) {
             sockaddr_un address{.sun_family = AF_UNIX};
             (folder / "settings.json").string().copy(address.sun_path, sizeof address.sun_path - 1);
             const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             close(socket);
         },
     .isRead = false,
     .line = "a socket, not a file; playing with the defaults",
     .check =
         [](const TempFolder& folder) {
             EXPECT_TRUE(fs::is_socket(folder / "settings.json"));
             expectOnly(folder);
         },
     .isSaved = false,
     .isLeftAlone = true},
    {.name = "link",
     .make =
         [](const TempFolder& folder) {
             fs::create_directory(folder / "real");
             folder.write("real/settings.json", R"({"gold": 7, "haveItem1": true})");
             // Wider than a new file would be.
             fs::permissions(folder / "real/settings.json", fs::perms::group_write, fs::perm_options::add);
             fs::create_symlink("real/settings.json", folder / "settings.json");
         },
     .isRead = true,
     .line = nullptr,
     .check =
         [](const TempFolder& folder) {
             EXPECT_TRUE(fs::is_symlink(folder / "settings.json"));
             EXPECT_TRUE((permissions(folder / "real/settings.json") & fs::perms::group_write) !=
                         fs::perms::none);
             EXPECT_THAT(folder.read("real/settings.json"), HasSubstr(R"("isEffect": false)"));
             EXPECT_FALSE(hasDraft(folder / "real"));
         }},
    {.name = "directory",
     .make =
         [](const TempFolder& folder) {
             fs::create_directory(folder / "settings.json");
             folder.write("settings.json/inside", "");
         },
     .isRead = false,
     .line = "a directory, not a file; playing with the defaults",
     .check =
         [](const TempFolder& folder) {
             EXPECT_TRUE(fs::is_regular_file(folder / "settings.json/inside"));
             expectOnly(folder);
         },
     .isSaved = false,
     .isLeftAlone = true},
    {.name = "overflowing_number",
     .make = [](const TempFolder& folder) { folder.write("settings.json", R"({"gold": 7, "x": 1e999})"); },
     .isRead = false,
     .line = "number overflow parsing '1e999'",
     .check =
         [](const TempFolder& folder) {
             EXPECT_EQ(folder.read("settings.json.unreadable"), R"({"gold": 7, "x": 1e999})");
         }},
    {.name = "huge",
     .make =
         [](const TempFolder& folder) {
             // Takes no room on the disk, and would take a gibibyte of memory to read.
             folder.write("settings.json", R"({"gold": 7, "haveItem1": true})");
             fs::resize_file(folder / "settings.json", gibibyte);
         },
     .isRead = false,
     .line = "1073741824 bytes, more than",
     .check =
         [](const TempFolder& folder) {
             EXPECT_EQ(fs::file_size(folder / "settings.json.unreadable"), gibibyte);
         }},
    {.name = "private",
     .make =
         [](const TempFolder& folder) {
             folder.write("settings.json", R"({"gold": 7, "haveItem1": true})");
             fs::permissions(folder / "settings.json", fs::perms::owner_read | fs::perms::owner_write);
         },
     .isRead = true,
     .line = nullptr,
     .check =
         [](const TempFolder& folder) {
             EXPECT_EQ(permissions(folder / "settings.json"), fs::perms::owner_read | fs::perms::owner_write);
         }},
    {.name = "draft_in_the_way",
     .make =
         [](const TempFolder& folder) {
             folder.write("settings.json", R"({"gold": 7, "haveItem1": true})");
             // Where an older game left its draft, or a player put something of their own.
             fs::create_directory(folder / "settings.json.new");
         },
     .isRead = true,
     .line = nullptr,
     .check = [](const TempFolder& folder) { EXPECT_TRUE(fs::is_directory(folder / "settings.json.new")); }},
    {.name = "short_write",
     .make = [](const TempFolder& folder) { folder.write("settings.json", longer); },
     .isRead = true,
     .line = "only 4096 of [0-9]+ bytes were written \\(File too large\\)",
     .check = [](const TempFolder& folder) { EXPECT_EQ(folder.read("settings.json"), longer); },
     .save =
         [](Settings& store) {
             // A limit on the size of files stands for a full disk: a write past it falls short, and the
             // next fails.
             rlimit whole{};
             getrlimit(RLIMIT_FSIZE, &whole);
             const rlimit limited{.rlim_cur = 4096, .rlim_max = whole.rlim_max};
             const auto handler = std::signal(SIGXFSZ, SIG_IGN);
             setrlimit(RLIMIT_FSIZE, &limited);
             store.flush();
             setrlimit(RLIMIT_FSIZE, &whole);
             std::signal(SIGXFSZ, handler);
         },
     .isSaved = false},
};

class HostileFile : public SettingsFile, public testing::WithParamInterface<Hostile> {};

TEST_P(HostileFile, StartsWithEveryValidValueAndSaysOneLineAtMost) {
    const Hostile& hostile = GetParam();
    hostile.make(folder);

    CaptureStderr();
    OpenedStore opened = openAsPlayer(file);
    Settings& store = *opened.store;
    EXPECT_FALSE(opened.hasOpenedPipe);
    EXPECT_EQ(store.getInt("gold"), hostile.isRead ? 7 : 0);
    EXPECT_EQ(store.getBool("haveItem1"), hostile.isRead);
    store.setBool("isEffect", false);
    hostile.save(store);
    const std::string said = GetCapturedStderr();
    EXPECT_EQ(std::ranges::count(said, '\n'), hostile.line ? 1 : 0) << said;
    if (hostile.line) {
        EXPECT_THAT(said, AllOf(HasSubstr(file), testing::ContainsRegex(hostile.line)));
    }
    EXPECT_FALSE(store.getBool("isEffect", true));

    // Whatever was set aside stays aside: the next start is a quiet one. What was left alone is met again.
    CaptureStderr();
    const Settings next(file);
    if (hostile.isLeftAlone)
        EXPECT_EQ(GetCapturedStderr(), said);
    else
        EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(next.getInt("gold"), hostile.isRead ? 7 : 0);
    EXPECT_EQ(next.getBool("haveItem1"), hostile.isRead);
    EXPECT_EQ(next.getBool("isEffect", true), !hostile.isSaved);
    EXPECT_FALSE(hasDraft(folder.path())) << "a draft is left";
    hostile.check(folder);
}

INSTANTIATE_TEST_SUITE_P(, HostileFile, testing::ValuesIn(hostileFiles),
                         [](const auto& hostile) { return std::string(hostile.param.name); });

TEST_F(SettingsFile, AFileThatTheSystemCannotReadForAMomentIsKeptAndNotSavedOver) {
    using faults::Call;
    const std::string good = R"({"gold": 7, "haveItem1": true})";
    const struct {
        const char* name;
        std::optional<faults::Fault> fault;
        /// Whether the store gets the file's values all the same, once the error has passed.
        bool isRead;
        const char* reason = nullptr;
    } cases[] = {
        {"no descriptor left", faults::Fault{Call::Open, EMFILE, "settings.json"}, false,
         "Too many open files"},
        {"none in the system", faults::Fault{Call::Open, ENFILE, "settings.json"}, false,
         "Too many open files in system"},
        {"no memory", faults::Fault{Call::Open, ENOMEM, "settings.json"}, false, "Cannot allocate memory"},
        {"open fails", faults::Fault{Call::Open, EIO, "settings.json"}, false, "Input/output error"},
        {"read fails", faults::Fault{Call::Read, EIO, "settings.json"}, false, "Input/output error"},
        {"busy", faults::Fault{Call::Read, EAGAIN, "settings.json"}, false,
         "Resource temporarily unavailable"},
        // Another user's file, such as one that root saved with mode 600.
        {"not the player's", std::nullopt, false, "Permission denied"},
        {"open interrupted", faults::Fault{Call::Open, EINTR, "settings.json", 1}, true},
        {"read interrupted", faults::Fault{Call::Read, EINTR, "settings.json", 1}, true},
        {"busy for a moment", faults::Fault{Call::Read, EAGAIN, "settings.json", 1}, true},
    };
    const bool canHide = canHideFiles();
    for (const auto& [name, fault, isRead, reason] : cases) {
        if (!fault && !canHide)
            continue;
        folder.write("settings.json", good);
        if (fault)
            faults::inject(*fault);
        else
            fs::permissions(file, fs::perms::none);
        CaptureStderr();
        OpenedStore opened = openAsPlayer(file);
        Settings& store = *opened.store;
        store.setInt("gold", 1000);
        store.flush();
        faults::clear();
        const std::string said = GetCapturedStderr();
        std::error_code noFile;
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, noFile);

        EXPECT_EQ(store.getBool("haveItem1"), isRead) << name;
        EXPECT_EQ(std::ranges::count(said, '\n'), reason ? 1 : 0) << name << ": " << said;
        if (reason) {
            EXPECT_THAT(said, AllOf(HasSubstr(file), HasSubstr(reason), HasSubstr("will not be saved")))
                << name;
            EXPECT_EQ(folder.read("settings.json"), good) << name;
        }
        EXPECT_THAT(folder.names(), testing::ElementsAre("settings.json")) << name;
        EXPECT_EQ(Settings(file).getInt("gold"), isRead ? 1000 : 7) << name;
    }
}

TEST_F(SettingsFile, ASaveThatTheNextStartWouldRefuseIsNotMade) {
    // Compact, and within the bound; one key a line takes it past.
    std::string text = "{";
    for (int key = 0; text.size() < (4 << 20) - 64; ++key)
        text += R"("k)" + std::to_string(key) + R"(":1,)";
    text += R"("gold":7})";
    folder.write("settings.json", text);
    Settings store(file);
    ASSERT_EQ(store.getInt("gold"), 7);
    store.setInt("gold", 8);
    CaptureStderr();
    store.flush();
    const std::string said = GetCapturedStderr();
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    EXPECT_THAT(said, AllOf(HasSubstr(file), HasSubstr("more than the 4194304")));
    EXPECT_EQ(store.flushed("gold"), "7");
    EXPECT_EQ(folder.read("settings.json"), text);
    EXPECT_THAT(folder.names(), testing::ElementsAre("settings.json"));
    CaptureStderr();
    EXPECT_EQ(Settings(file).getInt("gold"), 7);
    EXPECT_EQ(GetCapturedStderr(), "");
}

TEST_F(SettingsFile, TwoGamesSavingAtOnceLeaveAWholeFileAtEveryMoment) {
    // As two windows of the game opened on one store by mistake, on a slow disk.
    constexpr int saves = 300;
    // Both find the file: a game that found none would keep the other's first save and save no more.
    folder.write("settings.json", R"({"gold": 0, "copy": 0})");
    const TempFolder logs;
    std::vector<pid_t> games;
    for (const char* game : {"a", "b"}) {
        const pid_t child = fork();
        if (child == 0) {
            freopen((logs / game).c_str(), "w", stderr);
            faults::slowDown(100, 8);
            Settings store(file);
            for (int save = 1; save <= saves; ++save) {
                store.setInt("gold", save);
                store.setInt("copy", save);
                store.setBool(game, true);
                store.flush();
            }
            _exit(0);
        }
        games.push_back(child);
    }

    // Every version that a start could meet.
    int versions = 0;
    std::string damaged;
    for (int ended = 0; ended < 2 && damaged.empty();) {
        const FileBytes read = readWholeFile(file, 1 << 20);
        if (read.isWhole()) {
            const nlohmann::json values = nlohmann::json::parse(read.bytes, nullptr, false);
            ++versions;
            if (!values.is_object() || values.value("gold", -1) != values.value("copy", -2))
                damaged = read.bytes.empty() ? "an empty file" : read.bytes;
        } else if (read.error != ENOENT) {
            damaged = read.failure;
        }
        for (pid_t& game : games) {
            if (game > 0 && waitpid(game, nullptr, WNOHANG) == game) {
                game = 0;
                ++ended;
            }
        }
    }
    for (const pid_t game : games) {
        if (game > 0) {
            kill(game, SIGKILL);
            waitpid(game, nullptr, 0);
        }
    }
    EXPECT_EQ(damaged, "");
    EXPECT_GT(versions, 10);
    EXPECT_EQ(logs.read("a") + logs.read("b"), "");
    // The last save to end wins, whole.
    const Settings last(file);
    EXPECT_EQ(last.getInt("gold"), saves);
    EXPECT_EQ(last.getInt("copy"), saves);
    EXPECT_THAT(folder.names(), testing::ElementsAre("settings.json"));
}

TEST_F(SettingsFile, ADeviceInItsPlaceStaysThere) {
    // As /dev/null, in the test's own folder.
    if (mknod(file.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "only root may make a device";
    CaptureStderr();
    Settings store(file);
    store.setInt("gold", 5);
    store.flush();
    const std::string said = GetCapturedStderr();
    EXPECT_EQ(said, "cannot read the settings in " + file.string() +
                        ": it is a device, not a file; playing with the defaults, and this game's progress "
                        "will not be saved\n");
    EXPECT_TRUE(fs::is_character_file(file));
    EXPECT_THAT(folder.names(), testing::ElementsAre("settings.json"));
}

TEST_F(SettingsFile, AFirstSaveKeepsAFileThatAppearedSinceTheStartFoundNone) {
    using faults::Call;
    const std::string restored = R"({"gold": 7, "haveItem1": true})";
    const struct {
        const char* name;
        /// While the store is opened, and while it saves.
        std::optional<faults::Fault> atStart, atSave;
        /// Whether the file is there when the store is opened.
        bool isThere;
    } cases[] = {
        // As `rm` then `cp` of a backup while the game starts: the look finds it, the open does not.
        {"gone for the open", faults::Fault{Call::Open, ENOENT, "settings.json", 1}, std::nullopt, true},
        {"made after the start", std::nullopt, std::nullopt, false},
        // A file system that cannot rename without replacing, such as one on the network.
        {"made after the start, on a file system that cannot rename without replacing", std::nullopt,
         faults::Fault{Call::Rename, EINVAL, ".new"}, false},
    };
    for (const auto& [name, atStart, atSave, isThere] : cases) {
        SCOPED_TRACE(name);
        fs::remove(file);
        if (isThere)
            folder.write("settings.json", restored);
        if (atStart)
            faults::inject(*atStart);
        Settings store(file);
        faults::clear();
        folder.write("settings.json", restored);
        if (atSave)
            faults::inject(*atSave);
        CaptureStderr();
        for (const int gold : {1000, 1001}) {
            store.setInt("gold", gold);
            store.flush();
        }
        faults::clear();
        const std::string said = GetCapturedStderr();
        EXPECT_EQ(said,
                  "the settings in " + file.string() +
                      " appeared after this game started and are kept as they are; this game's progress "
                      "will not be saved\n");
        EXPECT_EQ(folder.read("settings.json"), restored);
        EXPECT_THAT(folder.names(), testing::ElementsAre("settings.json"));
        EXPECT_EQ(Settings(file).getInt("gold"), 7);
    }
}

TEST_F(SettingsFile, ASaveInPlaceWhoseFolderCannotBeSyncedIsMadeAndSaysSo) {
    Settings store(file);
    store.setInt("gold", 5);
    // The folder alone, not the draft inside it.
    faults::inject({.call = faults::Call::Fsync,
                    .error = EIO,
                    .name = fs::canonical(folder.path()).string(),
                    .isWholeName = true});
    CaptureStderr();
    store.flush();
    faults::clear();
    EXPECT_EQ(GetCapturedStderr(), "saved the settings to " + file.string() +
                                       ", but cannot sync its folder: Input/output error: the save may not "
                                       "outlast a power cut\n");
    EXPECT_EQ(store.flushed("gold"), "5");
    EXPECT_EQ(Settings(file).getInt("gold"), 5);
    // It counts as the first save: the next one replaces the file.
    store.setInt("gold", 6);
    CaptureStderr();
    store.flush();
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(Settings(file).getInt("gold"), 6);
}

TEST_F(SettingsFile, AFolderThatCannotBeMadeIsReportedWithMkdirsReason) {
    if (!canHideFiles())
        GTEST_SKIP() << "file modes do not hold here";
    // As the user nobody, whose home does not exist and cannot be made.
    fs::create_directory(folder / "locked");
    fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path locked = folder / "locked/flockbash/settings.json";
    std::string said;
    std::thread([&] {
        obeyFileModes();
        CaptureStderr();
        Settings store(locked);
        store.setInt("gold", 5);
        store.flush();
        said = GetCapturedStderr();
    }).join();
    EXPECT_EQ(said, "cannot save the settings to " + locked.string() + ": cannot make its folder " +
                        (folder / "locked/flockbash").string() + ": Permission denied\n");
}

TEST_F(SettingsFile, ANameAsLongAsTheDiskTakesIsSaved) {
    // With ".json", 250 bytes: a draft that added its 13 to the whole would pass the limit of 255.
    const fs::path longFile = folder / (std::string(245, 's') + ".json");
    Settings store(longFile);
    store.setInt("gold", 5);
    CaptureStderr();
    store.flush();
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(Settings(longFile).getInt("gold"), 5);
    EXPECT_THAT(folder.names(), testing::ElementsAre(longFile.filename()));
}

} // namespace
} // namespace flockbash
