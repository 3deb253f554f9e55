#pragma once

// The text of a text label: a string that counts its changes, so behaviours
// that watch labels sleep while none changes.

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

namespace engine {

// How many times a label's text has changed on this thread, all labels
// together. Behaviours that watch labels (a translation of the captions, a
// text fitted to its box) look at this one number each frame and sleep while
// it stands still. Each engine runs on one thread, so a change in another
// engine on the same thread only wakes a watcher for nothing.
std::uint64_t LabelTextChangesOnThisThread();

// The text of a text label: a string that counts its changes. It reads and
// compares as a std::string; writing a different text counts one change for
// the label and one for the thread.
class LabelText {
public:
  LabelText() = default;
  LabelText(std::string text) : text_(std::move(text)) {}  // NOLINT: reads as a string
  LabelText(const char* text) : text_(text) {}             // NOLINT: reads as a string

  LabelText& operator=(std::string text) {
    if (text != text_) {
      text_ = std::move(text);
      Changed();
    }
    return *this;
  }
  LabelText& operator=(const char* text) { return *this = std::string(text); }

  const std::string& Str() const { return text_; }
  operator const std::string&() const { return text_; }  // NOLINT: reads as a string
  const char* c_str() const { return text_.c_str(); }
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  std::string::const_iterator begin() const { return text_.begin(); }
  std::string::const_iterator end() const { return text_.end(); }
  std::size_t find(const std::string& part, std::size_t from = 0) const {
    return text_.find(part, from);
  }

  // Changes of this label's text since it was made (a copy starts with its
  // original's count).
  std::uint32_t Changes() const { return changes_; }

  friend bool operator==(const LabelText& a, const LabelText& b) { return a.text_ == b.text_; }
  friend bool operator==(const LabelText& a, const std::string& b) { return a.text_ == b; }
  friend bool operator==(const LabelText& a, const char* b) { return a.text_ == b; }
  friend std::string operator+(const LabelText& a, const std::string& b) { return a.text_ + b; }
  friend std::string operator+(const std::string& a, const LabelText& b) { return a + b.text_; }
  friend std::string operator+(const char* a, const LabelText& b) { return a + b.text_; }
  friend std::string operator+(const LabelText& a, const char* b) { return a.text_ + b; }

  friend std::ostream& operator<<(std::ostream& out, const LabelText& t) { return out << t.text_; }

private:
  void Changed();

  std::string text_;
  std::uint32_t changes_ = 0;
};

}  // namespace engine
