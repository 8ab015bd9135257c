// The worker threads of the analysis. A thread the system refuses to start (a process
// limit, no memory for its stack) is no error: the work goes on with the threads that
// did start, down to the calling thread alone, and the results are the same.
#pragma once
#include <functional>
#include <thread>
#include <vector>

namespace zolk {

// Test hook: when set, it is asked before each start (index from 1) and a false answer
// makes that start fail as a refused std::thread would. The environment variable
// ZOLK_TEST_THREAD_LIMIT=k, read here only and meant for tests of the zolk binary,
// refuses every start after the first k.
extern bool (*threadStartHook)(int index);

class WorkerThreads {
public:
  WorkerThreads() = default;
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;
  ~WorkerThreads() { Join(); }

  // Starts up to `count` threads, thread i running work(i) for i = 1..count, and returns
  // how many started; they are always the first ones.
  int Start(int count, const std::function<void(int)>& work);
  void Join();

private:
  std::vector<std::thread> threads_;
};

}  // namespace zolk
