#pragma once

#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace Match3 {

// The numbers of the active scene's level that a text may name: the moves
// allowed, the target score, the time allowed and the level's number. A
// level kind without one of them leaves it unset.
struct LevelNumbers {
  std::optional<int> moves;
  std::optional<int> target;
  std::optional<int> seconds;
  std::optional<int> level;
};

LevelNumbers LevelNumbersOfScene(engine::Engine& engine);

// `text` with every slot filled from `numbers`, in the language `lang` (a
// saved code: "En", "Ru" …):
//   {moves} {target} {level}   the number ("17")
//   {time}                     the time allowed as the countdown writes it ("1:30")
//   {seconds}                  the time allowed in seconds
//   {moves|move|moves}         the number, a space and the word in the form
//                              the number takes: English and German have
//                              one and other, Russian and Ukrainian one, few
//                              and many ({moves|ход|хода|ходов}); Korean
//                              takes the first word
// A slot the level has no number for, or that names none of these, is left
// as written and named in *unknown (the first one).
std::string FillLevelNumbers(const std::string& text, const LevelNumbers& numbers,
                             const std::string& lang, std::string* unknown = nullptr);

}  // namespace Match3
