/*
 * Picks the renderer a window draws with and words the log line about the choice. An accelerated
 * one is tried first if the caller allows it, and must prove that it can make a texture; failing
 * that, the software renderer takes over and `whyNotFaster` carries the reason to the log. `error`
 * is set only when the result has no renderer.
 */
#include "platform/sdl/window_renderer.h"

namespace sdl {

namespace {

SDL_Renderer* MakeWithSdl(SDL_Window* window, Uint32 flags) {
  return SDL_CreateRenderer(window, -1, flags);
}

// A renderer that cannot make a texture, which everything the game draws
// is drawn from, is of no use, whatever SDL says of it.
bool CanDrawTheGame(SDL_Renderer* r, std::string* why) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
  if (!t) {
    *why = std::string("it cannot make a texture: ") + SDL_GetError();
    return false;
  }
  SDL_DestroyTexture(t);
  return true;
}

}  // namespace

WindowRenderer MakeWindowRenderer(SDL_Window* window, bool vsync, bool tryAccelerated,
                                  std::string* error, const RendererMaker& make) {
  // The conditional yields a temporary, which lives as long as the reference bound to it.
  const RendererMaker& maker = make ? make : RendererMaker(MakeWithSdl);
  WindowRenderer out;
  if (!window) {
    *error = "cannot draw into the window: there is no window";
    return out;
  }
  if (!tryAccelerated) out.whyNotFaster = "the window is not shown";
  if (tryAccelerated) {
    SDL_Renderer* fast =
        maker(window, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    SDL_RendererInfo info;
    if (!fast) {
      // SDL's message is read now, as a failing software attempt below would replace it.
      out.whyNotFaster = std::string("none could be made: ") + SDL_GetError();
    } else if (SDL_GetRendererInfo(fast, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
      out.whyNotFaster = "the machine has none";  // SDL handed its software one
      out.renderer = fast;
    } else if (!CanDrawTheGame(fast, &out.whyNotFaster)) {
      // SDL allows a window one renderer at a time, so this one must go before the software one is
      // made below.
      SDL_DestroyRenderer(fast);
    } else {
      out.renderer = fast;
      out.accelerated = true;
      out.whyNotFaster.clear();
    }
  }
  if (!out.renderer) out.renderer = maker(window, SDL_RENDERER_SOFTWARE);
  if (!out.renderer) {
    *error = std::string("cannot draw into the window: ") + SDL_GetError();
    return out;
  }
  SDL_RendererInfo info;
  out.name = SDL_GetRendererInfo(out.renderer, &info) == 0 && info.name ? info.name : "unknown";
  return out;
}

std::string RendererLogLine(const WindowRenderer& r) {
  if (r.accelerated) return "Desktop: drawing with the accelerated renderer " + r.name;
  std::string line = "Desktop: drawing with the software renderer";
  if (r.name != "software") line += " " + r.name;
  // For a window not shown, the line ends "(no accelerated renderer: the window is not shown)".
  if (!r.whyNotFaster.empty()) line += " (no accelerated renderer: " + r.whyNotFaster + ")";
  return line;
}

}  // namespace sdl
