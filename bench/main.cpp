/*
 * Prepares the process and runs the benchmarks registered in the program, or fails before them on
 * an unrecognized argument.
 */
#include "platform/host/Process.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    flockbash::prepareProcess(flockbash::QuitSignals::EndProgram);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
