#pragma once

// The device's buzz, which the program hands the engine where there is one.

namespace engine {

// A short buzz of the device, where it has one (a phone's vibration motor).
// Absent: nothing is felt.
class Haptics {
public:
  virtual ~Haptics() = default;
  virtual void Buzz(int milliseconds) = 0;
};

}  // namespace engine
