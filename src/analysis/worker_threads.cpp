#include "analysis/worker_threads.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <new>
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

WorkerPool::WorkerPool(int count) {
  const int limit = TestThreadLimit();
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  const bool known = sched_getaffinity(0, sizeof allowed, &allowed) == 0;
  for (int i = 1; i < count; ++i) {
    if (threadStartHook != nullptr && !threadStartHook(i)) break;
    if (limit >= 0 && i > limit) break;
    try {
      threads_.emplace_back(&WorkerPool::Serve, this, i);
    } catch (const std::system_error&) {
      break;
    } catch (const std::bad_alloc&) {
      break;
    }
  }
  // When every processor the process may use gets one of the threads, each is held to
  // its own: left to itself the system may put a worker beside the calling thread, and
  // the two then take turns on one processor while another stands idle.
  if (known && Size() > 1 && CPU_COUNT(&allowed) == Size()) {
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE && static_cast<int>(cpus.size()) < Size(); ++c)
      if (CPU_ISSET(c, &allowed)) cpus.push_back(c);
    savedAffinity_ = allowed;
    pinned_ = true;
    auto pin = [](pthread_t thread, int cpu) {
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(cpu, &one);
      (void)pthread_setaffinity_np(thread, sizeof one, &one);
    };
    pin(pthread_self(), cpus[0]);
    for (std::size_t t = 0; t < threads_.size(); ++t) pin(threads_[t].native_handle(), cpus[t + 1]);
  }
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
  if (pinned_) (void)pthread_setaffinity_np(pthread_self(), sizeof savedAffinity_, &savedAffinity_);
}

void WorkerPool::Serve(int index) {
  std::uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return closing_ || generation_ != seen; });
    if (closing_) return;
    seen = generation_;
    if (index >= workers_) continue;
    const std::function<void(int)>& job = *job_;
    lock.unlock();
    job(index);
    lock.lock();
    if (--pending_ == 0) done_.notify_all();
  }
}

// Blocks below the size that the allocator would map on their own, so that they come
// from the thread's heap; the volatile array keeps the pairs from being optimised away.
void ReserveThreadHeap(std::size_t bytes) {
  constexpr std::size_t kBlock = 64 * 1024;
  constexpr std::size_t kMostBlocks = 64;
  void* volatile blocks[kMostBlocks] = {};
  const std::size_t count = std::min(kMostBlocks, (bytes + kBlock - 1) / kBlock);
  for (std::size_t b = 0; b < count; ++b) blocks[b] = std::malloc(kBlock);
  for (std::size_t b = 0; b < count; ++b) std::free(blocks[b]);
}

void WorkerPool::Run(int workers, const std::function<void(int)>& job) {
  workers = std::clamp(workers, 1, Size());
  if (workers > 1) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = &job;
      workers_ = workers;
      pending_ = workers - 1;
      ++generation_;
    }
    wake_.notify_all();
  }
  std::exception_ptr error;
  try {
    job(0);
  } catch (...) {
    error = std::current_exception();
  }
  if (workers > 1) {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
  }
  if (error) std::rethrow_exception(error);
}

namespace {

// What the workers and the calling thread of one ordered loop share.
class OrderedState {
public:
  enum State : char { Open, Done, Failed, GivenBack };

  OrderedState(const OrderedLoop& loop, int threads)
      : loop_(loop), threads_(threads), state_(static_cast<std::size_t>(loop.count), Open),
        errors_(static_cast<std::size_t>(loop.count)), firstFailure_(loop.count) {}

  int BlockStart(int t) const {
    return static_cast<int>(static_cast<long>(loop_.count) * t / threads_);
  }

  // Worker t: its block, each i settled as soon as it is known.
  void Work(int t) {
    const int last = BlockStart(t + 1);
    for (int i = BlockStart(t); i < last; ++i) {
      // Points after a failed one are never reported; no need to run them.
      if (stop_.load() || i > firstFailure_.load()) {
        Settle(i, Done);
        continue;
      }
      try {
        loop_.body(i, t);
        Settle(i, Done);
      } catch (const std::bad_alloc&) {
        for (int rest = i; rest < last; ++rest) Settle(rest, GivenBack);
        return;
      } catch (...) {
        errors_[static_cast<std::size_t>(i)] = std::current_exception();
        int seen = firstFailure_.load();
        while (i < seen && !firstFailure_.compare_exchange_weak(seen, i)) {
        }
        Settle(i, Failed);
      }
    }
  }

  // The calling thread: every i in order.
  void Collect() {
    try {
      for (int i = 0; i < loop_.count; ++i) {
        loop_.before(i);
        if (i < BlockStart(1) || TakeBack(i)) loop_.body(i, 0);
        loop_.after(i);
      }
    } catch (...) {
      stop_.store(true);
      loop_.abandon();
      throw;
    }
  }

private:
  void Settle(int i, State result) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      state_[static_cast<std::size_t>(i)] = result;
    }
    settled_.notify_all();
  }

  // Waits for a worker's i: true when it was given back; its error is rethrown here.
  bool TakeBack(int i) {
    std::unique_lock<std::mutex> lock(mutex_);
    settled_.wait(lock, [&] { return state_[static_cast<std::size_t>(i)] != Open; });
    if (state_[static_cast<std::size_t>(i)] == Failed) {
      std::exception_ptr error = errors_[static_cast<std::size_t>(i)];
      lock.unlock();
      std::rethrow_exception(error);
    }
    return state_[static_cast<std::size_t>(i)] == GivenBack;
  }

  const OrderedLoop& loop_;
  const int threads_;
  std::vector<char> state_;
  std::vector<std::exception_ptr> errors_;
  std::mutex mutex_;
  std::condition_variable settled_;
  std::atomic<bool> stop_{false};
  std::atomic<int> firstFailure_;
};

}  // namespace

void RunOrdered(WorkerPool& pool, int workers, const OrderedLoop& loop) {
  if (loop.count <= 0) return;
  const int threads = std::clamp(std::min(workers, pool.Size()), 1, loop.count);
  OrderedState state(loop, threads);
  pool.Run(threads, [&](int t) {
    if (t == 0) {
      state.Collect();
    } else {
      state.Work(t);
    }
  });
}

}  // namespace zolk
