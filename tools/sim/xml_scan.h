#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim {

// What a well-formedness scan of an XML text found: its first fault, or the
// root element's name and attributes (values as written, references kept).
struct XmlScan {
  std::string fault;  // "" when the text is well-formed
  int faultLine = 0;  // from 1
  std::string rootName;
  std::vector<std::pair<std::string, std::string>> rootAttributes;
};

// Checks that a text is well-formed XML without building it: one root
// element, every element closed in the order opened, attributes quoted and
// named once, references well made, and comments, CDATA, processing
// instructions, the XML declaration and a doctype only where they may stand.
// A doctype's declarations are skipped, not read, so with an internal subset
// any named reference is taken on trust.
XmlScan ScanXml(std::string_view text);

}  // namespace sim
