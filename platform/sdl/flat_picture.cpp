/*
 * Decides whether an SVG is nothing but one plainly coloured rectangle that fills its view. A
 * small file is read whole, split into elements by a deliberately narrow parser, and checked
 * against the one accepted shape: an svg element holding a single rect with known attributes. The
 * rectangle is then compared with the view box or, without one, the picture's own size. Whatever
 * is not recognised gives false, so a false answer may also mean a flat picture written in another
 * way.
 */
#include "platform/sdl/flat_picture.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

#include "platform/sdl/media_limits.h"

namespace sdl {

namespace {

// Larger than this, an SVG has more in it than one rectangle.
constexpr std::size_t kMostFlatBytes = 4096;

struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  bool selfClosing = false;
  bool closing = false;
};

// The cast matters: isspace is undefined for negative values, which a plain char can hold for
// bytes above 127.
bool Space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Splits the text into its elements, leaving out the XML declaration and
// comments; false when there is text between elements or it is not well formed.
bool Elements(std::string_view svg, std::vector<Element>* out) {
  std::size_t at = 0;
  while (at < svg.size()) {
    if (Space(svg[at])) {
      ++at;
      continue;
    }
    if (svg[at] != '<') return false;
    if (svg.substr(at, 4) == "<!--") {
      const std::size_t end = svg.find("-->", at + 4);
      if (end == std::string_view::npos) return false;
      at = end + 3;
      continue;
    }
    if (svg.substr(at, 2) == "<?") {
      const std::size_t end = svg.find("?>", at + 2);
      if (end == std::string_view::npos) return false;
      at = end + 2;
      continue;
    }
    const std::size_t end = svg.find('>', at);
    if (end == std::string_view::npos) return false;
    std::string_view tag = svg.substr(at + 1, end - at - 1);
    at = end + 1;
    Element e;
    if (!tag.empty() && tag.front() == '/') {
      e.closing = true;
      tag.remove_prefix(1);
    }
    // The slash has to go before the attributes are read, or it would be taken for the start of a
    // name and the tag refused.
    if (!tag.empty() && tag.back() == '/') {
      e.selfClosing = true;
      tag.remove_suffix(1);
    }
    std::size_t i = 0;
    while (i < tag.size() && !Space(tag[i])) e.name += tag[i++];
    for (;;) {
      while (i < tag.size() && Space(tag[i])) ++i;
      if (i == tag.size()) break;
      std::string name;
      while (i < tag.size() && tag[i] != '=' && !Space(tag[i])) name += tag[i++];
      // An attribute must be name, equals sign and quoted value without spaces around the sign.
      // The length test comes first so that the character after the sign can be read.
      if (i + 1 >= tag.size() || tag[i] != '=' || (tag[i + 1] != '"' && tag[i + 1] != '\''))
        return false;
      const char quote = tag[i + 1];
      const std::size_t close = tag.find(quote, i + 2);
      if (close == std::string_view::npos) return false;
      e.attributes[name] = std::string(tag.substr(i + 2, close - i - 2));
      i = close + 1;
    }
    if (e.name.empty() || (e.closing && !e.attributes.empty())) return false;
    out->push_back(std::move(e));
  }
  return true;
}

bool Number(std::string_view text, double* value) {
  while (!text.empty() && Space(text.front())) text.remove_prefix(1);
  while (!text.empty() && Space(text.back())) text.remove_suffix(1);
  if (text.empty()) return false;
  // Not std::from_chars for doubles: the page's library has none.
  const std::string copy(text);
  char* end = nullptr;
  *value = std::strtod(copy.c_str(), &end);
  // The number must use up the whole text, so "32" passes while "32px" and "100%" are refused
  // instead of being read as 32 and 100.
  return end == copy.c_str() + copy.size();
}

// An attribute outside the list, such as rx, opacity or transform, could change the pixels, so one
// unknown name refuses the picture. Namespace declarations on the svg element draw nothing and are
// let through.
bool Only(const Element& e, std::initializer_list<std::string_view> allowed) {
  for (const auto& [name, value] : e.attributes) {
    bool known = false;
    for (std::string_view a : allowed) known |= name == a;
    known |= e.name == "svg" && name.rfind("xmlns", 0) == 0;
    if (!known) return false;
  }
  return true;
}

// Takes #rgb and #rrggbb only. Colour names, gradients, "none" and forms with an alpha part are
// refused, so an accepted fill is opaque.
bool PlainColour(const std::string& fill) {
  if ((fill.size() != 4 && fill.size() != 7) || fill[0] != '#') return false;
  for (std::size_t i = 1; i < fill.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(fill[i]))) return false;
  return true;
}

