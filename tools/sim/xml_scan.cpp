/*
 * Reads XML text once from front to back and reports either the first fault with its line or the
 * root element's name and attributes. The scanning methods share one position and line counter;
 * each consumes the construct it stands at and returns false once a fault is recorded, which ends
 * the scan. Run fixes the order: encoding and control characters, the declaration, what precedes
 * the root, the root with its content, then what follows it. Entities are not expanded, and
 * declarations inside a doctype are not interpreted.
 */
#include "tools/sim/xml_scan.h"

#include <cstdint>

namespace sim {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Bytes of a multi-byte UTF-8 character are taken as name characters: names
// in other scripts are allowed, and telling their classes apart is not worth
// it for a check.
bool IsNameStart(char c) {
  return IsLetter(c) || c == '_' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}
// Digits, '-' and '.' may continue a name but not begin one: "a-1" is a name, "1a" is not.
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c) || c == '-' || c == '.'; }

// Folds only A to Z, whatever the locale. ProcessingInstruction uses it to catch "<?XML" as well
// as "<?xml".
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A short quote of the text at a fault, on one line.
std::string Excerpt(std::string_view text) {
  std::string out;
  for (char c : text) {
    // The limit of 20 counts bytes, not characters.
    if (c == '\n' || c == '\r' || out.size() >= 20) break;
    out += c;
  }
  return out;
}

// Good for one scan, since nothing resets the position or the result. It holds only a view, so the
// text must outlive it.
class Scanner {
public:
  explicit Scanner(std::string_view text) : text_(text) {}

  XmlScan Run() {
    if (text_.empty()) return Failed("the file is empty");
    // Tested before the control characters, because UTF-16 text is usually full of zero bytes and
    // would otherwise be reported as one of those.
    if (text_.starts_with("\xFF\xFE") || text_.starts_with("\xFE\xFF"))
      return Failed("the text is UTF-16; pictures are written in UTF-8");
    // The UTF-8 byte order mark is stepped over so that "<?xml" still counts as the very start.
    if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
    if (!ControlCharacters()) return result_;
    // The space after "<?xml" tells the declaration from an instruction such as <?xml-stylesheet
    // ...?>, which is left for Prolog.
    if (Ahead("<?xml") && pos_ + 5 < text_.size() && IsSpace(text_[pos_ + 5]) && !Declaration())
      return result_;
    if (Prolog() && Element()) Epilogue();  // each stops at the first fault
    return result_;
  }

private:
  // A start tag still waiting for its end tag, with the line it began on for the fault message.
  struct Open {
    std::string name;
    int line;
  };

  bool AtEnd() const { return pos_ >= text_.size(); }
  // Must not be called at the end of the text; callers test AtEnd first.
  char Here() const { return text_[pos_]; }
  bool Ahead(std::string_view s) const { return text_.substr(pos_).starts_with(s); }
  // Past the byte order mark, all movement goes through here, which is what keeps line_ in step
  // with pos_. A CR LF pair counts as one line, and a count that runs too far stops at the end.
  void Advance(std::size_t n) {
    for (; n > 0 && pos_ < text_.size(); --n, ++pos_)
      if (text_[pos_] == '\n') ++line_;
  }
  // Moves past the next `end`; false (left at the end) when there is none.
  bool SkipPast(std::string_view end) {
    const std::size_t at = text_.find(end, pos_);
    if (at == std::string_view::npos) {
      Advance(text_.size() - pos_);
      return false;
    }
    Advance(at + end.size() - pos_);
    return true;
  }
  bool SkipSpace() {
    const std::size_t from = pos_;
    while (!AtEnd() && IsSpace(Here())) Advance(1);
    return pos_ != from;
  }
  // Only the first fault is kept. It takes the current line_, so a method that has run on to the
  // end of the text puts line_ back before calling this. The false result lets callers return it
  // directly.
  bool Fail(const std::string& what) {
    if (result_.fault.empty()) {
      result_.fault = what;
      result_.faultLine = line_;
    }
    return false;
  }
  XmlScan Failed(const std::string& what) {
    Fail(what);
    return result_;
  }

