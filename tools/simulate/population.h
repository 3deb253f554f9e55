#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/simulate/bot.h"

namespace simulate {

struct PlayResult;
struct PlayTask;

// One kind of player of a population: how often they are met, how often
// they see their best move, how long they think and how many failed
// attempts they make at a level before they give up on it.
struct PlayerType {
  std::string name;
  double share = 1;
  double skill = kPersonSkill;
  double paceSeconds = -1;  // below 0: the bot's own (none on levels with moves)
  int patience = 5;
};

// Players instead of one bot: the types of a players file (`--players
// FILE`), or skills spread evenly over a range (`--skill LO:HI`), each play
// with a think time from half to one and a half times the usual and a
// patience of 2 to 10 attempts.
struct Population {
  std::vector<PlayerType> types;
  double skillLow = -1, skillHigh = -1;
  bool Any() const { return !types.empty() || skillLow >= 0; }
};

// The player of one play, drawn from the play's seed alone, so a play's
// player does not depend on the jobs or the shard.
struct Player {
  int type = -1;  // in Population::types; -1 for a range
  double skill = -1;
  double paceSeconds = -1;
  int patience = 0;
};
Player PlayerOf(const Population& population, std::uint64_t playSeed);

// The bot settings of that player: its kind from `base`.
BotSettings SettingsOf(const BotSettings& base, const Player& player, bool timerLevel);

// A players file: one type a line, "NAME SHARE SKILL PACE PATIENCE" (PACE
// "-" for the usual), `#` starting a comment. False with "FILE:LINE: what is
// wrong" in *error.
bool ParsePlayers(const std::string& text, const std::string& name, Population* population,
                  std::string* error);
bool ReadPlayersFile(const std::string& file, Population* population, std::string* error);
// "LO:HI" with 0 <= LO < HI <= 1.
bool ParseSkillRange(const std::string& text, Population* population, std::string* error);
// Reads `--players FILE` or `--skill LO:HI` at args[*i] (moving *i past its
// value) when it is one; false with the reason in *error. *matched says
// whether it was.
bool ParsePopulationOption(const std::vector<std::string>& args, size_t* i, Population* population,
                           bool* matched, std::string* error);

// The skill of the players of these plays, on average.
double MeanSkill(const Population& population, const PlayTask& task,
                 const std::vector<PlayResult>& plays);

// What one band of a population's players did on a level: a band per type,
// or five of the range.
struct BandFigures {
  std::string label;    // "skill 0.40-0.51", "casual (skill 0.55)"
  std::string type;     // the type's name; "" for a band of the range
  double skillLow = 0;  // the band's skills (a type's one skill twice)
  double skillHigh = 0;
  int plays = 0;
  int wins = 0;
  double winRate = 0;
  std::array<double, 2> winRateCi95{0, 0};
  double giveUpShare = 0;  // of the band's players, who would give up before a win
};
std::vector<BandFigures> PopulationBands(const Population& population, const PlayTask& task,
                                         const std::vector<PlayResult>& plays);

// The report by skill band: plays, win rate with its band, attempts per win
// and the share of the band's players who would give up before a win; as
// text under "players by skill band (BOT):", and as a JSON array.
std::string PopulationReport(const std::vector<BandFigures>& bands, const std::string& bot);
nlohmann::ordered_json PopulationJson(const std::vector<BandFigures>& bands);

}  // namespace simulate
