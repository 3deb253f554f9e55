// prickle-simulate: the level designer's simulator on its own, the same
// command as `prickle-sim simulate`.
#include <iostream>
#include <string>
#include <vector>

#include "game/register_game_types.h"
#include "tools/simulate/simulate.h"

int main(int argc, char** argv) {
  game::RegisterGameTypes();
  std::vector<std::string> args(argv + 1, argv + argc);
  return simulate::RunSimulate(args, std::cout, std::cerr);
}
