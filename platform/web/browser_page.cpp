/*
 * Carries calls from the game to the page's JavaScript. The language is read from the page's
 * address or the browser's settings; the other calls go to a hook on Module and do nothing when
 * the page has not installed it, so callers need no check.
 */
#include "platform/web/browser_page.h"

#include <emscripten.h>

#include <cstdlib>

namespace web {

namespace {

// clang-format off
EM_JS(char*, PageLanguage, (), {
  var asked = new URLSearchParams(window.location.search).get("lang");
  var text = asked || (navigator.languages && navigator.languages[0]) || navigator.language || "";
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on

// clang-format off
EM_JS(void, PageFirstFrame, (), {
  if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});
// clang-format on

// clang-format off
EM_JS(void, PageMarkStartup, (const char* step), {
  if (Module["markStartup"]) Module["markStartup"](UTF8ToString(step));
});
// clang-format on

// clang-format off
EM_JS(void, PageKeepAwake, (int on), {
  if (Module["keepScreenAwake"]) Module["keepScreenAwake"](!!on);
});
// clang-format on

// clang-format off
EM_JS(void, PageVibrate, (int milliseconds), {
  if (Module["vibrate"]) Module["vibrate"](milliseconds);
});
// clang-format on

}  // namespace

std::string BrowserLanguage() {
  char* text = PageLanguage();
  std::string language = text ? text : "";
  // The script allocated this buffer with _malloc and handed it over, so it is freed here, once
  // the text has been copied.
  std::free(text);
  return language;
}

void FirstFrameShown() { PageFirstFrame(); }

void MarkStartup(const char* step) { PageMarkStartup(step); }

// Crosses into the script as 1 or 0, which `!!on` turns back into a true boolean.
void KeepScreenAwake(bool on) { PageKeepAwake(on ? 1 : 0); }

void Vibrate(int milliseconds) { PageVibrate(milliseconds); }

}  // namespace web
