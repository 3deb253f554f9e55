#include "tools/simulate/run_plays.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace simulate {

bool RunPlays(const PlaySetup& setup, int plays, std::uint64_t seed, int jobs,
              std::vector<PlayResult>* results, std::string* error, const ProgressFn& progress) {
  results->assign(static_cast<size_t>(std::max(0, plays)), PlayResult{});
  jobs = std::max(1, std::min(jobs, plays));
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  std::atomic<bool> failed{false};
  std::mutex errorMutex;
  std::string firstError;

  auto worker = [&] {
    LevelPlayer player(setup);
    for (int i; (i = next.fetch_add(1)) < plays && !failed.load();) {
      std::string problem;
      if (!player.Play(PlaySeed(seed, i), &(*results)[static_cast<size_t>(i)], &problem)) {
        std::lock_guard<std::mutex> lock(errorMutex);
        if (!failed.exchange(true)) firstError = problem;
      }
      done.fetch_add(1);
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(jobs));
  for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);
  if (progress) {
    while (done.load() < plays && !failed.load()) {
      progress(done.load(), plays);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  for (auto& t : threads) t.join();
  if (progress) progress(done.load(), plays);
  if (failed.load()) {
    if (error) *error = firstError;
    return false;
  }
  return true;
}

}  // namespace simulate
