#pragma once

namespace app {

// How the C library hands memory to the whole program, set once where the
// program starts, before any thread: pictures' pixels (rasters, textures)
// are allocated and freed whole, on the art workers' threads too. By its
// own rule glibc soon keeps such blocks in the heap of the thread that made
// them, where what is freed stays held; mapped and unmapped whole instead, a
// texture let go is memory handed back (some 10 MB of a game's 60 MB, and as
// many that came and went from run to run). Nothing where the library is
// not glibc.
void MapLargeBlocksWhole();

}  // namespace app
