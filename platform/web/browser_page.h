#pragma once

#include <string>

#include "engine/haptics.h"

namespace web {

// The language the player's browser asks pages for ("de-AT"), or the page's
// "?lang=" setting when there is one.
std::string BrowserLanguage();

// Tells the page that the game has drawn its first frame: the loading screen
// goes and the start-up time is noted for the page's test hook.
void FirstFrameShown();

// Notes a step of the game's start ("gameReadyMs") in the page's start-up
// figures, the milliseconds since the page began.
void MarkStartup(const char* step);

// Asks the page to keep the screen from dimming (Screen Wake Lock), or lets
// it dim again. The page lets go by itself while the tab is hidden and asks
// again when it is shown.
void KeepScreenAwake(bool on);

// A short vibration where the phone has one.
void Vibrate(int milliseconds);

// The phone's vibration, for the game's buzzes.
class PageHaptics final : public engine::Haptics {
public:
  void Buzz(int milliseconds) override { Vibrate(milliseconds); }
};

}  // namespace web
