// The drive tool as a program of its own, started the ways that launchers and shells start it.

#include "support/TempFolder.h"

#include <SDL_filesystem.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <set>
#include <thread>

namespace flockbash {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

/// How the program is started.
struct Start {
    std::vector<std::string> arguments;
    /// Of 1 and 2. Otherwise its standard output is a pipe to the test, and its error the test's own.
    std::set<int> closedStreams{};
    /// In bytes.
    std::optional<rlim_t> fileSizeLimit{};
};

/// build/flockbash-drive, running.
class Drive {
public:
    explicit Drive(const Start& start) {
        const std::unique_ptr<char, void (*)(void*)> folder(SDL_GetBasePath(), SDL_free);
        const std::string program = std::string(folder ? folder.get() : "./") + "flockbash-drive";
        std::vector<std::string> words{program};
        words.insert(words.end(), start.arguments.begin(), start.arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        // Its input is a socket, so that a line sent after it has ended is no SIGPIPE for the test.
        int input[2];
        int output[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, input) != 0 || pipe(output) != 0)
            throw std::runtime_error("no pipes");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(input[0], 0);
            dup2(output[1], 1);
            for (const int stream : start.closedStreams)
                close(stream);
            for (const int end : {input[0], input[1], output[0], output[1]})
                close(end);
            // As a shell starts a program, whatever it ignores itself.
            std::signal(SIGTERM, SIG_DFL);
            std::signal(SIGINT, SIG_DFL);
            if (start.fileSizeLimit) {
                const rlimit limit{*start.fileSizeLimit, *start.fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        input_ = input[1];
        output_ = output[0];
    }
    ~Drive() {
        close(input_);
        close(output_);
        if (!status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Drive(const Drive&) = delete;
    Drive& operator=(const Drive&) = delete;

    pid_t pid() const { return pid_; }

    void send(const std::string& line) {
        const std::string text = line + "\n";
        EXPECT_EQ(::send(input_, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()))
            << line;
    }
    void closeInput() { shutdown(input_, SHUT_WR); }
    /// As `head` does once it has read enough.
    void closeOutput() {
        close(output_);
        output_ = -1;
    }
    /// The next answer; null if none comes within a minute.
    json answer() {
        for (std::size_t end; (end = unread_.find('\n')) == std::string::npos;) {
            pollfd waiting{output_, POLLIN, 0};
            char buffer[4096];
            const ssize_t count = poll(&waiting, 1, 60'000) == 1 ? read(output_, buffer, sizeof buffer) : 0;
            if (count <= 0)
                return nullptr;
            unread_.append(buffer, static_cast<std::size_t>(count));
        }
        const std::size_t end = unread_.find('\n');
        const json parsed = json::parse(unread_.substr(0, end));
        unread_.erase(0, end + 1);
        return parsed;
    }
    /// How it ended, as waitpid tells it; nothing if it is still running after a minute.
    std::optional<int> end() {
        for (auto waited = 0ms; !status_ && waited < 60s; waited += 20ms) {
            if (int status = 0; waitpid(pid_, &status, WNOHANG) == pid_)
                status_ = status;
            else
                std::this_thread::sleep_for(20ms);
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string unread_;
    std::optional<int> status_;
};

bool endedWell(std::optional<int> status) {
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

bool isPng(const std::string& contents) { return contents.starts_with("\x89PNG"); }

TEST(TheDriveProgram, PlaysAndEndsWithoutItsStandardOutputAndError) {
    const TempFolder folder;
    Drive drive({.arguments = {"--draw"}, .closedStreams = {1, 2}});
    drive.send("wait 0.5");
    drive.send("shot " + (folder / "shot.png").string());
    drive.closeInput();
    EXPECT_TRUE(endedWell(drive.end()));
    EXPECT_TRUE(isPng(folder.read("shot.png")));
}

TEST(TheDriveProgram, PlaysOnAndEndsWellOnceTheReaderOfItsAnswersHasGone) {
    const TempFolder folder;
    Drive drive({.arguments = {"--settings", folder / "settings.json"}});
    drive.send("wait 0.1");
    EXPECT_EQ(drive.answer()["time"], 0.1);
    drive.closeOutput();
    for (const std::string command : {"wait 0.1", "tap 307 512", "wait 4"})
        drive.send(command);
    drive.closeInput();
    EXPECT_TRUE(endedWell(drive.end()));
}

TEST(TheDriveProgram, ReportsWritesBeyondTheFileSizeLimitAndPlaysOn) {
    const TempFolder folder;
    const std::string old = R"({"gold": 5})";
    folder.write("settings.json", old);
    folder.write("old shot.png", "an old shot");
    Drive drive(
        {.arguments = {"--settings", folder / "settings.json", "--set", "gold=12", "--set", "isRate=true"},
         .fileSizeLimit = 24});
    drive.send("get gold");
    EXPECT_EQ(drive.answer()["value"], 5);
    for (const std::string shot : {"new shot.png", "old shot.png"}) {
        drive.send("shot " + (folder / shot).string());
        const json answer = drive.answer();
        EXPECT_TRUE(answer.contains("error")) << shot << ": " << answer;
        EXPECT_FALSE(std::filesystem::exists(folder / shot)) << shot;
    }
    drive.send("wait 1");
    EXPECT_EQ(drive.answer()["time"], 1);
    drive.closeInput();
    EXPECT_TRUE(endedWell(drive.end()));
    EXPECT_EQ(folder.read("settings.json"), old);
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.new"));
}

TEST(TheDriveProgram, EndsOnSigtermAndSigintWithItsWindowOpen) {
    for (const int signal : {SIGTERM, SIGINT}) {
        Drive drive({.arguments = {"--draw"}});
        drive.send("wait 0.1");
        ASSERT_EQ(drive.answer()["time"], 0.1) << signal;
        drive.send("wait 600");
        kill(drive.pid(), signal);
        const std::optional<int> status = drive.end();
        ASSERT_TRUE(status) << "still running after signal " << signal;
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << signal << ": status " << *status;
    }
}

} // namespace
} // namespace flockbash
