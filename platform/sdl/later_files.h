#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sdl {

// Files whose names are in place from the start but whose bytes come later:
// the page fetches the Korean font and the map's music after its first
// frame. Until such a file is in, a font or sound made from it is asked for
// again later rather than given up for good, and whatever stands in for it
// (a text drawn in the other face, a tune not yet playing) is counted, so
// the page can hold its first frame for a stand-in that shows and the
// test hooks can see it go. The desktop game names no such file, so there a
// file that cannot be read stays unread, as always.
//
// The game's thread only (fonts and sound live there).
namespace later_files {

void Expect(const std::string& file);
void MarkArrived(const std::string& file);
// Named as coming later, in or not.
bool Named(const std::string& file);
// Named as coming later and not in yet.
bool StillToCome(const std::string& file);
// Grows by one with every file that comes in: a cache that made a stand-in
// looks again when it changes.
std::uint64_t Arrivals();

// A stand-in for the file begins or ends; `seen` for one that shows on
// screen (a text), not for one that is heard (a tune not playing yet).
// `served` on the end: the file came and took its place.
void StandInBegins(const std::string& file, bool seen);
void StandInEnds(const std::string& file, bool seen, bool served);
// Something made from the file once it was in (a text drawn in the font, the
// tune started).
void NoteUse(const std::string& file);

// Stand-ins shown on screen now for files not in yet.
int SeenStandInsWaiting();

struct FileState {
  std::string file;
  bool arrived = false;
  int standIns = 0;  // now, seen and heard
  int served = 0;    // stand-ins replaced once the file came
  int uses = 0;
};
std::vector<FileState> States();

// Forgets every file (tests).
void Reset();

}  // namespace later_files
}  // namespace sdl