  // XML allows no control characters but tab and line ends, anywhere.
  bool ControlCharacters() {
    // Looks ahead over the whole text without moving pos_, so the scan proper starts from the same
    // place. Only on a fault does it advance, to get the right line.
    for (std::size_t i = pos_; i < text_.size(); ++i) {
      const auto c = static_cast<unsigned char>(text_[i]);
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
        Advance(i - pos_);
        static constexpr char kHex[] = "0123456789ABCDEF";
        // The two halves of the byte pick the hex digits: 0x1B gives '1' and 'B'.
        return Fail(std::string("a control character (byte 0x") + kHex[c >> 4] + kHex[c & 15] +
                    "), which XML does not allow: is this a text file?");
      }
    }
    return true;
  }

  // On false nothing has moved and no fault is recorded, so the caller words the message.
  bool Name(std::string* out) {
    const std::size_t from = pos_;
    if (AtEnd() || !IsNameStart(Here())) return false;
    while (!AtEnd() && IsNameChar(Here())) Advance(1);
    *out = std::string(text_.substr(from, pos_ - from));
    return true;
  }

  bool Declaration() {
    // SkipPast counts lines up to the end of the text when it finds nothing. The saved line lets
    // the fault name the place where the construct opened; other methods here do the same.
    const int line = line_;
    const std::size_t from = pos_ + 5;
    if (!SkipPast("?>")) {
      line_ = line;
      return Fail("the XML declaration is not closed with '?>'");
    }
    // pos_ now stands after "?>", so the 2 takes the closing mark off again.
    std::string_view inside = text_.substr(from, pos_ - 2 - from);
    while (!inside.empty() && IsSpace(inside.front())) inside.remove_prefix(1);
    if (!inside.starts_with("version"))
      return Fail("the XML declaration does not start with a version");
    return true;
  }

  bool Comment() {
    const int line = line_;
    Advance(4);  // <!--
    // The search starts after the opening mark, so its own dashes do not count and "<!-->" is not
    // a closed comment. The first "--" found must be part of "-->": "<!-- a -- b -->" is a fault
    // at the inner dashes.
    const std::size_t dashes = text_.find("--", pos_);
    if (dashes == std::string_view::npos) {
      line_ = line;
      return Fail("a comment is not closed with '-->'");
    }
    Advance(dashes - pos_);
    if (!Ahead("-->")) return Fail("'--' inside a comment, which XML does not allow");
    Advance(3);
    return true;
  }

  bool ProcessingInstruction() {
    const int line = line_;
    Advance(2);  // <?
    std::string target;
    if (!Name(&target)) return Fail("'<?' starts no processing instruction");
    if (EqualsIgnoringCase(target, "xml"))
      return Fail("an XML declaration stands only at the very start of the file");
    if (!SkipPast("?>")) {
      line_ = line;
      return Fail("the processing instruction <?" + target + " is not closed with '?>'");
    }
    return true;
  }

  bool Doctype() {
    // Finds the end of the doctype without reading its declarations. Quoted strings and comments
    // in the subset are skipped whole, since they may hold '>', ']' or a lone quote.
    const int line = line_;
    Advance(9);  // <!DOCTYPE
    if (AtEnd() || !IsSpace(Here())) return Fail("<!DOCTYPE needs a space before its name");
    auto unclosed = [&] {
      line_ = line;
      return Fail("the doctype is not closed");
    };
    bool inSubset = false;
    while (!AtEnd()) {
      const char c = Here();
      if (c == '"' || c == '\'') {
        Advance(1);
        if (!SkipPast(std::string_view(&c, 1))) return unclosed();
      } else if (inSubset && Ahead("<!--")) {
        if (!Comment()) return false;
      } else if (c == '[' && !inSubset) {
        // inSubset ends with ']', but hasSubset_ stays set for the rest of the scan, where
        // Reference reads it.
        inSubset = hasSubset_ = true;
        Advance(1);
      } else if (c == ']' && inSubset) {
        inSubset = false;
        // Inside the brackets a '>' only ends one declaration, so it does not close the doctype.
        Advance(1);
      } else if (c == '>' && !inSubset) {
        Advance(1);
        return true;
      } else {
        Advance(1);
      }
    }
    return unclosed();
  }

  // Called at '&', in text and in attribute values; on success it leaves pos_ just after the ';'.
  bool Reference() {
    const std::size_t from = pos_;
    Advance(1);  // &
    auto bad = [&] {
      return Fail("'&" + Excerpt(text_.substr(from + 1, 8)) +
                  "' starts no reference (a lone '&' is written '&amp;')");
    };
    if (!AtEnd() && Here() == '#') {
      Advance(1);
      const bool hex = !AtEnd() && Here() == 'x';
      if (hex) Advance(1);
      std::uint32_t code = 0;
      int digits = 0;
      while (!AtEnd() && (hex ? IsHexDigit(Here()) : IsDigit(Here()))) {
        const char d = Here();
        // Setting bit 0x20 makes a letter lower case, so 'B' and 'b' both give 'b' - 'a' + 10 =
        // 11.
        const std::uint32_t value =
            IsDigit(d) ? d - '0' : static_cast<std::uint32_t>((d | 0x20) - 'a' + 10);
        // Once code is above 0x10FFFF it stops growing. Without this a long run of digits could
        // wrap round to an allowed value; with it the largest result is 0x10FFFFF, which fits and
        // is refused below.
        if (code <= 0x10FFFF) code = code * (hex ? 16 : 10) + value;
        ++digits;
        Advance(1);
      }
      if (digits == 0 || AtEnd() || Here() != ';') return bad();
      Advance(1);
      // "&#65;" passes as 65, while "&#0;" and the surrogate "&#xD800;" are refused.
      const bool allowed = code == 0x9 || code == 0xA || code == 0xD ||
                           (code >= 0x20 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF) &&
                            code != 0xFFFE && code != 0xFFFF);
      if (!allowed)
        return Fail("the reference '" + std::string(text_.substr(from, pos_ - from)) +
                    "' names no character XML allows");
      return true;
    }
    std::string name;
    if (!Name(&name) || AtEnd() || Here() != ';') return bad();
    Advance(1);
    const bool predefined =
        name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos";
    // With an internal subset other names are let through, because the subset might declare them
    // and its declarations are not read.
    if (!predefined && !hasSubset_)
      return Fail("unknown entity '&" + name + ";' (no doctype declares it)");
    return true;
  }

  // At '<' and a name. Sets *closed when the tag closes itself.
  bool StartTag(bool isRoot, std::string* name, bool* closed) {
    const int line = line_;
    Advance(1);
    // The result needs no test: both callers have checked that a name starts after the '<'.
    Name(name);
    std::vector<std::string> seen;
    for (;;) {
      // Remembered because space is optional before '>' and "/>" but required before an attribute:
      // a="1"b="2" is a fault at b.
      const bool spaced = SkipSpace();
      if (AtEnd()) {
        line_ = line;
        return Fail("the file ends inside the tag <" + *name);
      }
      if (Ahead("/>")) {
        Advance(2);
        *closed = true;
        return true;
      }
      if (Here() == '>') {
        Advance(1);
        *closed = false;
        return true;
      }
      std::string attribute;
      if (!Name(&attribute))
        return Fail("'" + Excerpt(text_.substr(pos_, 1)) + "' inside the tag <" + *name + ">");
      if (!spaced)
        return Fail("the attribute " + attribute + " of <" + *name + "> needs a space before it");
      // Names are compared as written, prefix and case included.
      for (const std::string& s : seen)
        if (s == attribute)
          return Fail("<" + *name + "> has the attribute " + attribute + " twice");
      seen.push_back(attribute);
      SkipSpace();
      if (AtEnd() || Here() != '=')
        return Fail("the attribute " + attribute + " of <" + *name + "> has no '=' and value");
      Advance(1);
      SkipSpace();
      if (AtEnd() || (Here() != '"' && Here() != '\''))
        return Fail("the value of " + attribute + " in <" + *name + "> is not in quotes");
      const char quote = Here();
      Advance(1);
      const std::size_t from = pos_;
      while (!AtEnd() && Here() != quote) {
        if (Here() == '<')
          return Fail("a '<' inside the value of " + attribute + " in <" + *name +
                      "> (it is written '&lt;')");
        if (Here() == '&') {
          // Reference moves past its own ';', so there is no extra step here.
          if (!Reference()) return false;
        } else {
          Advance(1);
        }
      }
      if (AtEnd()) {
        line_ = line;
        return Fail("the file ends inside the value of " + attribute + " in <" + *name);
      }
      // The raw text between the quotes is stored, so "&amp;" stays as written.
      if (isRoot)
        result_.rootAttributes.emplace_back(attribute,
                                            std::string(text_.substr(from, pos_ - from)));
      Advance(1);
    }
  }

  // Comments, processing instructions and space between the top-level parts.
  bool Misc(bool* handled) {
    *handled = true;
    // There are three outcomes: false for a fault, true with handled set when something was
    // consumed, and true with handled cleared when the caller must judge what comes next. Skipped
    // space alone counts as the last.
    SkipSpace();
    if (Ahead("<!--")) return Comment();
    if (Ahead("<?")) return ProcessingInstruction();
    *handled = false;
    return true;
  }

  // Stops at the '<' of the root without consuming it, since StartTag expects to stand there.
  bool Prolog() {
    bool seenDoctype = false;
    for (;;) {
      bool handled = false;
      if (!Misc(&handled)) return false;
      if (handled) continue;
      if (AtEnd()) return Fail("no root element: the file holds no tags");
      if (Ahead("<!DOCTYPE")) {
        if (seenDoctype) return Fail("a second doctype");
        seenDoctype = true;
        if (!Doctype()) return false;
        continue;
      }
      if (Here() == '<' && pos_ + 1 < text_.size() && IsNameStart(text_[pos_ + 1])) return true;
      return Fail("text outside the root element: \"" + Excerpt(text_.substr(pos_)) + "\"");
    }
  }

  // The root element and everything inside it.
  bool Element() {
    // Open elements are kept in a vector instead of by recursion, so deep nesting does not use up
    // the call stack.
    std::vector<Open> open;
    {
      Open root{"", line_};
      bool closed = false;
      if (!StartTag(true, &root.name, &closed)) return false;
      result_.rootName = root.name;
      // A root such as <svg/> has no content, so nothing is pushed.
      if (closed) return true;
      open.push_back(std::move(root));
    }
    while (!open.empty()) {
      if (AtEnd())
        return Fail("the file ends before <" + open.back().name + "> (opened on line " +
                    std::to_string(open.back().line) + ") is closed");
      // The longer openings are tried before the shorter ones they begin with: "<!--" and
      // "<![CDATA[" before "<!", and all of them before a plain '<'.
      if (Ahead("</")) {
        Advance(2);
        std::string name;
        if (!Name(&name)) return Fail("'</' starts no end tag");
        SkipSpace();
        if (AtEnd() || Here() != '>')
          return Fail("the end tag </" + name + " is not closed with '>'");
        Advance(1);
        // An end tag must match the innermost open element. In <svg><g></svg> the top of the stack
        // is g, so the fault names g and its line.
        if (name != open.back().name)
          return Fail("</" + name + "> closes <" + open.back().name + "> (opened on line " +
                      std::to_string(open.back().line) + ")");
        open.pop_back();
      } else if (Ahead("<!--")) {
        if (!Comment()) return false;
      } else if (Ahead("<![CDATA[")) {
        // Nothing inside a CDATA section is examined, so '<' and '&' may stand there bare.
        const int line = line_;
        if (!SkipPast("]]>")) {
          line_ = line;
          return Fail("a CDATA section is not closed with ']]>'");
        }
      } else if (Ahead("<?")) {
        if (!ProcessingInstruction()) return false;
      } else if (Ahead("<!")) {
        return Fail("'<!' starts neither a comment nor a CDATA section here");
      } else if (Here() == '<') {
        Open child{"", line_};
        bool closed = false;
        if (pos_ + 1 >= text_.size() || !IsNameStart(text_[pos_ + 1]))
          return Fail("a '<' that starts no tag (it is written '&lt;')");
        if (!StartTag(false, &child.name, &closed)) return false;
        if (!closed) open.push_back(std::move(child));
      } else if (Here() == '&') {
        if (!Reference()) return false;
      } else if (Ahead("]]>")) {
        return Fail("']]>' in text, outside a CDATA section");
      } else {
        Advance(1);
      }
    }
    return true;
  }

  // Consumes comments, instructions and space until the text ends; anything else is a fault, with
  // separate messages for a doctype and a second root.
  bool Epilogue() {
    for (;;) {
      bool handled = false;
      if (!Misc(&handled)) return false;
      if (handled) continue;
      if (AtEnd()) return true;
      if (Ahead("<!DOCTYPE")) return Fail("a doctype after the root element");
      if (Here() == '<' && pos_ + 1 < text_.size() && IsNameStart(text_[pos_ + 1]))
        return Fail("a second root element after </" + result_.rootName + ">");
      return Fail("text after the root element: \"" + Excerpt(text_.substr(pos_)) + "\"");
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  bool hasSubset_ = false;
  XmlScan result_;
};

}  // namespace

// Callers should test fault before using the rest: the root's name and attributes may already be
// filled in when a later fault is found.
XmlScan ScanXml(std::string_view text) { return Scanner(text).Run(); }

}  // namespace sim
