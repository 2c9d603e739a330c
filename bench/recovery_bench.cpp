// The recovery file at full load: 50 components with 1440 figures each and
// 999 installments.
//
//  - BM_RecoveryCopy: the copy of the open document the window's thread
//    takes for the background writer (goal: under 1 ms).
//  - BM_RecoveryWrite: one recovery write of that copy, done by the writer's
//    thread while the caller waits; for scale only (the window never waits).
//  - BM_EditStepRecoveryOnVsOff: one edit step (a figure changed, every
//    component recalculated, committed) while the writer writes a recovery
//    copy in the background, at the low priority it gives itself, against
//    the same step with the writer idle, in turns in the same run. Counters
//    off_ms / on_ms per step (Time is the "on" step) and "ratio_to_off":
//    goal <= 1.1.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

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

// The writers make the folder; it goes when the run ends.
struct TFolderRemoval {
  ~TFolderRemoval() {
    std::error_code ec;
    std::filesystem::remove_all(BenchFolder(), ec);
  }
} g_folderRemoval;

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

void BM_RecoveryWrite(benchmark::State& state) {
  TProject history;
  FillFullProject(history);
  TRecoveryWriter writer(BenchFolder(), 3);
  for (auto _ : state) {
    writer.Submit(writer.TakeCopy(history.Current()), TRecoveryNote{});
    writer.Flush();
  }
  writer.Remove();
}
BENCHMARK(BM_RecoveryWrite)->Unit(benchmark::kMillisecond);

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Blocks of steps with recovery off and on, taking turns on one document,
// so that both meet the same load of the machine. An "on" block hands a
// copy to the writer after every step (the worst case: the window hands
// one over at most every few seconds), so the writer is writing all through
// it; after it the writer is waited for, outside the timing, so that the
// next "off" block has an idle writer. The time per step is the window
// thread's wall time; the ratio is of the blocks' medians.
void BM_EditStepRecoveryOnVsOff(benchmark::State& state) {
  constexpr int kBlock = 20;
  TProject history;
  FillFullProject(history);
  TRecoveryWriter writer(BenchFolder(), 2);
  std::vector<double> off, on, offCpu, onCpu;
  int i = 0;
  using Clock = std::chrono::steady_clock;
  auto perStep = [](Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count() / kBlock;
  };
  for (auto _ : state) {
    auto start = Clock::now();
    double cpu = ThreadSeconds();
    for (int k = 0; k < kBlock; ++k) EditStep(history, i++);
    off.push_back(perStep(start));
    offCpu.push_back((ThreadSeconds() - cpu) / kBlock);
    start = Clock::now();
    cpu = ThreadSeconds();
    for (int k = 0; k < kBlock; ++k) {
      EditStep(history, i++);
      writer.Submit(writer.TakeCopy(history.Current()), TRecoveryNote{});
    }
    on.push_back(perStep(start));
    onCpu.push_back((ThreadSeconds() - cpu) / kBlock);
    state.SetIterationTime(on.back());
    writer.Flush();
  }
  writer.Remove();
  state.counters["off_ms"] = Median(off) * 1e3;
  state.counters["on_ms"] = Median(on) * 1e3;
  // The window thread's own processor time per step: what it costs that
  // thread, apart from waiting for a processor.
  state.counters["off_cpu_ms"] = Median(offCpu) * 1e3;
  state.counters["on_cpu_ms"] = Median(onCpu) * 1e3;
  state.counters["ratio_to_off"] = Median(on) / Median(off);
}
BENCHMARK(BM_EditStepRecoveryOnVsOff)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

}  // namespace
