/*
 * Matches script lines against the table of commands that ScriptRunner keeps, and prints that
 * table as help. FindCommand compares a line's first words with each row's name, then its word
 * count with the row's limits. The Markdown tables and the usage list read the same rows, so a row
 * added to the table shows up in lookup and help alike.
 */
#include "tools/sim/script_commands.h"

#include <algorithm>
#include <sstream>

#include "tools/sim/script_runner.h"

namespace sim {

namespace {

std::vector<std::string> NameWords(const char* name) {
  std::vector<std::string> words;
  std::istringstream in(name);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// How many of the row's name words start the line; 0 when they do not all.
size_t NameMatch(const CommandSpec& row, const Words& words) {
  const std::vector<std::string> name = NameWords(row.name);
  if (name.size() > words.size()) return 0;
  // A quoted word never matches a name, so quoting the first word keeps a line from being taken as
  // a command.
  for (size_t i = 0; i < name.size(); ++i)
    if (words[i].quoted || words[i].text != name[i]) return 0;
  return name.size();
}

// A usage inside a Markdown table cell: its bars would end the cell.
std::string TableCode(const std::string& text) {
  std::string out = "`";
  for (char c : text) {
    // A backslash before the bar keeps it inside the cell.
    if (c == '|') out += '\\';
    out += c;
  }
  return out + "`";
}

void WriteTable(std::ostringstream& out, Section section, const char* heading,
                const char* secondColumn) {
  out << "### " << heading << "\n\n| Command | " << secondColumn << " |\n|---|---|\n";
  for (const CommandSpec& row : ScriptCommands())
    if (row.section == section)
      out << "| " << TableCode(row.usage) << " | " << row.meaning << " |\n";
}

}  // namespace

const std::vector<CommandSpec>& ScriptCommands() { return ScriptRunner::Table(); }

// The longest matching name wins, so a row named by two words beats one named by the first alone.
// Null has two meanings: with *usage untouched no name matched; with usages in it the name matched
// but the number of words did not.
const CommandSpec* FindCommand(const Words& words, std::string* usage) {
  size_t longest = 0;
  for (const CommandSpec& row : ScriptCommands())
    longest = std::max(longest, NameMatch(row, words));
  if (longest == 0) return nullptr;
  usage->clear();
  for (const CommandSpec& row : ScriptCommands()) {
    if (NameMatch(row, words) != longest) continue;
    // The limits count all the words of the line, those of the name included. Rows may share a
    // name and differ in length, so the search goes on and gathers each usage.
    if (words.size() >= row.minWords && words.size() <= row.maxWords) return &row;
    *usage += (usage->empty() ? "" : " or ") + std::string(row.usage);
  }
  return nullptr;
}

std::string CommandTableMarkdown() {
  std::ostringstream out;
  WriteTable(out, Section::Command, "Commands", "What it does");
  out << "\n";
  WriteTable(out, Section::Expectation, "Expectations", "Holds when");
  return out.str();
}

std::string CommandUsageList() {
  std::string out;
  for (const CommandSpec& row : ScriptCommands()) out += "  " + std::string(row.usage) + "\n";
  return out;
}

}  // namespace sim
