/*
 * Runs a level against the clock: OnSceneReady shows the full time, then OnFrame adds up frame
 * time, shows what is left and decides the level at zero.
 */
#include "levels/level_timer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "levels/hud.h"

namespace Match3 {

std::string CountdownText(int minutes, int seconds) {
  // The sign is set aside while padding: 5 gives "05", -5 gives "-05".
  std::string s = std::to_string(std::abs(seconds));
  if (s.size() < 2) s = "0" + s;
  if (seconds < 0) s = "-" + s;
  return std::to_string(minutes) + ":" + s;
}

void LevelTimer::OnSceneReady() {
  type = LevelType::Timer;
  if (Hud* h = hud.Get()) {
    h->SetLevelType(LevelType::Timer);
    h->SetScore(currentScore);
    h->SetTarget(targetScore);
    h->SetRemaining(CountdownText(timeInSeconds / 60, timeInSeconds % 60));
  }
}

void LevelTimer::OnFrame() {
  // Game time: a paused game (time scale 0) freezes the countdown.
  _timer += DeltaTime();
  const float r = static_cast<float>(timeInSeconds) - _timer;
  // Cut, not rounded: 89.98 seconds left read 1:29.
  const int minutes = static_cast<int>(std::max(r / 60.0f, 0.0f));
  // With 65.4 seconds left this gives 5 beside 1 minute; past zero both parts stay 0.
  const int seconds = static_cast<int>(std::max(std::fmod(r, 60.0f), 0.0f));
  if (Hud* h = hud.Get()) {
    if (minutes != _countdownMinutes || seconds != _countdownSeconds) {
      _countdown = CountdownText(minutes, seconds);
      _countdownMinutes = minutes;
      _countdownSeconds = seconds;
    }
    h->SetRemaining(_countdown);
  }
  // _timeUp keeps later frames from deciding again. A score equal to the target wins.
  if (r <= 0 && !_timeUp) {
    _timeUp = true;
    if (currentScore < targetScore)
      GameLose();
    else
      GameWin();
  }
}

}  // namespace Match3
