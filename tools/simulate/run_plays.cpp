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

// The plays of every task, each task's in a row, and for each task the part
// of the queue that is still to play. A worker stays with one task while it
// has plays (its engine keeps that level compiled and warm in its caches)
// and then helps the task with most left, so a run over many levels
// compiles each level in few engines rather than in every one.
class PlayQueue {
public:
  PlayQueue(const std::vector<PlayTask>& tasks, std::vector<std::vector<PlayResult>>* results)
      : parts_(tasks.size()) {
    results->assign(tasks.size(), {});
    for (size_t t = 0; t < tasks.size(); ++t) {
      const PlayTask& task = tasks[t];
      parts_[t].next.store(plays_.size());
      for (int i = task.shardIndex - 1; i < task.plays; i += std::max(1, task.shardCount)) {
        plays_.push_back(QueuedPlay{t, i, (*results)[t].size()});
        (*results)[t].emplace_back();
      }
      parts_[t].end = plays_.size();
    }
  }

  int Total() const { return static_cast<int>(plays_.size()); }

  // Where worker `worker` of `workers` starts: the workers spread evenly over
  // the queue, each at the task its share begins in.
  size_t StartTask(int worker, int workers) const {
    const size_t at = plays_.size() * static_cast<size_t>(worker) / static_cast<size_t>(workers);
    return at < plays_.size() ? plays_[at].task : 0;
  }

  // The next play, from `*task` while it has any, else from the task with
  // most left (which becomes *task); null when every play is taken.
  const QueuedPlay* Take(size_t* task) {
    for (;;) {
      Part& part = parts_[*task];
      if (part.next.load(std::memory_order_relaxed) < part.end) {
        const size_t at = part.next.fetch_add(1);
        if (at < part.end) return &plays_[at];
      }
      size_t most = 0, best = parts_.size();
      for (size_t t = 0; t < parts_.size(); ++t) {
        const size_t next = parts_[t].next.load(std::memory_order_relaxed);
        const size_t left = next < parts_[t].end ? parts_[t].end - next : 0;
        if (left > most) {
          most = left;
          best = t;
        }
      }
      if (best == parts_.size()) return nullptr;
      *task = best;
    }
  }

private:
  // Each task's counter on a cache line of its own: the workers of different
  // tasks never wait on each other's.
  struct alignas(64) Part {
    std::atomic<size_t> next{0};
    size_t end = 0;
  };
  std::vector<QueuedPlay> plays_;
  std::vector<Part> parts_;
};

}  // namespace

bool RunTasks(const std::vector<PlayTask>& tasks, int jobs,
              std::vector<std::vector<PlayResult>>* results, std::string* error,
              const ProgressFn& progress) {
  PlayQueue queue(tasks, results);
  const int total = queue.Total();
  if (total == 0) return true;
  jobs = std::max(1, std::min(jobs, total));
  std::atomic<bool> failed{false};
  std::mutex mutex;  // guards done and firstError
  std::condition_variable changed;
  int done = 0;
  std::string firstError;
  const auto runStart = std::chrono::steady_clock::now();
  auto sinceStart = [&runStart] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
  };

  auto worker = [&](int j) {
    LevelPlayer player(tasks[0].setup);
    size_t current = queue.StartTask(j, jobs);
    for (const QueuedPlay* q; !failed.load() && (q = queue.Take(&current)) != nullptr;) {
      const QueuedPlay& p = *q;
      const PlayTask& task = tasks[p.task];
      PlayResult& result = (*results)[p.task][p.slot];
      std::string problem;
      const double wallStart = sinceStart();
      const double start = ThreadCpuSeconds();
      const bool ok = player.Play(task.setup, PlaySeed(task.seed, p.index), &result, &problem);
      result.index = p.index;
      result.coreSeconds = ThreadCpuSeconds() - start;
      result.wallStart = wallStart;
      result.wallEnd = sinceStart();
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
  for (int j = 0; j < jobs; ++j) threads.emplace_back(worker, j);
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

double WallSecondsOf(const std::vector<PlayResult>& plays) {
  if (plays.empty()) return 0;
  double first = plays[0].wallStart, last = plays[0].wallEnd;
  for (const PlayResult& r : plays) {
    first = std::min(first, r.wallStart);
    last = std::max(last, r.wallEnd);
  }
  return last - first;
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
