#pragma once
// The benchmarks' main: Google Benchmark's own, except that a run that reported an error (a scene
// that did not load, an asset missing) makes the program fail, so no script takes the figures of
// the others for a whole set.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace bench {

class ErrorWatch : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, as the library's own reporter does: scripts read the plain lines.
    ErrorWatch() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) failed_ = failed_ || run.error_occurred;
        ConsoleReporter::ReportRuns(runs);
    }
    bool Failed() const { return failed_; }

private:
    bool failed_ = false;
};

inline int Main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ErrorWatch reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.Failed() ? 1 : 0;
}

}  // namespace bench

// Replaces BENCHMARK_MAIN().
#define TIDY_BENCHMARK_MAIN() \
    int main(int argc, char** argv) { return bench::Main(argc, argv); }
