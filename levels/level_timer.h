#pragma once

#include <string>

#include "levels/level.h"

namespace engine {
class Registry;
}

namespace Match3 {

// "1:05": minutes plainly, seconds with at least two digits.
std::string CountdownText(int minutes, int seconds);

// A level against the clock: when `timeInSeconds` of game time are up, it is
// won if the score reached the target and lost otherwise. Moves do not count.
class LevelTimer : public Level {
public:
  int timeInSeconds = 0;
  int targetScore = 0;

private:
  float _timer = 0;      // game seconds since the scene started
  bool _timeUp = false;  // the time-out has decided the level
  // The countdown's text for the minute and second it was last made for:
  // most frames show the same second again.
  int _countdownMinutes = -1, _countdownSeconds = -1;
  std::string _countdown;

public:
  void OnSceneReady() override;
  void OnFrame() override;

  float Elapsed() const { return _timer; }
  float TimeLeft() const { return static_cast<float>(timeInSeconds) - _timer; }

private:
  friend void RegisterLevelTypes(engine::Registry&);
};

}  // namespace Match3
