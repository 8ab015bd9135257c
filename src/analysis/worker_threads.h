// The worker threads of the analysis: one pool started once per analysis and kept for
// all its passes, and the loops that run on it. A thread the system refuses to start (a
// process limit, no memory for its stack) is no error: the work goes on with the threads
// that did start, down to the calling thread alone, and the results are the same.
#pragma once
#include <sched.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zolk {

// Test hook: when set, it is asked before each start (index from 1) and a false answer
// makes that start fail as a refused std::thread would. The environment variable
// ZOLK_TEST_THREAD_LIMIT=k, read here only and meant for tests of the zolk binary,
// refuses every start after the first k.
extern bool (*threadStartHook)(int index);

// Grows the calling thread's own heap by about `bytes` and gives them back at once. A
// new thread's heap otherwise grows a page or so at each step as its first work
// allocates, and each step changes the process's memory map under a lock that every
// thread's page faults wait for; a heap once grown keeps that part of its map.
void ReserveThreadHeap(std::size_t bytes);

class WorkerPool {
public:
  // The calling thread and up to count - 1 workers, which wait for jobs until the pool
  // goes; the ones that start are always the first ones.
  explicit WorkerPool(int count);
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();

  // The calling thread and the workers that started.
  int Size() const { return static_cast<int>(threads_.size()) + 1; }

  // job(t) for t = 0..workers-1 (at most Size()), job(0) on the calling thread, and back
  // once every one has returned. A job of a worker must not throw; an exception of
  // job(0) is rethrown after the others have returned.
  void Run(int workers, const std::function<void(int)>& job);

private:
  void Serve(int index);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* job_ = nullptr;
  int workers_ = 0;
  int pending_ = 0;
  std::uint64_t generation_ = 0;
  bool closing_ = false;
  bool pinned_ = false;
  cpu_set_t savedAffinity_{};  // the calling thread's, given back when the pool goes
};

// A loop over i = 0..count-1 whose results are taken in order on the calling thread.
// Worker t runs body(i, t) over the t-th block of neighbouring i; the calling thread
// runs `before(i)`, then waits for i (or runs it itself: its own block, or what a
// worker gave back), then `after(i)`, for every i in order. So the calling thread sees
// exactly what one thread would: the first i whose body threw, in order, rethrows its
// exception after before(i), and nothing after it is run or reported. A body that
// throws std::bad_alloc on a worker gives the rest of its block to the calling thread.
// `abandon` is called when the loop ends early, before waiting for the workers: it
// must release whatever a body may be waiting for.
struct OrderedLoop {
  int count = 0;
  std::function<void(int i, int worker)> body;
  std::function<void(int i)> before = [](int) {};
  std::function<void(int i)> after = [](int) {};
  std::function<void()> abandon = [] {};
};
void RunOrdered(WorkerPool& pool, int workers, const OrderedLoop& loop);

}  // namespace zolk
