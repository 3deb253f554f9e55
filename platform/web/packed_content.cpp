/*
 * Points the game at its packed fonts and tracks the files that the page fetches later.
 * UsePackedFonts gathers their names from the page and announces them as expected; TakeLaterFiles
 * marks those same names as arrived, so it has nothing to mark until UsePackedFonts has run.
 */
#include "platform/web/packed_content.h"

#include <emscripten.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/later_files.h"

namespace web {

namespace {

// clang-format off
EM_JS(char*, PageLaterFiles, (), {
  var text = (Module["laterFiles"] || []).join("\n");
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on

// clang-format off
EM_JS(int, PageLaterFilesState, (), {
  var state = Module["laterFilesState"];
  return state === "in" ? 2 : state === "failed" ? 3 : state === "fetching" ? 1 : 0;
});
// clang-format on

// clang-format off
EM_JS(void, PageFetchLaterFiles, (), {
  if (Module["fetchLaterFiles"]) Module["fetchLaterFiles"]();
});
// clang-format on

enum LaterState { kWaiting = 0, kFetching = 1, kIn = 2, kFailed = 3 };

std::vector<std::string> laterFiles;

}  // namespace

void UsePackedFonts() {
  // The final 1 makes these paths replace any values already set.
  setenv("PRICKLE_FONT_SANS", "/fonts/sans.ttf", 1);
  setenv("PRICKLE_FONT_KOREAN", "/fonts/korean.ttf", 1);
  // The files of the later package, empty until it is in (page_content.js).
  char* names = PageLaterFiles();
  std::istringstream lines(names ? names : "");
  std::free(names);
  for (std::string file; std::getline(lines, file);) {
    if (file.empty()) continue;
    laterFiles.push_back(file);
    sdl::later_files::Expect(file);
  }
  // The package may already be in place, in which case the files just announced are marked at
  // once.
  TakeLaterFiles();
}

void TakeLaterFiles() {
  static bool taken = false;
  // Returning before `taken` is set lets this be called repeatedly until the package is in;
  // afterwards the page is no longer asked.
  if (taken || PageLaterFilesState() != kIn) return;
  taken = true;
  for (const std::string& file : laterFiles) sdl::later_files::MarkArrived(file);
}

void FetchLaterFilesNow() { PageFetchLaterFiles(); }

bool LaterFilesFailed() { return PageLaterFilesState() == kFailed; }

}  // namespace web
