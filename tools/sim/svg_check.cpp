// An SVG is well-formed XML with an <svg> root that has a size.
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "tools/sim/media_check.h"
#include "tools/sim/xml_scan.h"

namespace sim {

namespace {

// The unit is checked but not kept, so value is a bare number that should be compared only with
// zero.
struct Length {
  double value = 0;
  bool relative = false;  // a percentage, of a size the picture may not have
};

std::string_view Trimmed(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// Reads a number at the front of s, moving s past it.
std::optional<double> TakeNumber(std::string_view& s) {
  // std::from_chars refuses a leading plus sign, so it is stepped over here.
  std::size_t skip = (!s.empty() && s.front() == '+') ? 1 : 0;
  if (skip < s.size() && (s[skip] == 'i' || s[skip] == 'I' || s[skip] == 'n' || s[skip] == 'N'))
    return std::nullopt;  // no inf or nan for a size
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data() + skip, s.data() + s.size(), value);
  // A signed "-inf" gets past the letter test above and is caught by isfinite; a number too large
  // for a double, such as 1e999, comes back as an error. In each failing case s is left unmoved.
  if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  s.remove_prefix(static_cast<std::size_t>(end - s.data()));
  return value;
}

// "12.5px" gives 12.5 and "50%" gives 50 marked relative. "1em" works too, since an e without
// digits after it is not taken as an exponent and stays in the unit. Units must match exactly, so
// "12 px" and "12PX" are refused.
std::optional<Length> ReadLength(std::string_view text) {
  std::string_view s = Trimmed(text);
  const std::optional<double> value = TakeNumber(s);
  if (!value) return std::nullopt;
  static constexpr std::string_view kUnits[] = {"", "px", "pt", "pc", "mm", "cm", "in", "em", "ex"};
  if (s == "%") return Length{*value, true};
  for (std::string_view unit : kUnits)
    if (s == unit) return Length{*value, false};
  return std::nullopt;
}

// The viewBox's width and height, when it is four numbers.
std::optional<std::pair<double, double>> ReadViewBox(std::string_view text) {
  std::string_view s = text;
  double numbers[4];
  // Separators are skipped before each number, so "0 0 24 24" and "0,0,24,24" both give 24 by 24.
  for (int i = 0; i < 4; ++i) {
    while (!s.empty() && (s.front() == ' ' || s.front() == ',' || s.front() == '\t' ||
                          s.front() == '\n' || s.front() == '\r'))
      s.remove_prefix(1);
    const std::optional<double> n = TakeNumber(s);
    if (!n) return std::nullopt;
    numbers[i] = *n;
  }
  // Anything left but space, such as a fifth number, makes the whole viewBox invalid.
  if (!Trimmed(s).empty()) return std::nullopt;
  return std::pair{numbers[2], numbers[3]};
}

// The pointer leads into scan and is good only while scan lives; null means the root has no such
// attribute.
const std::string* Attribute(const XmlScan& scan, std::string_view name) {
  for (const auto& [key, value] : scan.rootAttributes)
    if (key == name) return &value;
  return nullptr;
}

// A viewBox that is present must be good even when width and height would be enough, so it is
// judged first. Width and height are then judged one at a time, width before height.
std::string SizeProblem(const XmlScan& scan) {
  const std::string* width = Attribute(scan, "width");
  const std::string* height = Attribute(scan, "height");
  const std::string* viewBox = Attribute(scan, "viewBox");
  if (viewBox) {
    const auto box = ReadViewBox(*viewBox);
    if (!box) return "viewBox \"" + *viewBox + "\" is not four numbers";
    if (box->first <= 0 || box->second <= 0)
      return "viewBox \"" + *viewBox + "\" has no area (its width and height must be more than 0)";
  }
  if (!viewBox && !width && !height)
    return "no size: it has neither width and height nor a viewBox";
  for (const auto& [name, value] : {std::pair{"width", width}, std::pair{"height", height}}) {
    // A missing side is allowed only when a viewBox can supply it.
    if (!value) {
      if (!viewBox) return std::string("no size: it has no ") + name + " and no viewBox";
      continue;
    }
    const std::optional<Length> length = ReadLength(*value);
    if (!length) return std::string(name) + " \"" + *value + "\" is not a length";
    if (length->value <= 0) return std::string(name) + " \"" + *value + "\" is not more than 0";
    // width="100%" is accepted with a viewBox and refused without one.
    if (length->relative && !viewBox)
      return std::string(name) + " \"" + *value +
             "\" is a share of a size it has not got (no viewBox)";
  }
  return "";
}

}  // namespace

std::string SvgProblem(std::string_view text) {
  const XmlScan scan = ScanXml(text);
  if (!scan.fault.empty())
    return "not well-formed XML: line " + std::to_string(scan.faultLine) + ": " + scan.fault;
  // A namespace prefix is dropped, so <svg:svg> passes as "svg"; a name without a colon is used
  // whole. The comparison minds case.
  const std::size_t colon = scan.rootName.rfind(':');
  const std::string local =
      colon == std::string::npos ? scan.rootName : scan.rootName.substr(colon + 1);
  if (local != "svg") return "not an SVG: its root element is <" + scan.rootName + ">, not <svg>";
  return SizeProblem(scan);
}

}  // namespace sim
