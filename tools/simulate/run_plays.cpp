#include "tools/simulate/run_plays.h"

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace simulate {

namespace {

// The calling thread's own processor time: what a play costs a core, however
// busy the machine is with other work.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct QueuedPlay {
  size_t task;
  int index;
  size_t slot;  // where in the task's results it lands
};

std::vector<QueuedPlay> Queue(const std::vector<PlayTask>& tasks,
                              std::vector<std::vector<PlayResult>>* results) {
  std::vector<QueuedPlay> queue;
  results->assign(tasks.size(), {});
  for (size_t t = 0; t < tasks.size(); ++t) {
    const PlayTask& task = tasks[t];
    for (int i = task.shardIndex - 1; i < task.plays; i += std::max(1, task.shardCount)) {
      queue.push_back(QueuedPlay{t, i, (*results)[t].size()});
      (*results)[t].emplace_back();
    }
  }
  return queue;
}

}  // namespace

bool RunTasks(const std::vector<PlayTask>& tasks, int jobs,
              std::vector<std::vector<PlayResult>>* results, std::string* error,
              const ProgressFn& progress) {
  const std::vector<QueuedPlay> queue = Queue(tasks, results);
  const int total = static_cast<int>(queue.size());
  if (total == 0) return true;
  jobs = std::max(1, std::min(jobs, total));
  std::atomic<int> next{0};
  std::atomic<bool> failed{false};
  std::mutex mutex;  // guards done and firstError
  std::condition_variable changed;
  int done = 0;
  std::string firstError;

  auto worker = [&] {
    LevelPlayer player(tasks[0].setup);
    for (int q; (q = next.fetch_add(1)) < total && !failed.load();) {
      const QueuedPlay& p = queue[static_cast<size_t>(q)];
      const PlayTask& task = tasks[p.task];
      PlayResult& result = (*results)[p.task][p.slot];
      std::string problem;
      const double start = ThreadCpuSeconds();
      const bool ok = player.Play(task.setup, PlaySeed(task.seed, p.index), &result, &problem);
      result.index = p.index;
      result.coreSeconds = ThreadCpuSeconds() - start;
      std::lock_guard<std::mutex> lock(mutex);
      if (!ok && !failed.exchange(true)) firstError = problem;
      ++done;
      if (done == total || !ok) changed.notify_all();
    }
    std::lock_guard<std::mutex> lock(mutex);
    changed.notify_all();
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(jobs));
  for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);
  if (progress) {
    std::unique_lock<std::mutex> lock(mutex);
    // Woken the moment the last play ends; the bar only wants a look now and then.
    while (done < total && !failed.load()) {
      const int seen = done;
      lock.unlock();
      progress(seen, total);
      lock.lock();
      changed.wait_for(lock, std::chrono::milliseconds(200),
                       [&] { return done == total || failed.load(); });
    }
  }
  for (auto& t : threads) t.join();
  if (progress) progress(done, total);
  if (failed.load()) {
    if (error) *error = firstError;
    return false;
  }
  return true;
}

int DefaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

bool RunPlays(const PlaySetup& setup, int plays, std::uint64_t seed, int jobs,
              std::vector<PlayResult>* results, std::string* error, const ProgressFn& progress) {
  std::vector<std::vector<PlayResult>> all;
  PlayTask task{setup, plays, seed};
  const bool ok = RunTasks({task}, jobs, &all, error, progress);
  *results = all.empty() ? std::vector<PlayResult>{} : std::move(all[0]);
  return ok;
}

}  // namespace simulate
