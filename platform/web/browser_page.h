#pragma once

#include <string>

namespace web {

// The language the player's browser asks pages for ("de-AT"), or the page's
// "?lang=" setting when there is one.
std::string BrowserLanguage();

// Tells the page that the game has drawn its first frame: the loading screen
// goes and the start-up time is noted for the page's test hook.
void FirstFrameShown();

}  // namespace web
