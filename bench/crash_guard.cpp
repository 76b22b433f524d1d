// What naming a routine on the call stack costs: a call of a routine that holds a guard
// against the same call of an empty routine, measured in the same run. Prints the ratio and
// the guard's own cost per call.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "startup/crash_stack.h"

namespace {

[[gnu::noinline]] void empty_routine() {
    benchmark::ClobberMemory();
}

[[gnu::noinline]] void named_routine() {
    ORV_例程("基准", "有名例程");
    benchmark::ClobberMemory();
}

double g_empty_ns = 0, g_named_ns = 0;

void BM_EmptyCall(benchmark::State& state) {
    for (auto _ : state) empty_routine();
}
BENCHMARK(BM_EmptyCall);

void BM_GuardedCall(benchmark::State& state) {
    for (auto _ : state) named_routine();
}
BENCHMARK(BM_GuardedCall);

// Keeps the per-iteration times of the two runs (their mean when repeated) for the summary.
class Summary : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "mean") continue;
            double ns = r.GetAdjustedCPUTime();  // CPU time: the machine is shared
            if (r.run_name.function_name == "BM_EmptyCall") g_empty_ns = ns;
            if (r.run_name.function_name == "BM_GuardedCall") g_named_ns = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Summary reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (g_empty_ns > 0)
        std::printf(
            "guarded call / empty call: %.2f; the guard itself: %.2f ns per call (target under 20 "
            "ns)\n",
            g_named_ns / g_empty_ns, g_named_ns - g_empty_ns);
    return 0;
}
