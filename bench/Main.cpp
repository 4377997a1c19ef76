/*
 * Becomes a child when the command line starts with --child, before the benchmark library can see
 * that flag and reject it; otherwise it runs the benchmarks.
 */
#include "Processes.h"

#include "platform/host/Process.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    flockbash::prepareProcess(flockbash::QuitSignals::EndProgram);
    if (const int status = flockbash::runChildIfAsked(argc, argv); status >= 0)
        return status;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return flockbash::endFigures(std::filesystem::path(argv[0]).filename().string());
}
