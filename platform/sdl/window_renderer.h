#pragma once

#include <SDL.h>

#include <functional>
#include <string>

namespace sdl {

// The renderer a window draws with, and what the window's log line says of it.
struct WindowRenderer {
  SDL_Renderer* renderer = nullptr;
  bool accelerated = false;
  std::string name;          // SDL's name for it ("opengl", "software")
  std::string whyNotFaster;  // why the accelerated one is not used, when it is not
};

// Makes a renderer for a window with SDL's flags; SDL_CreateRenderer unless
// a test hands in another.
using RendererMaker = std::function<SDL_Renderer*(SDL_Window*, Uint32 flags)>;

// The accelerated renderer where the machine has one and it can make the
// textures the game draws from, else SDL's software renderer,
// which paints the same picture. `tryAccelerated` false goes straight to the
// software one (a window nobody sees). Null renderer with `error` set when
// neither can be made.
WindowRenderer MakeWindowRenderer(SDL_Window* window, bool vsync, bool tryAccelerated,
                                  std::string* error, const RendererMaker& make = nullptr);

// "Desktop: drawing with the accelerated renderer opengl", or "… with the
// software renderer (no accelerated renderer: why)".
std::string RendererLogLine(const WindowRenderer& r);

}  // namespace sdl
