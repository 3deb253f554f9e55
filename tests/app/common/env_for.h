/*
 * Saves a variable's former value on construction and puts it back, or unsets it, on destruction.
 */
#pragma once

#include <cstdlib>
#include <string>

namespace app_test {

// Sets an environment variable for the test's length.
class EnvFor {
public:
  EnvFor(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    // Copied before the change below, which may overwrite what getenv points to.
    if (had_) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvFor() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

private:
  // Only the pointer is kept, so the name must outlive this object.
  const char* name_;
  bool had_ = false;
  std::string old_;
};

}  // namespace app_test
