/*
 * Starts child processes and carries their figures back: the parent hands over arguments and
 * environment, then reads pairs of name and value from the child's standard output. In the child,
 * the command line picks a case from a registry, and the case runs only if it was given the right
 * number of words. Registration therefore has to be over before main looks a name up, which is why
 * it is done by static initialisers.
 */
#include "Processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>

// POSIX leaves it to the program to declare this.
extern char** environ;

namespace flockbash {

namespace {

struct Child {
    std::string usage;
    ChildMain main = nullptr;
};

// A local static is built at its first use, so static initialisers in other source files can
// register children whatever order those files are initialised in.
std::map<std::string, Child>& children() {
    static std::map<std::string, Child> registered;
    return registered;
}

// Only white space splits words: "SCALE drawn|undrawn TRIPS kept|freeing" counts as 4.
std::size_t wordsIn(const std::string& text) {
    std::istringstream words(text);
    std::size_t count = 0;
    for (std::string word; words >> word;)
        ++count;
    return count;
}

// Drops trailing zeros, so that a limit of 8 reads "8" and not "8.000000".
std::string shortest(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}

int refuse(const std::string& program, const std::string& usage, const std::string& why) {
    std::fprintf(stderr, "usage: %s --child %s\n%s\n", program.c_str(), usage.c_str(), why.c_str());
    return usageStatus;
}

// Reads until every write end is closed. A read that a signal interrupted is tried again; any
// other error ends the text with what has arrived.
std::string readAll(int descriptor) {
    std::string text;
    char buffer[4096];
    for (ssize_t count; (count = read(descriptor, buffer, sizeof buffer)) != 0;) {
        if (count > 0)
            text.append(buffer, static_cast<std::size_t>(count));
        else if (errno != EINTR)
            break;
    }
    return text;
}

} // namespace

double steadyNanoseconds() {
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

ChildRun runChild(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& variables) {
    // These strings own the characters that argv points to, so the vector must not change once the
    // pointers are taken. The same goes for environment and envp.
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // The given variables come before the inherited ones, because glibc's getenv returns the first
    // match for a name that occurs twice.
    std::vector<std::string> environment(variables);
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    // Children start side by side: none may hold another's write end, which would keep its reader waiting.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for a child");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate does not inherit close-on-exec, so standard output stays open in the new
    // program while the original write end closes.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    ChildRun run;
    pid_t child = 0;
    run.startedAtNanoseconds = steadyNanoseconds();
    const int failure = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end before it reads, or the end of the output would never
    // come.
    close(pipeEnds[1]);
    // Reading comes before waiting: a child that fills the pipe blocks until someone reads, and
    // would never exit.
    const std::string output = failure == 0 ? readAll(pipeEnds[0]) : "";
    close(pipeEnds[0]);
    int status = 0;
    // The order matters: waitpid runs only if the spawn succeeded, and the exit status is read
    // only if the child was not ended by a signal.
    if (failure != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program.filename().string() + " failed");
    std::istringstream lines(output);
    for (std::string name; lines >> name;)
        lines >> run.figures[name];
    return run;
}

ChildRun runSelf(const std::string& name, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& variables) {
    std::vector<std::string> words{"--child", name};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The link is resolved so that the child's argv[0], and any message about it, bears the
    // program's real name and not "exe".
    return runChild(std::filesystem::read_symlink("/proc/self/exe"), words, variables);
}

std::filesystem::path besideThisProgram(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

// A frame at 5,250,000,000 ns after a start at 5,000,000,000 ns gives 250. Throws
// std::out_of_range if the child printed no such figure.
double millisecondsToFirstFrame(const ChildRun& run) {
    return (run.figures.at("first_frame_ns") - run.startedAtNanoseconds) / 1e6;
}

// Returns a value only so that a constant at namespace scope can be initialised with the call,
// before main. A name registered twice keeps the later child.
bool registerChild(const std::string& name, const std::string& usage, ChildMain child) {
    children()[name] = {usage, child};
    return true;
}

// Seventeen significant digits bring a double back unchanged when the parent reads it.
void printFigure(const std::string& name, double value) { std::printf("%s %.17g\n", name.c_str(), value); }

int endFigures(const std::string& program) {
    // Cleared so that a reason found below cannot be left over from some earlier call.
    errno = 0;
    // The benchmarks' reports go through std::cout, which shares the C stream's buffer.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout.flush())
        return EXIT_SUCCESS;
    // A write that failed before this flush has left no reason of its own.
    const int reason = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "%s: its figures cannot be written: %s\n", program.c_str(), std::strerror(reason));
    return EXIT_FAILURE;
}

double numberIn(const std::string& word, double least, double most) {
    char* end = nullptr;
    errno = 0;
    const double number = std::strtod(word.c_str(), &end);
    // "4x" fails because parsing stops at the x. The range test is negated so that NaN, for which
    // both comparisons are false, is refused too.
    if (word.empty() || *end != '\0' || errno == ERANGE || !(number >= least && number <= most))
        throw BadArgument("\"" + word + "\" is not a number from " + shortest(least) + " to " +
                          shortest(most));
    return number;
}

int wholeNumberIn(const std::string& word, int least, int most) {
    const double number = numberIn(word, least, most);
    if (number != std::floor(number))
        throw BadArgument("\"" + word + "\" is not a whole number");
    // The cast cannot overflow, since number lies between two int limits. A word such as "2.5" has
    // been refused above.
    return static_cast<int>(number);
}

// The index follows the order of the list: "undrawn" among {"drawn", "undrawn"} gives 1. Only an
// exact match counts.
std::size_t choiceOf(const std::string& word, std::initializer_list<std::string_view> choices) {
    const auto found = std::ranges::find(choices, word);
    if (found == choices.end())
        throw BadArgument("\"" + word + "\" is none of the choices");
    return static_cast<std::size_t>(found - choices.begin());
}

int runChildIfAsked(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) != "--child")
        return -1;
    const std::string program = std::filesystem::path(argv[0]).filename().string();
    std::string names;
    for (const auto& [name, child] : children())
        names += (names.empty() ? "" : "|") + name;
    const auto found = argc < 3 ? children().end() : children().find(argv[2]);
    if (found == children().end())
        return refuse(program, names + " ARGUMENTS...", argc < 3 ? "no child named" : "no such child");
    const Child& child = found->second;
    // A child was found, so argc is at least 3 and this range is valid, if perhaps empty.
    const std::vector<std::string> arguments(argv + 3, argv + argc);
    const std::string usage = found->first + " " + child.usage;
    // Checked here so that a child may index its arguments without testing their number.
    if (arguments.size() != wordsIn(child.usage))
        return refuse(program, usage, "takes " + std::to_string(wordsIn(child.usage)) + " arguments");
    try {
        child.main(arguments);
    } catch (const BadArgument& bad) {
        return refuse(program, usage, bad.what());
    }
    return endFigures(program);
}

// Sorts its own copy. {3, 1, 10, 2} gives a median of (2 + 3) / 2 = 2.5, a least of 1 and a most
// of 10; no values give three zeros.
Spread spreadOf(std::vector<double> values) {
    if (values.empty())
        return {};
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    const double median = values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {median, values.front(), values.back()};
}

} // namespace flockbash
