/*
 * Turns script text into numbered lines of words, without knowing any command. ParseScript takes
 * the text line by line and SplitLine cuts each into words, noting which were quoted. Lines that
 * yield no words are left out but still counted, so the numbers match the file.
 */
#include "tools/sim/script.h"

#include <sstream>

namespace sim {

namespace {

// The carriage return counts as blank, so a script with Windows line ends gives the same words.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits one line; false on an unclosed quote.
bool SplitLine(const std::string& line, std::vector<Word>* words) {
  size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    // Reached only where a word starts, so the # in @Tile#2 stays part of the word.
    if (line[i] == '#') return true;  // the rest is a comment
    Word w;
    if (line[i] == '"') {
      w.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size()) {
          const char n = line[i++];
          // \n becomes a line break; any other escaped character stands for itself.
          w.text += n == 'n' ? '\n' : n;
        } else {
          w.text += c;
        }
      }
      if (!closed) return false;
    } else {
      while (i < line.size() && !IsBlank(line[i])) w.text += line[i++];
    }
    // An empty pair of quotes still adds a word, with empty text.
    words->push_back(std::move(w));
  }
  return true;
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptLine>* lines, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    ScriptLine parsed;
    parsed.number = number;
    if (!SplitLine(line, &parsed.words)) {
      *error = "line " + std::to_string(number) + ": a quote is not closed";
      // Lines parsed before the fault stay in *lines.
      return false;
    }
    if (!parsed.words.empty()) lines->push_back(std::move(parsed));
  }
  return true;
}

}  // namespace sim
