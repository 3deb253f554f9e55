#pragma once

#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>

namespace simulate {

// Tells how a long run goes, once it has taken more than a second (so short
// runs and tests stay quiet): on a terminal a bar redrawn in place with the
// plays done, their rate, the time taken and the time left; elsewhere (GNU
// parallel, a log file, CI) one line at each tenth of the run.
class ProgressBar {
public:
  // `quietSeconds`: how long a run goes before it is told of.
  ProgressBar(std::ostream& err, std::string label, bool terminal, double quietSeconds = 1)
      : err_(err), label_(std::move(label)), terminal_(terminal), quietSeconds_(quietSeconds) {}
  ~ProgressBar() {
    if (drawn_ && terminal_) err_ << "\n" << std::flush;
  }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void operator()(int done, int total) {
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (elapsed < quietSeconds_ || total <= 0) return;
    if (terminal_) {
      constexpr int kWidth = 30;
      const int filled = done * kWidth / total;
      err_ << "\r" << label_ << " [" << std::string(static_cast<size_t>(filled), '#')
           << std::string(static_cast<size_t>(kWidth - filled), '.') << "] " << done << "/" << total
           << " " << Figures(done, total, elapsed) << "   " << std::flush;
      drawn_ = true;
      return;
    }
    const int tenth = done * 10 / total;
    if (tenth <= tenthsTold_) return;
    tenthsTold_ = tenth;
    err_ << label_ << ": " << tenth * 10 << "% (" << done << " of " << total << " plays) "
         << Figures(done, total, elapsed) << "\n"
         << std::flush;
    drawn_ = true;
  }

  // "37 plays/s, 12 s taken, about 40 s left"
  static std::string Figures(int done, int total, double elapsed) {
    const double rate = elapsed > 0 ? done / elapsed : 0;
    std::string text = Number(rate) + " plays/s, " + Duration(elapsed) + " taken";
    if (done >= total)
      text += ", done";
    else if (rate > 0)
      text += ", about " + Duration((total - done) / rate) + " left";
    return text;
  }

private:
  static std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, value < 10 ? "%.1f" : "%.0f", value);
    return text;
  }
  static std::string Duration(double seconds) {
    char text[32];
    const long long s = static_cast<long long>(seconds + 0.5);
    if (s < 60)
      std::snprintf(text, sizeof text, "%lld s", s);
    else if (s < 3600)
      std::snprintf(text, sizeof text, "%lld min %02lld s", s / 60, s % 60);
    else
      std::snprintf(text, sizeof text, "%lld h %02lld min", s / 3600, s % 3600 / 60);
    return text;
  }

  std::ostream& err_;
  std::string label_;
  bool terminal_;
  double quietSeconds_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  bool drawn_ = false;
  int tenthsTold_ = 0;
};

}  // namespace simulate
