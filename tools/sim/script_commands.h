#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/sim/script.h"

namespace sim {

class ScriptRunner;
using Words = std::vector<Word>;

// Where a command is listed in the script's documentation.
enum class Section { Command, Expectation };

// One row of the script runner's command table: what a line starts with, how
// many words it may have, how it is written, what it does, and who runs it.
// The usage errors, `play --help` and the tables of docs/sim-script.md are all
// made from these rows, so a new command is one new row.
struct CommandSpec {
  const char* name;  // the line's first words: "frames", "expect text"
  size_t minWords;   // counting the whole line, the name's words included
  size_t maxWords;
  const char* usage;    // "frames N"
  const char* meaning;  // one sentence for the documentation's table
  Section section;
  void (*handler)(ScriptRunner& runner, const Words& words);
};

// A line's word count has no upper bound.
constexpr size_t kAnyWords = static_cast<size_t>(-1);

// Every command, in the documentation's order.
const std::vector<CommandSpec>& ScriptCommands();

// The row a line runs, or null when no row's name starts the line. When rows
// share a name the first whose word counts fit is taken; when none fits,
// *usage lists how each is written.
const CommandSpec* FindCommand(const Words& words, std::string* usage);

// The two tables of docs/sim-script.md ("### Commands", "### Expectations")
// as Markdown.
std::string CommandTableMarkdown();

// One "  USAGE" line per command, for `play --help`.
std::string CommandUsageList();

}  // namespace sim
