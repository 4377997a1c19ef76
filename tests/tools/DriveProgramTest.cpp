// The drive tool as a program of its own, started the ways that launchers and shells start it.

#include "support/TempFolder.h"

#include <SDL_filesystem.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <set>
#include <thread>

namespace flockbash {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

/// How the program is started.
struct Start {
    // Without the program's own name, which the constructor puts in front.
    std::vector<std::string> arguments;
    /// Of 1 and 2. Otherwise its standard output is a pipe to the test, and its error the test's own.
    std::set<int> closedStreams{};
    /// In bytes.
    std::optional<rlim_t> fileSizeLimit{};
    /// Where its standard output goes in place of the pipe.
    std::string outputFile{};
    /// Its standard error is a pipe to the test too.
    bool readsError = false;
};

/// build/flockbash-drive, running.
class Drive {
public:
    // Builds the argument list and the channels first, then forks. The child puts its ends in
    // place of the standard streams, applies the limits and becomes the program; the test keeps
    // the opposite ends. A program that cannot be started shows up as exit status 127.
    explicit Drive(const Start& start) {
        // SDL hands over a string that the caller has to free, or null, in which case the current
        // folder is used.
        const std::unique_ptr<char, void (*)(void*)> folder(SDL_GetBasePath(), SDL_free);
        const std::string program = std::string(folder ? folder.get() : "./") + "flockbash-drive";
        std::vector<std::string> words{program};
        words.insert(words.end(), start.arguments.begin(), start.arguments.end());
        // These point into `words`, which must not change or go away before execv. The list has to
        // end with a null pointer.
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        // Its input is a socket, so that a line sent after it has ended is no SIGPIPE for the test.
        int input[2];
        int output[2];
        int error[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, input) != 0 || pipe(output) != 0 || pipe(error) != 0)
            throw std::runtime_error("no pipes");
        pid_ = fork();
        if (pid_ == 0) {
            // Index 0 of `input` is the program's end and index 1 the test's. In a pipe, index 0
            // is for reading and index 1 for writing.
            dup2(input[0], 0);
            if (start.outputFile.empty())
                dup2(output[1], 1);
            else if (const int file = open(start.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                     file >= 0)
                dup2(file, 1);
            else
                _exit(127);
            if (start.readsError)
                dup2(error[1], 2);
            // Closed only after the streams were set up, or dup2 would open them again.
            for (const int stream : start.closedStreams)
                close(stream);
            // The child must not keep the originals. Holding input[1], it would never see its
            // input end; holding output[0], it would be a reader of its own answers, and writing
            // them would not fail once the test has closed its end.
            for (const int end : {input[0], input[1], output[0], output[1], error[0], error[1]})
                close(end);
            // As a shell starts a program, whatever it ignores itself.
            std::signal(SIGTERM, SIG_DFL);
            std::signal(SIGINT, SIG_DFL);
            if (start.fileSizeLimit) {
                // Sets the soft and the hard limit alike, so that an ordinary process cannot raise
                // it again. It holds for regular files, not for the pipes.
                const rlimit limit{*start.fileSizeLimit, *start.fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            execv(argv[0], argv.data());
            // Unlike exit, this runs none of the test's exit handlers and flushes none of its
            // copied buffers.
            _exit(127);
        }
        // As long as the test held the writing ends itself, reading from the pipes would never
        // come to an end after the program is gone.
        close(input[0]);
        close(output[1]);
        close(error[1]);
        input_ = input[1];
        output_ = output[0];
        error_ = error[0];
    }
    ~Drive() {
        close(input_);
        close(output_);
        close(error_);
        // Once end() has collected the status, the process number may belong to another process,
        // so it must not be killed. Otherwise the wait after the kill keeps a dead process from
        // lingering.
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
        std::size_t sent = 0;
        // The socket may take only a part, so the rest is sent again from where it stopped.
        // MSG_NOSIGNAL turns a lost reader into a failed call, which leaves `sent` short for the
        // check below.
        for (ssize_t count; sent < text.size(); sent += static_cast<std::size_t>(count))
            if ((count = ::send(input_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL)) <= 0)
                break;
        // The message quotes only the beginning, because some tests send lines of many megabytes.
        EXPECT_EQ(sent, text.size()) << line.substr(0, 80);
    }
    // Lines already sent can still be read; after them the program finds the end of its input. The
    // descriptor itself stays open until the destructor.
    void closeInput() { shutdown(input_, SHUT_WR); }
    /// As `head` does once it has read enough.
    void closeOutput() {
        close(output_);
        // Keeps the destructor from closing a number that may have been given to another file
        // since.
        output_ = -1;
    }
    /// The next answer; null if none comes within a minute.
    json answer() {
        // A read may bring half an answer or several. Whatever follows the first line break stays
        // in unread_ for the next call.
        for (std::size_t end; (end = unread_.find('\n')) == std::string::npos;) {
            pollfd waiting{output_, POLLIN, 0};
            char buffer[4096];
            // The minute is counted for each read. A timeout, an error and the end of the stream
            // all give 0 or less, and so a null answer.
            const ssize_t count = poll(&waiting, 1, 60'000) == 1 ? read(output_, buffer, sizeof buffer) : 0;
            if (count <= 0)
                return nullptr;
            unread_.append(buffer, static_cast<std::size_t>(count));
        }
        const std::size_t end = unread_.find('\n');
        // Without the line break. A null answer leaves the previous length standing.
        lastAnswerLength_ = end;
        const json parsed = json::parse(unread_.substr(0, end));
        unread_.erase(0, end + 1);
        return parsed;
    }
    /// Of the last answer, in bytes.
    std::size_t lastAnswerLength() const { return lastAnswerLength_; }
    /// All that it has written to its standard error, once it has ended, if it was read.
    std::string errorText() {
        std::string text;
        // Without readsError nobody holds the writing end after the start, so the first read meets
        // the end and the text is empty.
        pollfd waiting{error_, POLLIN, 0};
        char buffer[4096];
        for (ssize_t count;
             poll(&waiting, 1, 60'000) == 1 && (count = read(error_, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(count));
        return text;
    }
    /// The most memory that it has held at once, in KiB, as the system counts it.
    long peakMemory() const {
        // The number is the word after "VmHWM:". A process that has ended has no such entry, so
        // ask while it runs; otherwise the result is -1.
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string word; status >> word;)
            if (word == "VmHWM:" && status >> word)
                return std::stol(word);
        return -1;
    }
    /// How it ended, as waitpid tells it; nothing if it is still running after a minute.
    std::optional<int> end() {
        // A status can be collected only once, so it is kept: later calls return it at once, and
        // the destructor knows that there is nothing left to kill.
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
    int error_ = -1;
    std::string unread_;
    std::size_t lastAnswerLength_ = 0;
    std::optional<int> status_;
};

bool endedWell(std::optional<int> status) {
    // Death by a signal does not count, nor does a missing status.
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

bool isPng(const std::string& contents) { return contents.starts_with("\x89PNG"); }

TEST(TheDriveProgram, PlaysAndEndsWithoutItsStandardOutputAndError) {
    const TempFolder folder;
    // With 1 and 2 closed, a file that the program opens may get one of these numbers, and output
    // meant for the stream would land in it. That is why the start of the picture is checked as
    // well.
    Drive drive({.arguments = {"--draw"}, .closedStreams = {1, 2}});
    drive.send("wait 0.5");
    drive.send("shot " + (folder / "shot.png").string());
    drive.closeInput();
    // No answer can be read here, so the end of the program is what tells that the shot has been
    // taken.
    EXPECT_TRUE(endedWell(drive.end()));
    EXPECT_TRUE(isPng(folder.read("shot.png")));
}

// Not killed by SIGPIPE without a word: its answers are its work, so it says that they are lost, and fails.
TEST(TheDriveProgram, SaysSoAndFailsOnceTheReaderOfItsAnswersHasGone) {
    const TempFolder folder;
    Drive drive({.arguments = {"--settings", folder / "settings.json"}, .readsError = true});
    drive.send("wait 0.1");
    // One answer is read first, to show that the pipe worked before it is closed.
    EXPECT_EQ(drive.answer()["time"], 0.1);
    drive.closeOutput();
    for (const std::string command : {"wait 0.1", "tap 307 512", "wait 4"})
        drive.send(command);
    drive.closeInput();
    const std::optional<int> status = drive.end();
    ASSERT_TRUE(status);
    // An exit with a failure status, as opposed to death by SIGPIPE, for which WIFEXITED is false.
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) != 0) << "status " << *status;
    EXPECT_THAT(drive.errorText(), testing::HasSubstr("its answers cannot be written: Broken pipe"));
}

TEST(TheDriveProgram, ReportsWritesBeyondTheFileSizeLimitAndPlaysOn) {
    const TempFolder folder;
    // These 11 bytes are within the limit of 24, but both new settings together take 25 even in
    // the tightest form, {"gold":12,"isRate":true}.
    const std::string old = R"({"gold": 5})";
    folder.write("settings.json", old);
    folder.write("old shot.png", "an old shot");
    std::filesystem::create_symlink("old shot.png", folder / "linked shot.png");
    Drive drive(
        {.arguments = {"--settings", folder / "settings.json", "--set", "gold=12", "--set", "isRate=true"},
         .fileSizeLimit = 24});
    drive.send("get gold");
    // Still the old value, since the new one could not be saved.
    EXPECT_EQ(drive.answer()["value"], 5);
    // A new file, an existing one and a link to one. A write beyond the limit also raises SIGXFSZ,
    // which kills by default, so getting an answer shows that the program outlived it.
    for (const std::string shot : {"new shot.png", "old shot.png", "linked shot.png"}) {
        drive.send("shot " + (folder / shot).string());
        const json answer = drive.answer();
        EXPECT_TRUE(answer.contains("error")) << shot << ": " << answer;
    }
    drive.send("wait 1");
    EXPECT_EQ(drive.answer()["time"], 1);
    drive.closeInput();
    EXPECT_TRUE(endedWell(drive.end()));
    // A failed write leaves whatever was there as it was.
    EXPECT_EQ(folder.read("settings.json"), old);
    EXPECT_EQ(folder.read("old shot.png"), "an old shot");
    EXPECT_EQ(std::filesystem::read_symlink(folder / "linked shot.png"), "old shot.png");
    // Neither a half-written new shot nor a temporary file may be left behind.
    EXPECT_EQ(folder.names(), (std::set<std::string>{"linked shot.png", "old shot.png", "settings.json"}));
}

TEST(TheDriveProgram, RefusesAShotWhereNoFileCanBeWithoutWaiting) {
    const TempFolder folder;
    // Opening a named pipe for writing blocks until somebody reads from it, and nobody does here.
    // A program that tried would give no answer within the minute.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder");
    Drive drive({});
    for (const std::string shot : {"pipe", "folder"}) {
        drive.send("shot " + (folder / shot).string());
        const json answer = drive.answer();
        ASSERT_FALSE(answer.is_null()) << shot << ": no answer";
        EXPECT_TRUE(answer.contains("error")) << shot << ": " << answer;
    }
    drive.closeInput();
    EXPECT_TRUE(endedWell(drive.end()));
    // The refusal must not have put a picture in the pipe's place either.
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "pipe"));
    EXPECT_EQ(folder.names(), (std::set<std::string>{"folder", "pipe"}));
}

TEST(TheDriveProgram, RefusesWhatItCannotDoAndPlaysOn) {
    const TempFolder folder;
    // 1,048,576 digits, 128 times the 8192 bytes that a line may have.
    const std::string longWord(1 << 20, '7');
    const std::string shot = "shot " + (folder / "shot.png").string();
    // its options, the command, and what the error says
    const std::tuple<std::vector<std::string>, std::string, std::string> cases[] = {
        {{}, "wait 1.6e17", "that is longer than the clock can count"},
        {{}, "wait 1e300", "that is longer than the clock can count"},
        {{}, "tap 1 " + longWord, "the line is longer than 8192 bytes: \"tap 1 7777777777"},
        {{},
         "shot " + (folder / longWord).string(),
         "the line is longer than 8192 bytes: \"shot " + folder.path().string()},
        {{}, shot + std::string(1, '\0') + ".old", "the line holds a NUL byte"},
        {{"--draw"}, shot + std::string(1, '\0'), "the line holds a NUL byte"},
    };
    for (const auto& [options, command, error] : cases) {
        // Cut short, or a failure would print the whole megabyte.
        const std::string name = (options.empty() ? "" : options.back() + " ") + command.substr(0, 12);
        Drive drive({.arguments = options});
        drive.send(command);
        const json refused = drive.answer();
        ASSERT_TRUE(refused.is_object()) << name;
        EXPECT_THAT(refused.value("error", ""), testing::HasSubstr(error)) << name;
        // A refused command lets no time pass, so the wait that follows ends at exactly 0.5.
        EXPECT_EQ(refused["time"], 0) << name;
        // The error may quote only the start of the line, not all of it.
        EXPECT_LT(drive.lastAnswerLength(), 300u) << name;
        drive.send("wait 0.5");
        const json next = drive.answer();
        EXPECT_EQ(next["time"], 0.5) << name;
        EXPECT_FALSE(next.contains("error")) << name << ": " << next;
        // Cut off at the NUL byte, the path would name just this file, so it must not have been
        // made.
        EXPECT_FALSE(std::filesystem::exists(folder / "shot.png")) << name;
    }
}

// Started, it would fail only at its first drawing, and with --draw every command would fail after a
// frame had run.
TEST(TheDriveProgram, RefusesAScaleThatNoWindowCouldHaveBeforeAnythingStarts) {
    const std::vector<std::string> refused[] = {
        {"--scale", "8.001"}, {"--scale", "8.01"}, {"--draw", "--scale", "9"},
        {"--scale", "16"},    {"--scale", "1e30"}, {"--scale", "nan"},
        {"--scale", "inf"},   {"--scale", "0.9"},  {"--lang", "de"},
    };
    for (const std::vector<std::string>& options : refused) {
        const std::string name = options.back();
        Drive drive({.arguments = options, .readsError = true});
        drive.send("wait 0.1");
        drive.closeInput();
        // The command was sent, but the program ended without carrying it out.
        EXPECT_TRUE(drive.answer().is_null()) << name;
        const std::optional<int> status = drive.end();
        ASSERT_TRUE(status) << name;
        // Status 2 also tells the refusal from 127, which would mean that the program was not
        // started at all.
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << name << ": status " << *status;
        // The leading line break requires that something stands before the usage, namely a line of
        // its own.
        EXPECT_THAT(drive.errorText(), testing::HasSubstr("\nusage: flockbash-drive [--seed N]")) << name;
    }
    // The other side of the boundary: 8 is accepted where 8.001 is refused.
    Drive largest({.arguments = {"--scale", "8"}});
    largest.send("wait 0.1");
    EXPECT_EQ(largest.answer()["time"], 0.1);
}

TEST(TheDriveProgram, ReadsNoMoreOfALongLineThanACommandTakes) {
    Drive drive({});
    drive.send("wait 0.5");
    // Waiting for this answer puts the memory of the start-up into the first measurement.
    ASSERT_EQ(drive.answer()["time"], 0.5);
    const long before = drive.peakMemory();
    // 128 MiB of digits. send() expects every byte to be taken, so the program has to read on
    // through the line without keeping it.
    drive.send("tap 1 " + std::string(128 << 20, '7'));
    EXPECT_TRUE(drive.answer().contains("error"));
    const long after = drive.peakMemory();
    // Two failed measurements of -1 would differ by 0 and pass the check below.
    ASSERT_GT(before, 0);
    // In KiB: a line costs nothing like its length.
    EXPECT_LT(after - before, 16 << 10) << before << " KiB before the line";
}

TEST(TheDriveProgram, SaysSoAndFailsWhenItsAnswersCannotBeWritten) {
    const TempFolder folder;
    // where its standard output goes, the file size limit, and the reason it gives
    const std::tuple<std::string, std::optional<rlim_t>, std::string> cases[] = {
        {"/dev/full", {}, "No space left on device"},
        {folder / "answers", 0, "File too large"},
    };
    for (const auto& [output, limit, reason] : cases) {
        // Writing to /dev/full fails as if the disk were full. With a limit of 0, the first byte
        // into a regular file is already too much, while the error text still gets through its
        // pipe.
        Drive drive({.fileSizeLimit = limit, .outputFile = output, .readsError = true});
        drive.send("wait 0.1");
        drive.closeInput();
        const std::optional<int> status = drive.end();
        ASSERT_TRUE(status) << output;
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) != 0) << output << ": status " << *status;
        EXPECT_THAT(drive.errorText(), testing::HasSubstr("its answers cannot be written: " + reason))
            << output;
    }
}

TEST(TheDriveProgram, EndsOnSigtermAndSigintWithItsWindowOpen) {
    for (const int signal : {SIGTERM, SIGINT}) {
        Drive drive({.arguments = {"--draw"}});
        drive.send("wait 0.1");
        // The answer shows that the start-up is over before the signal is sent.
        ASSERT_EQ(drive.answer()["time"], 0.1) << signal;
        // Keeps the program busy, and its input stays open, so that only the signal gives it a
        // reason to end.
        drive.send("wait 600");
        kill(drive.pid(), signal);
        const std::optional<int> status = drive.end();
        ASSERT_TRUE(status) << "still running after signal " << signal;
        // It has to die of the signal itself. Catching it and exiting with a status would not do,
        // since whoever started it could not tell why it ended.
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << signal << ": status " << *status;
    }
}

} // namespace
} // namespace flockbash
