// Worker threads that cannot be started or given memory: the analysis goes on with
// fewer, down to the calling thread alone, with the very results of one thread; and the
// screen is presented after every point.
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "analysis/analysis_fixture.h"
#include "analysis/worker_threads.h"

namespace zolk {
namespace {

std::atomic<int> allowedStarts{0};
bool LimitedStarts(int index) { return index <= allowedStarts.load(); }

struct HookGuard {
  explicit HookGuard(int allowed) {
    allowedStarts = allowed;
    threadStartHook = &LimitedStarts;
  }
  ~HookGuard() { threadStartHook = nullptr; }
};

bool SameResults(const AnalysisResults& a, const AnalysisResults& b) {
  auto same = [](const Polynomial& p, const Polynomial& q) {
    return p.degree == q.degree && p.coefficients.size() == q.coefficients.size() &&
           std::memcmp(p.coefficients.data(), q.coefficients.data(), p.coefficients.size() * sizeof(double)) == 0;
  };
  if (!same(a.denominator, b.denominator)) return false;
  for (std::size_t v = 1; v < a.NormalNumerators.size(); ++v)
    for (std::size_t j = 1; j < a.NormalNumerators[v].size(); ++j)
      if (!same(a.NormalNumerators[v][j], b.NormalNumerators[v][j]) ||
          !same(a.AdjointNumerators[v][j], b.AdjointNumerators[v][j]))
        return false;
  return true;
}

AnalysisParameters ThirtyTwoPoints(int threads) {
  AnalysisParameters p = DefaultParameters();
  p.estimatedOrder = 31;
  p.threads = threads;
  return p;
}

TEST(WorkerFallback, RefusedThreadStartsOnlyMakeItSlower) {
  const ReadOutcome read = ReadExample("sc_lowpass.net", 2);
  const Analysed one = AnalyseRead(read, ThirtyTwoPoints(1));
  ASSERT_EQ(one.fatal, "");
  for (int allowed : {0, 1, 3}) {
    SCOPED_TRACE(::testing::Message() << allowed << " starts allowed");
    HookGuard guard(allowed);
    const Analysed many = AnalyseRead(read, ThirtyTwoPoints(8));
    EXPECT_EQ(many.fatal, "");
    EXPECT_EQ(many.log, one.log);
    EXPECT_TRUE(SameResults(many.results, one.results));
  }
}

// Threads sized to the work: the low-pass's 17 points of a few equations are not worth
// one thread start, a ladder of 40 nodes in 4 phases (160 equations) is.
TEST(WorkerFallback, ThreadsFollowTheSizeOfTheWork) {
  static std::atomic<int> starts{0};
  threadStartHook = [](int) {
    ++starts;
    return true;
  };
  struct Case {
    const char* label;
    ReadOutcome read;
    bool threaded;
  };
  std::string ladder = "40\nV1 1 0 1\nC1 40 0 1\n";
  for (int k = 1; k < 40; ++k)
    ladder += "R" + std::to_string(k) + " " + std::to_string(k) + " " + std::to_string(k + 1) + " 1\n";
  const Case cases[] = {{"low-pass", ReadExample("sc_lowpass.net", 2), false},
                        {"ladder", ReadText(ladder, 4), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(c.read.fatal, "");
    AnalysisParameters parameters = ThirtyTwoPoints(8);
    parameters.minimumWorkPerThread = AnalysisParameters{}.minimumWorkPerThread;
    starts = 0;
    const Analysed a = AnalyseRead(c.read, parameters);
    EXPECT_EQ(a.fatal, "");
    EXPECT_EQ(starts.load() > 0, c.threaded) << starts.load() << " starts";
  }
  threadStartHook = nullptr;
}

TEST(WorkerFallback, BudgetForOneSystemOnly) {
  // Room for the polynomials and one system: the workers find none and are left out.
  const ReadOutcome read = ReadExample("sc_lowpass.net", 2);
  const Analysed one = AnalyseRead(read, ThirtyTwoPoints(1));
  ASSERT_EQ(one.fatal, "");
  MemoryBudget probe;
  AnalyseRead(read, ThirtyTwoPoints(1), &probe);  // probe keeps what the polynomials took
  MemoryBudget systemProbe;
  ComplexSystem system;
  ASSERT_TRUE(AllocateSystem(system, read.circuit.equationCount, 2, systemProbe));
  MemoryBudget tight(probe.Used() + systemProbe.Used() + 1);
  const Analysed many = AnalyseRead(read, ThirtyTwoPoints(8), &tight);
  EXPECT_EQ(many.fatal, "");
  EXPECT_TRUE(SameResults(many.results, one.results));
}

TEST(WorkerFallback, ScreenIsPresentedAfterEveryPoint) {
  const ReadOutcome read = ReadExample("sc_lowpass.net", 2);
  for (int threads : {1, 4}) {
    int presented = 0;
    Progress progress;
    progress.present = [&presented] { ++presented; };
    AnalysisResults results;
    StringSink log;
    MemoryBudget memory;
    ASSERT_TRUE(AnalyseNetwork(read.circuit, ThirtyTwoPoints(threads), results, log, memory, progress));
    EXPECT_EQ(presented, 17) << threads << " threads";
  }
}

}  // namespace
}  // namespace zolk

namespace zolk {
namespace {

// A pool with a thread for every processor the process may use holds each thread to a
// processor of its own, and gives the calling thread its freedom back when it goes; a
// pool with fewer threads leaves every thread where the system puts it.
TEST(WorkerPool, ThreadsOnEveryProcessorEachHaveTheirOwn) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  const int processors = CPU_COUNT(&before);
  if (processors < 2) GTEST_SKIP() << "one processor";
  std::vector<int> where(static_cast<std::size_t>(processors), -1);
  {
    WorkerPool pool(processors);
    ASSERT_EQ(pool.Size(), processors);
    pool.Run(processors, [&](int t) {
      cpu_set_t mine;
      if (sched_getaffinity(0, sizeof mine, &mine) != 0 || CPU_COUNT(&mine) != 1) return;
      for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (CPU_ISSET(c, &mine)) where[static_cast<std::size_t>(t)] = c;
      }
    });
  }
  std::vector<int> sorted = where;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "one processor each";
  for (int c : where) EXPECT_TRUE(c >= 0 && CPU_ISSET(c, &before)) << c;
  cpu_set_t after;
  ASSERT_EQ(sched_getaffinity(0, sizeof after, &after), 0);
  EXPECT_TRUE(CPU_EQUAL(&before, &after));

  WorkerPool fewer(processors - 1);
  fewer.Run(fewer.Size(), [&](int) {
    cpu_set_t mine;
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    EXPECT_TRUE(CPU_EQUAL(&mine, &before));
  });
}

}  // namespace
}  // namespace zolk
