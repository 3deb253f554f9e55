#pragma once

#include <chrono>
#include <ostream>
#include <string>

namespace simulate {

// Draws a bar on stderr once a run has taken more than a second, so short
// runs (and tests) stay quiet.
class ProgressBar {
public:
  ProgressBar(std::ostream& err, std::string label) : err_(err), label_(std::move(label)) {}
  ~ProgressBar() {
    if (drawn_) err_ << "\n" << std::flush;
  }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void operator()(int done, int total) {
    if (!drawn_ && std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1)) return;
    drawn_ = true;
    constexpr int kWidth = 30;
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    err_ << "\r" << label_ << " [" << std::string(static_cast<size_t>(filled), '#')
         << std::string(static_cast<size_t>(kWidth - filled), '.') << "] " << done << "/" << total
         << std::flush;
  }

private:
  std::ostream& err_;
  std::string label_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  bool drawn_ = false;
};

}  // namespace simulate
