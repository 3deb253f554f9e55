#pragma once

namespace web {

// The game's own files as the page's data package lays them out in the
// browser's file system; the two fonts lie beside them in /fonts.
inline constexpr const char* kPackedContentDir = "/content";
// Points the game at the packed fonts and names the files of the later
// package (the Korean font, the music) as coming later.
void UsePackedFonts();
// Marks the later package's files as in once the page has put them in place.
void TakeLaterFiles();
// Asks the page for the later package now, whatever it guessed.
void FetchLaterFilesNow();
// The later package could not be fetched: its files will not come.
bool LaterFilesFailed();

}  // namespace web
