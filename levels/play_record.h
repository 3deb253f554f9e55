#pragma once

namespace Match3 {

class Hud;

// Hands the play that just ended on the display's level to the engine's
// keeper of finished plays, if it has one: the board's swaps with their game
// time, the random source as the scene began and the outcome, read at the
// end of the step (once for the step's last outcome shown).
void KeepFinishedPlay(Hud& hud, bool won);

}  // namespace Match3
