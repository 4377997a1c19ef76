#include "Processes.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace flockbash {

namespace {

std::map<std::string, ChildMain>& children() {
    static std::map<std::string, ChildMain> registered;
    return registered;
}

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
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment(variables);
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("no pipe for a child");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    ChildRun run;
    pid_t child = 0;
    run.startedAtNanoseconds = steadyNanoseconds();
    const int failure = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    const std::string output = failure == 0 ? readAll(pipeEnds[0]) : "";
    close(pipeEnds[0]);
    int status = 0;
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
    return runChild(std::filesystem::read_symlink("/proc/self/exe"), words, variables);
}

std::filesystem::path besideThisProgram(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

double millisecondsToFirstFrame(const ChildRun& run) {
    return (run.figures.at("first_frame_ns") - run.startedAtNanoseconds) / 1e6;
}

bool registerChild(const std::string& name, ChildMain child) {
    children()[name] = child;
    return true;
}

void printFigure(const std::string& name, double value) { std::printf("%s %.17g\n", name.c_str(), value); }

int runChildIfAsked(int argc, char** argv) {
    if (argc < 3 || std::string(argv[1]) != "--child")
        return -1;
    const auto found = children().find(argv[2]);
    if (found == children().end()) {
        std::fprintf(stderr, "no such child: %s\n", argv[2]);
        return EXIT_FAILURE;
    }
    found->second(std::vector<std::string>(argv + 3, argv + argc));
    std::fflush(stdout);
    return EXIT_SUCCESS;
}

Spread spreadOf(std::vector<double> values) {
    if (values.empty())
        return {};
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    const double median = values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {median, values.front(), values.back()};
}

} // namespace flockbash
