#pragma once

#include <string>
#include <vector>

namespace sim {

// One word of a script line; quoted words may hold spaces and keep their
// quotes' meaning (a quoted "5" is a text, not a number).
struct Word {
  std::string text;
  bool quoted = false;
};

struct ScriptLine {
  int number = 0;  // 1-based line of the script file
  std::vector<Word> words;
};

// Splits a script into commands: one per line, words separated by blanks,
// "double quotes" around words with blanks (\" and \\ inside), and `#` at the
// start of a word beginning a comment. Blank and comment lines are dropped.
// False on an unclosed quote, with the line named in *error.
bool ParseScript(const std::string& text, std::vector<ScriptLine>* lines, std::string* error);

}  // namespace sim
