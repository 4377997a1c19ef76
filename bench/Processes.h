#pragma once

// Cases that need a fresh process, for the start or for what a whole process holds: the bench starts
// itself again, or its bare yardstick beside it, and reads the figures that the child prints.

#include <filesystem>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace flockbash {

/// One line "name value" for each figure.
using Figures = std::map<std::string, double>;

struct ChildRun {
    Figures figures;
    /// On the steady clock, which is the same for every process, just before the child was started.
    double startedAtNanoseconds = 0;
};

/// Runs `program` to its end with `variables` ("NAME=value") added to this environment. Throws if it
/// fails.
ChildRun runChild(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& variables = {});
/// This bench, as a child that runs what `registerChild` registered under `name`.
ChildRun runSelf(const std::string& name, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& variables = {});
/// A program built beside this one.
std::filesystem::path besideThisProgram(const std::string& name);

/// The milliseconds from a child's start to the moment that it printed as "first_frame_ns".
double millisecondsToFirstFrame(const ChildRun& run);

/// What a child runs. It prints its figures with `printFigure`. It is given as many arguments as its usage
/// names, and throws BadArgument for one it cannot use.
using ChildMain = void (*)(const std::vector<std::string>& arguments);
/// `usage` names the arguments, one word each: "SCALE drawn|undrawn TRIPS".
bool registerChild(const std::string& name, const std::string& usage, ChildMain child);
void printFigure(const std::string& name, double value);
/// Writes out what is left of the figures. EXIT_SUCCESS, or EXIT_FAILURE with a line on standard error
/// when they could not all be written, for whoever reads them would find them missing.
int endFigures(const std::string& program);
double steadyNanoseconds();

/// The most pixels a point that a child takes: its window, 1024 points tall, is then as tall as a texture
/// may be.
constexpr double largestScale = 8;

/// A child's argument that is not what its usage asks for.
struct BadArgument : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};
/// The whole word as a number from `least` to `most`; otherwise BadArgument.
double numberIn(const std::string& word, double least, double most);
/// The same, for a whole number.
int wholeNumberIn(const std::string& word, int least, int most);
/// Which of `choices` the word is; otherwise BadArgument.
std::size_t choiceOf(const std::string& word, std::initializer_list<std::string_view> choices);

/// What a command line "--child NAME ARGUMENTS..." ends in that names no child, or gives it arguments
/// that it cannot use: a usage line on standard error.
constexpr int usageStatus = 2;
/// Runs the child that the command line names, if it names one. The exit status, or -1 when the command
/// line is the bench's own.
int runChildIfAsked(int argc, char** argv);

/// Of a few runs side by side: the median, and the range.
struct Spread {
    double median = 0;
    double least = 0;
    double most = 0;
};
Spread spreadOf(std::vector<double> values);

} // namespace flockbash
