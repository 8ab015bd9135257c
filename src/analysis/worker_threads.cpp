/*
 * Starts numbered threads one at a time until the count is reached or a start is refused, and
 * keeps them until Join waits for them.
 */
#include "analysis/worker_threads.h"

#include <cstdlib>
#include <system_error>

namespace zolk {

bool (*threadStartHook)(int index) = nullptr;

namespace {

// The limit of ZOLK_TEST_THREAD_LIMIT, or -1 when it is not set.
int TestThreadLimit() {
  const char* text = std::getenv("ZOLK_TEST_THREAD_LIMIT");
  if (text == nullptr || *text == 0) return -1;
  return std::atoi(text);
}

}  // namespace

int WorkerThreads::Start(int count, const std::function<void(int)>& work) {
  const int limit = TestThreadLimit();
  int started = 0;
  for (int i = 1; i <= count; ++i) {
    if (threadStartHook != nullptr && !threadStartHook(i)) break;
    if (limit >= 0 && i > limit) break;
    try {
      threads_.emplace_back(work, i);
    } catch (const std::system_error&) {
      // Stopping at the first refusal keeps the running threads numbered 1..started without gaps.
      break;
    } catch (const std::bad_alloc&) {
      break;
    }
    ++started;
  }
  return started;
}

void WorkerThreads::Join() {
  for (std::thread& t : threads_) t.join();
  // Joined threads must go, because the destructor joins again and a second join throws.
  threads_.clear();
}

}  // namespace zolk