// The attribute as a number; `absent` when it is not there.
bool NumberOr(const Element& e, const char* name, double absent, double* value) {
  auto it = e.attributes.find(name);
  // An absent attribute is fine and takes the default; one that is present but unreadable makes
  // the call fail.
  if (it == e.attributes.end()) {
    *value = absent;
    return true;
  }
  return Number(it->second, value);
}

}  // namespace

bool IsFlatSvg(std::string_view svg) {
  std::vector<Element> elements;
  // Exactly three elements are expected: svg opened, a self-closing rect, svg closed. A rect with
  // its own closing tag makes four and is refused.
  if (!Elements(svg, &elements) || elements.size() != 3) return false;
  const Element &root = elements[0], &rect = elements[1], &end = elements[2];
  if (root.name != "svg" || root.closing || root.selfClosing || rect.name != "rect" ||
      !rect.selfClosing || end.name != "svg" || !end.closing)
    return false;
  if (!Only(root, {"width", "height", "viewBox", "version"}) ||
      !Only(rect, {"x", "y", "width", "height", "fill"}))
    return false;
  // The view it is drawn in: the view box, or the picture's own size.
  SvgSize size;
  if (!ReadSvgSize(svg, &size).empty()) return false;
  double viewX = 0, viewY = 0, viewW = size.width, viewH = size.height;
  if (auto box = root.attributes.find("viewBox"); box != root.attributes.end()) {
    const std::string& b = box->second;
    double v[4];
    std::size_t from = 0;
    for (double& part : v) {
      while (from < b.size() && (Space(b[from]) || b[from] == ',')) ++from;
      std::size_t to = from;
      while (to < b.size() && !Space(b[to]) && b[to] != ',') ++to;
      // With fewer than four numbers the remaining pieces are empty, which Number refuses, so all
      // of v is set once the loop ends.
      if (!Number(std::string_view(b).substr(from, to - from), &part)) return false;
      from = to;
    }
    viewX = v[0];
    viewY = v[1];
    viewW = v[2];
    viewH = v[3];
  }
  double x = 0, y = 0, w = 0, h = 0;
  // A missing width or height becomes 0, which cannot equal a view size above zero. With the view
  // box "-16 -16 32 32" the rectangle needs x and y of -16; leaving them out means 0 and fails.
  if (!NumberOr(rect, "x", 0, &x) || !NumberOr(rect, "y", 0, &y) ||
      !NumberOr(rect, "width", 0, &w) || !NumberOr(rect, "height", 0, &h))
    return false;
  auto fill = rect.attributes.find("fill");
  // Covers the view exactly (a rectangle larger would be clipped the same,
  // but then the picture's edges are no longer the rectangle's).
  return fill != rect.attributes.end() && PlainColour(fill->second) && viewW > 0 && viewH > 0 &&
         x == viewX && y == viewY && w == viewW && h == viewH;
}

bool IsFlatPictureFile(const std::string& file) {
  if (!IsSvgName(file)) return false;
  std::ifstream in(file, std::ios::binary);
  // One byte more than the limit is asked for, so a full buffer shows that the file is too large
  // without its size being looked up.
  std::string head(kMostFlatBytes + 1, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  const auto got = static_cast<std::size_t>(in.gcount());
  // A file that could not be opened also ends here, as nothing was read from it.
  if (got == 0 || got > kMostFlatBytes) return false;
  // Cuts off the unused zero bytes, which the parser would otherwise refuse as text after the last
  // element.
  head.resize(got);
  return IsFlatSvg(head);
}

}  // namespace sdl
