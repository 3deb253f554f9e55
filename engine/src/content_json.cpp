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

const char* const kBeyondAFloat = "number out of range (beyond a float)";

std::string OutOfRange(const Json& number) {
  if (number.is_number_float()) {
    const double v = number.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return kBeyondAFloat;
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

// Builds the document from the parser's events, keeping the place it is at
// and refusing the first value the game cannot take. Each value is added
// where it belongs at once, so reading is linear in the file's length.
class ContentSax {
public:
  using Number = Json::number_integer_t;
  using Unsigned = Json::number_unsigned_t;
  using Float = Json::number_float_t;

  explicit ContentSax(Json* root) : root_(root) {}

  bool null() { return Add(Json(nullptr)); }
  bool boolean(bool v) { return Add(Json(v)); }
  bool number_integer(Number v) { return AddNumber(Json(v)); }
  bool number_unsigned(Unsigned v) { return AddNumber(Json(v)); }
  bool number_float(Float v, const std::string&) { return AddNumber(Json(v)); }
  bool string(std::string& v) { return Add(Json(std::move(v))); }
  bool binary(Json::binary_t&) { return Refuse("binary values are not JSON"); }
  bool start_object(std::size_t) { return Open(Json::object(), false); }
  bool start_array(std::size_t) { return Open(Json::array(), true); }
  bool key(std::string& k) {
    position_.Key(k);
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& e) {
    // A number too large for any double is met by the reader, not given to us.
    if (dynamic_cast<const Json::out_of_range*>(&e)) return Refuse(kBeyondAFloat);
    std::string what = e.what();
    const auto pos = what.find("syntax error");
    if (pos != std::string::npos) what = what.substr(pos);
    errorByte_ = byte;
    syntax_ = what;
    problem_ = position_.Pointer();
    return false;
  }

  // Set once parsing stopped: "/json/path: what is wrong" before the place
  // is told for a syntax error.
  const std::string& Problem() const { return problem_; }
  bool SyntaxError() const { return !syntax_.empty(); }
  size_t ErrorByte() const { return errorByte_; }
  const std::string& Syntax() const { return syntax_; }

private:
  bool Refuse(const std::string& what) {
    problem_ = position_.Pointer() + ": " + what;
    return false;
  }
  bool AddNumber(Json number) {
    if (std::string why = OutOfRange(number); !why.empty()) return Refuse(why);
    return Add(std::move(number));
  }
  // Puts a finished value in its container (or makes it the document) and
  // returns where it now lives.
  Json* Place(Json value) {
    if (open_.empty()) {
      *root_ = std::move(value);
      return root_;
    }
    Json& container = *open_.back();
    if (container.is_array()) {
      container.get_ref<Json::array_t&>().push_back(std::move(value));
      return &container.get_ref<Json::array_t&>().back();
    }
    // A key given twice keeps its last value, as a document parse does.
    Json& slot = container.get_ref<Json::object_t&>()[key_];
    slot = std::move(value);
    return &slot;
  }
  bool Add(Json value) {
    Place(std::move(value));
    position_.ElementDone();
    return true;
  }
  bool Open(Json empty, bool isArray) {
    if (position_.Depth() >= static_cast<size_t>(kMaxJsonNesting)) {
      return Refuse("arrays and objects nest deeper than " + std::to_string(kMaxJsonNesting) +
                    " levels");
    }
    open_.push_back(Place(std::move(empty)));
    position_.Open(isArray);
    return true;
  }
  bool Close() {
    open_.pop_back();
    position_.Close();
    return true;
  }

  Json* root_;
  // The containers being filled, outermost first. A container's elements
  // never move while it is open: only its last element is ever open.
  std::vector<Json*> open_;
  std::string key_;
  JsonPosition position_;
  std::string problem_;
  std::string syntax_;
  size_t errorByte_ = 0;
};

}  // namespace

bool ParseJson(const std::string& text, Json* out, std::string* problem) {
  *out = Json();
  ContentSax sax(out);
  bool parsed = false;
  try {
    parsed = Json::sax_parse(text, &sax);
  } catch (const Json::exception& e) {
    // Any other complaint of the JSON library, still with the place it met it.
    *problem = sax.Problem() + ": invalid JSON: " + e.what();
    *out = Json();
    return false;
  }
  if (parsed) return true;
  if (sax.SyntaxError()) {
    *problem = sax.Problem() + ": invalid JSON at " + LineAndColumn(text, sax.ErrorByte()) + ": " +
               sax.Syntax();
  } else {
    *problem = sax.Problem();
  }
  *out = Json();
  return false;
}

}  // namespace engine
