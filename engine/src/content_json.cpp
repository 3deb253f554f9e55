#include "engine/src/content_json.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace engine {
namespace {

// Where the parser is, as a JSON pointer, kept up to date by its events.
class JsonPosition {
public:
  void Open(bool isArray) { frames_.push_back({isArray, 0, {}}); }
  void Close() {
    frames_.pop_back();
    ElementDone();
  }
  void Key(const std::string& key) {
    if (!frames_.empty()) frames_.back().key = key;
  }
  void ElementDone() {
    if (frames_.empty()) return;
    // Past an object's member, the place is the object itself until the
    // next key.
    Frame& top = frames_.back();
    top.isArray ? void(++top.index) : top.key.reset();
  }
  size_t Depth() const { return frames_.size(); }
  // The element being read: its container's path and its index or key.
  std::string Pointer() const {
    std::string pointer;
    for (const Frame& f : frames_) {
      if (f.isArray) {
        pointer += '/' + std::to_string(f.index);
      } else if (f.key) {
        pointer += '/' + Escaped(*f.key);
      }
    }
    return pointer.empty() ? "/" : pointer;
  }

private:
  struct Frame {
    bool isArray;
    size_t index;
    std::optional<std::string> key;
  };
  static std::string Escaped(const std::string& key) {
    std::string out;
    for (char c : key) {
      if (c == '~') {
        out += "~0";
      } else if (c == '/') {
        out += "~1";
      } else {
        out += c;
      }
    }
    return out;
  }
  std::vector<Frame> frames_;
};

// Thrown from the parser's events to stop it at the first value the game
// cannot take.
struct Refused {
  std::string pointer;
  std::string what;
};

std::string OutOfRange(const Json& number) {
  if (number.is_number_float()) {
    const double v = number.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return "number out of range (beyond a float)";
  } else if (number.is_number_unsigned()) {
    if (number.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX))
      return "whole number out of range (beyond " + std::to_string(INT_MAX) + ")";
  } else if (number.is_number_integer()) {
    const long long v = number.get<long long>();
    if (v < INT_MIN || v > INT_MAX)
      return "whole number out of range (beyond " + std::to_string(INT_MAX) + ")";
  }
  return "";
}

std::string LineAndColumn(const std::string& text, size_t byte) {
  size_t line = 1, col = 1;
  const size_t end = std::min(byte, text.size());
  for (size_t i = 0; i + 1 < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

}  // namespace

bool ParseJson(const std::string& text, Json* out, std::string* problem) {
  JsonPosition position;
  auto follow = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        if (position.Depth() >= static_cast<size_t>(kMaxJsonNesting)) {
          throw Refused{position.Pointer(), "arrays and objects nest deeper than " +
                                                std::to_string(kMaxJsonNesting) + " levels"};
        }
        position.Open(event == Json::parse_event_t::array_start);
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        position.Close();
        break;
      case Json::parse_event_t::key:
        position.Key(parsed.get<std::string>());
        break;
      case Json::parse_event_t::value:
        if (parsed.is_number()) {
          if (std::string why = OutOfRange(parsed); !why.empty()) {
            throw Refused{position.Pointer(), why};
          }
        }
        position.ElementDone();
        break;
    }
    return true;
  };
  try {
    *out = Json::parse(text, follow);
    return true;
  } catch (const Refused& refused) {
    *problem = refused.pointer + ": " + refused.what;
  } catch (const Json::parse_error& e) {
    std::string what = e.what();
    const auto pos = what.find("syntax error");
    if (pos != std::string::npos) what = what.substr(pos);
    *problem = position.Pointer() + ": invalid JSON at " +
               LineAndColumn(text, static_cast<size_t>(e.byte)) + ": " + what;
  } catch (const Json::out_of_range&) {
    *problem = position.Pointer() + ": number out of range (beyond a float)";
  } catch (const Json::exception& e) {
    // Any other complaint of the JSON library, still with the place it met it.
    *problem = position.Pointer() + ": invalid JSON: " + e.what();
  }
  *out = Json();
  return false;
}

}  // namespace engine
