#pragma once

namespace app {

class WebGame;

// The game the page's test hook (window.prickle) reads; null before start.
void HookGame(WebGame* game);

}  // namespace app
