#include "platform/sdl/game_window.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/sdl/fonts.h"
#include "platform/sdl/window_renderer.h"

namespace sdl {

namespace {

// Without vsync a frame lasts at least a 60th of a second: no busy loop. With
// it, a screen that does not wait after all still gets no more than this.
constexpr double kShortestFrame = 1.0 / 60.0;
constexpr double kShortestVsyncFrame = 1.0 / 240.0;
constexpr int kSmallestWindowW = 180, kSmallestWindowH = 320;

double SecondsBetween(Uint64 from, Uint64 to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The view's size, smaller on a screen too short for it.
void DefaultWindowSize(int* w, int* h) {
  *w = static_cast<int>(kViewSize.x);
  *h = static_cast<int>(kViewSize.y);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  const int room = usable.h * 9 / 10;
  if (room > 0 && room < *h) {
    *h = room;
    *w = room * 9 / 16;
  }
}

bool InvisibleWindow() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowSetup& setup,
                                             const ContentFolders& folders, engine::Log& log,
                                             std::string* error) {
  std::unique_ptr<GameWindow> g(new GameWindow());
  FontFiles fonts;
  if (!FindFonts(&fonts, error)) return nullptr;
  // Touches arrive as finger events and again as mouse events marked as made
  // from a touch; the pointer input keeps the finger and skips the copy.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  g->sdl_ = SdlLibraries::Open(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER, error);
  if (!g->sdl_) return nullptr;
  int width = setup.width, height = setup.height;
  if (width <= 0 || height <= 0) DefaultWindowSize(&width, &height);
  const Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (setup.resizable ? SDL_WINDOW_RESIZABLE : 0);
  g->window_ = SDL_CreateWindow("Prickle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
  if (!g->window_) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(g->window_, kSmallestWindowW, kSmallestWindowH);
  // A window nobody sees (SDL's offscreen driver) would get OpenGL drawn in
  // software on every core; the plain software renderer paints the same.
  const bool invisible = InvisibleWindow();
  if (invisible) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "software");
  const WindowRenderer made = MakeWindowRenderer(g->window_, setup.vsync, !invisible, error);
  g->renderer_ = made.renderer;
  if (!g->renderer_) return nullptr;
  SDL_RendererInfo info;
  // SDL's software renderer may claim vsync without waiting for anything.
  g->vsync_ = setup.vsync && SDL_GetRendererInfo(g->renderer_, &info) == 0 &&
              (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
              (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  log.Write(RendererLogLine(made));
  // The browser keeps the sound locked until the first touch; the page
  // unlocks it then and silences it while the tab is hidden.
  g->audio_ = MixerAudio::Open(folders, log);
  g->painter_ = std::make_unique<SceneRenderer>(g->renderer_, fonts, folders, log);
  if (setup.prepareArt)
    g->art_ = std::make_unique<ArtPreparer>(g->painter_->Images(), folders,
                                            ArtPreparer::WorkersHere(), &g->painter_->Texts());
  g->UpdateLayout();
  g->lastFrame_ = SDL_GetPerformanceCounter();
  g->frameStart_ = g->lastFrame_;
  return g;
}

void GameWindow::Begin(const engine::FrameOutput& first) {
  if (audio_) audio_->Perform(first.sounds);
  UpdateLayout();
  if (art_) art_->PrepareActive(first, layout_, Output());
  lastFrame_ = SDL_GetPerformanceCounter();
  frameStart_ = lastFrame_;
}

GameWindow::~GameWindow() {
  audio_.reset();
  art_.reset();  // its workers stop before the textures they fill go
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void GameWindow::UpdateLayout() {
  int ow = 0, oh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  SDL_GetWindowSize(window_, &ww, &wh);
  windowSize_ = {static_cast<float>(ww), static_cast<float>(wh)};
  layout_ = WindowShapedView({static_cast<float>(ow), static_cast<float>(oh)}, windowSize_);
}

SDL_Rect GameWindow::Output() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {0, 0, w, h};
}

bool GameWindow::Minimised() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

WindowInput GameWindow::TakeInput() {
  frameStart_ = SDL_GetPerformanceCounter();
  UpdateLayout();
  WindowInput input;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) input.closed = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
      pointer_.Cancel(&input.pointer);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateLayout();
    if ((e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                                       e.window.event == SDL_WINDOWEVENT_MINIMIZED)) ||
        e.type == SDL_APP_WILLENTERBACKGROUND) {
      input.hidden = true;
    }
    // What the window showed may be gone: it is painted whole again.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) painter_->Forget();
    // So may it when the renderer is reset, on some GPUs.
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) painter_->Forget();
    if (e.type == SDL_KEYDOWN) input.keys.push_back(e.key.keysym.sym);
    pointer_.Handle(e, layout_, windowSize_, &input.pointer);
  }
  input.seconds = SecondsBetween(lastFrame_, frameStart_);
  input.view = layout_.view;
  lastFrame_ = frameStart_;
  return input;
}

void GameWindow::Present(const engine::FrameOutput& frame) {
  if (audio_) audio_->Perform(frame.sounds);
  const Uint64 stepped = SDL_GetPerformanceCounter();
  if (!Minimised()) {
    painter_->Paint(frame, layout_);
    SDL_RenderPresent(renderer_);
  }
  const Uint64 drawn = SDL_GetPerformanceCounter();
  // The frame is shown: what comes next is made ready in its spare time.
  if (!Minimised())
    painter_->AfterFrame(ArtPreparer::kBusyFrameMs -
                         1000 * SecondsBetween(frameStart_, SDL_GetPerformanceCounter()));
  if (art_)
    art_->AfterFrame(frame, layout_, Output(),
                     ArtPreparer::kBusyFrameMs -
                         1000 * SecondsBetween(frameStart_, SDL_GetPerformanceCounter()));

  ++cost_.frames;
  cost_.stepMs += 1000 * SecondsBetween(frameStart_, stepped);
  cost_.drawMs += 1000 * SecondsBetween(stepped, drawn);
  cost_.worstMs = std::max(cost_.worstMs, 1000 * SecondsBetween(frameStart_, drawn));
}

void GameWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void GameWindow::WaitForNextFrame() {
  const double shortest = vsync_ && !Minimised() ? kShortestVsyncFrame : kShortestFrame;
  const double spent = SecondsBetween(frameStart_, SDL_GetPerformanceCounter());
  if (spent < shortest) SDL_Delay(static_cast<Uint32>(1000 * (shortest - spent)));
}

FrameCost GameWindow::TakeFrameCost() { return std::exchange(cost_, FrameCost()); }

}  // namespace sdl
