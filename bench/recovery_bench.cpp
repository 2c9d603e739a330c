// The recovery file at full load: 50 components with 1440 figures each and
// 999 installments.
//
//  - BM_RecoveryCopy: the copy of the open document the window's thread
//    takes for the background writer (goal: under 1 ms).
//  - BM_EditStepRecoveryOff / BM_EditStepRecoveryOn: one edit step (a
//    figure changed, every component recalculated, committed), without and
//    with a recovery copy handed to the writer after every step; the writer
//    writes in the background meanwhile. Counter "ratio_to_off" on the On
//    run: goal <= 1.1.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "full_project.h"
#include "project/recovery.h"

namespace {

using pc::bench::EditStep;
using pc::bench::FillFullProject;
using pc::project::TProject;
using pc::project::TRecoveryNote;
using pc::project::TRecoveryWriter;

std::string BenchFolder() {
  return (std::filesystem::temp_directory_path() /
          ("pc_recovery_bench_" + std::to_string(::getpid())))
             .string() +
         "/";
}

void BM_RecoveryCopy(benchmark::State& state) {
  TProject history;
  FillFullProject(history);
  TRecoveryWriter writer(BenchFolder(), 1);
  for (auto _ : state) {
    auto copy = writer.TakeCopy(history.Current());
    benchmark::DoNotOptimize(copy.get());
  }
}
BENCHMARK(BM_RecoveryCopy)->Unit(benchmark::kMicrosecond);

double g_offSeconds = 0;

// Seconds per step on the calling (window) thread; the writer's work runs
// beside it and is waited for only after the timed loop.
double EditSteps(benchmark::State& state, bool recovery) {
  TProject history;
  FillFullProject(history);
  auto writer = std::make_unique<TRecoveryWriter>(BenchFolder(), 2);
  int i = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    EditStep(history, i++);
    // Worst case: a copy after every step (the window hands one over at
    // most every few seconds).
    if (recovery) writer->Submit(writer->TakeCopy(history.Current()), TRecoveryNote{});
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  writer->Flush();
  writer->Remove();
  return seconds / static_cast<double>(state.iterations());
}

void BM_EditStepRecoveryOff(benchmark::State& state) { g_offSeconds = EditSteps(state, false); }
BENCHMARK(BM_EditStepRecoveryOff)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_EditStepRecoveryOn(benchmark::State& state) {
  const double on = EditSteps(state, true);
  if (g_offSeconds > 0) state.counters["ratio_to_off"] = on / g_offSeconds;
}
BENCHMARK(BM_EditStepRecoveryOn)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
