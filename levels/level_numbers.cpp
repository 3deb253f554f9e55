/*
 * Replaces slots in braces within a text by the active level's numbers. LevelNumbersOfScene
 * gathers these from the level object and the scene name. FillLevelNumbers walks the text and
 * passes each slot to Fill, which picks the number by name and, when words follow after bars, adds
 * the one WordFor chooses.
 */
#include "levels/level_numbers.h"

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "levels/level.h"
#include "levels/level_moves.h"
#include "levels/level_number.h"
#include "levels/level_obstacles.h"
#include "levels/level_timer.h"
#include "saved_state/saved_state.h"

namespace Match3 {

namespace {

// Starts with one empty part, so parts[0] exists even for an empty slot; "moves|move|moves" gives
// three parts.
std::vector<std::string> SplitAtBars(const std::string& slot) {
  std::vector<std::string> parts{""};
  for (char c : slot) {
    if (c == '|')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// Which of the words (one, few, many) a number takes in the language.
const std::string& WordFor(int n, const std::vector<std::string>& words, const std::string& lang) {
  // Needs n of 0 or more and at least one word, which Fill sees to. In Russian and Ukrainian 21
  // takes form 0, 22 form 1, and 5, 11 and 12 form 2; Korean keeps form 0.
  std::size_t form = 0;
  const int last = n % 10, lastTwo = n % 100;
  if (lang == SavedState::kLangRu || lang == SavedState::kLangUk) {
    if (last == 1 && lastTwo != 11)
      form = 0;
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
      form = 1;
    else
      form = 2;
  } else if (lang != SavedState::kLangKor) {
    form = n == 1 ? 0 : 1;
  }
  // A slot with fewer words than forms falls back to its last word.
  return words[std::min(form, words.size() - 1)];
}

std::optional<std::string> Fill(const std::string& slot, const LevelNumbers& numbers,
                                const std::string& lang) {
  const std::vector<std::string> parts = SplitAtBars(slot);
  const std::string& name = parts[0];
  std::optional<int> n;
  if (name == "moves") n = numbers.moves;
  if (name == "target") n = numbers.target;
  if (name == "seconds" || name == "time") n = numbers.seconds;
  if (name == "level") n = numbers.level;
  if (!n) return std::nullopt;
  // For 90 seconds CountdownText gets 1 and 30; a word after it still takes its form from the 90.
  std::string text = name == "time" ? CountdownText(*n / 60, *n % 60) : std::to_string(*n);
  if (parts.size() > 1) {
    const std::vector<std::string> words(parts.begin() + 1, parts.end());
    text += " " + WordFor(*n < 0 ? -*n : *n, words, lang);
  }
  return text;
}

}  // namespace

LevelNumbers LevelNumbersOfScene(engine::Engine& engine) {
  LevelNumbers numbers;
  numbers.level = LevelNumberFromDigits(engine.ActiveSceneName());
  engine::SceneObject* object = engine.Find("Level");
  Level* level = object ? object->GetBehaviour<Level>() : nullptr;
  if (auto* moves = dynamic_cast<LevelMoves*>(level)) {
    numbers.moves = moves->numMoves;
    numbers.target = moves->targetScore;
  } else if (auto* obstacles = dynamic_cast<LevelObstacles*>(level)) {
    numbers.moves = obstacles->numMoves;
  } else if (auto* timer = dynamic_cast<LevelTimer*>(level)) {
    numbers.seconds = timer->timeInSeconds;
    numbers.target = timer->targetScore;
  }
  return numbers;
}

std::string FillLevelNumbers(const std::string& text, const LevelNumbers& numbers,
                             const std::string& lang, std::string* unknown) {
  std::string out;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t open = text.find('{', from);
    // An opening brace without a closing one ends the loop, and the rest of the text is copied
    // unchanged below.
    const std::size_t close = open == std::string::npos ? open : text.find('}', open);
    if (close == std::string::npos) break;
    out.append(text, from, open - from);
    const std::string slot = text.substr(open + 1, close - open - 1);
    if (std::optional<std::string> filled = Fill(slot, numbers, lang)) {
      out += *filled;
    } else {
      out.append(text, open, close - open + 1);
      if (unknown && unknown->empty()) *unknown = "{" + slot + "}";
    }
    // Goes on after the slot in the source text, so inserted text is never searched for slots
    // itself.
    from = close + 1;
  }
  out.append(text, from, std::string::npos);
  return out;
}

}  // namespace Match3
