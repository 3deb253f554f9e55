/*
 * Turns what a scene draws, noted in world units, into the picture and text keys the caches will
 * be asked for at a given window size. ForecastNotes copies frame outputs into forecast frames;
 * the key functions then place each frame's pictures through ArtPlacement, as the painter does, so
 * the sizes agree. The notes hold no pixel sizes, so one forecast can be worked out again for
 * another window.
 */
#include "platform/sdl/art_forecast.h"

#include <tuple>
#include <utility>

#include "platform/sdl/art_placement.h"
#include "platform/sdl/content_files.h"
#include "platform/sdl/flat_picture.h"

namespace sdl {

namespace {

// Wholly beside the screen where it stands, unturned (it may touch an edge).
bool BesideTheScreen(const ArtPlacement::Placed& at, float rotation, SDL_Rect screen) {
  // The box test below ignores turning, so a turned picture is never counted as beside the screen.
  if (rotation != 0) return false;
  return at.center.x + at.width / 2 <= 0 || at.center.x - at.width / 2 >= screen.w ||
         at.center.y + at.height / 2 <= 0 || at.center.y - at.height / 2 >= screen.h;
}

// `shownOnly`: leaves out the pictures that would be beside the screen if
// they came up where they stand (a map's meadow beside it, for wide screens).
std::set<ImageCache::PictureKey> Asked(const ForecastFrame& frame, const ViewLayout& layout,
                                       SDL_Rect screen, bool shownOnly = false) {
  const ArtPlacement placement(frame.camera, layout, screen);
  std::set<ImageCache::PictureKey> keys;
  // The backdrop's place goes to the first picture that gets this far with no text before it; one
  // skipped as too small or off the screen leaves it open.
  bool placedOne = false;
  for (const ForecastImage& image : frame.images) {
    engine::DrawItem item;
    item.center = image.center;
    item.size = image.size;
    item.rotation = image.rotation;
    ArtPlacement::Placed at;
    if (!placement.PlaceImage(item, !placedOne && !image.textBefore, &at)) continue;
    // Cuts `at` down before the key is made from it: a picture 400 wide centred on x = 0 of a
    // screen 300 wide is asked for at 200.
    if (image.flat && image.rotation == 0 && !placement.KeepOnScreenPart(&at)) continue;
    if (shownOnly && BesideTheScreen(at, image.rotation, screen)) continue;
    placedOne = true;
    keys.insert(
        ImageCache::ExactKey(image.file, at.width, at.height, image.grey, RgbaOf(image.color)));
  }
  return keys;
}

}  // namespace

const ForecastNotes::File& ForecastNotes::FileOf(const std::string& contentPath) {
  // Map entries do not move, so the returned reference stays good while later paths are added.
  auto [it, fresh] = files_.try_emplace(contentPath);
  if (fresh) {
    it->second.path = ContentFilePath(folders_, contentPath);
    it->second.flat = IsFlatPictureFile(it->second.path);
  }
  return it->second;
}

ForecastFrame ForecastNotes::Note(const engine::FrameOutput& out, bool hidden) {
  ForecastFrame frame;
  frame.camera = out.camera;
  bool textBefore = hidden;
  for (const engine::DrawItem& item : out.items) {
    if (item.kind != engine::DrawItem::Kind::Image) {
      // Stays set for the rest of the frame: one text bars every later picture from being the
      // backdrop.
      textBefore = true;
      frame.texts.push_back(
          {item.text, item.font, item.letterHeight, item.wrapWidth, item.align, item.color});
      continue;
    }
    if (!item.image) continue;
    const File& file = FileOf(item.image->path);
    frame.images.push_back({file.path, item.center, item.size, item.rotation, item.grey, item.color,
                            textBefore, file.flat});
  }
  return frame;
}

SceneForecast ForecastOf(const engine::ScenePreview& preview, ForecastNotes& notes) {
  engine::FrameOutput shown, later;
  shown.camera = later.camera = preview.camera;
  shown.items = preview.shown;
  later.items = preview.later;
  return {preview.scene, {notes.Note(shown, false)}, notes.Note(later, true)};
}

std::set<ImageCache::PictureKey> PicturesFor(const SceneForecast& forecast,
                                             const ViewLayout& layout, SDL_Rect screen) {
  std::set<ImageCache::PictureKey> wanted, before;
  for (size_t i = 0; i < forecast.frames.size(); ++i) {
    std::set<ImageCache::PictureKey> now = Asked(forecast.frames[i], layout, screen);
    // A size passed through while growing is left out: widths 100, 110, 120, 120 over four frames
    // give keys for 100 and 120 only.
    for (const ImageCache::PictureKey& key : now)
      if (i == 0 || before.count(key)) wanted.insert(key);
    before = std::move(now);
  }
  return wanted;
}

std::set<ImageCache::PictureKey> LaterPicturesFor(const SceneForecast& forecast,
                                                  const ViewLayout& layout, SDL_Rect screen) {
  std::set<ImageCache::PictureKey> wanted;
  // What comes up later usually fades in from clear: a tinted picture is
  // wanted untinted too, the texture the copy tints while the fade runs.
  for (const ImageCache::PictureKey& key : Asked(forecast.hidden, layout, screen, true)) {
    wanted.insert(key);
    if (key.tint == ImageCache::kNoTint) continue;
    ImageCache::PictureKey untinted = key;
    untinted.tint = ImageCache::kNoTint;
    wanted.insert(untinted);
  }
  return wanted;
}

std::set<TextCache::TextKey> TextsFor(const SceneForecast& forecast, const ViewLayout& layout,
                                      SDL_Rect screen) {
  using Family = std::tuple<std::string, std::string, engine::TextAlign, std::uint32_t>;
  std::set<TextCache::TextKey> wanted;
  std::map<Family, std::set<int>> before;  // the sizes each text had on the frame before
  for (const ForecastFrame& frame : forecast.frames) {
    const float unit = ArtPlacement(frame.camera, layout, screen).Unit();
    std::map<Family, std::set<int>> now;
    for (const ForecastText& t : frame.texts) {
      TextCache::TextKey key;
      if (!TextCache::KeyFor(t.text, t.font, t.letterHeight, t.wrapWidth, t.align, RgbaOf(t.color),
                             unit, &key))
        continue;
      // The key without its pixel size, so a text is followed from frame to frame while its size
      // changes.
      const Family family{key.text, key.font, key.align, key.rgba};
      now[family].insert(key.pixels);
      auto was = before.find(family);
      // Wanted when the text is new, or when the frame before had it at this size alone. Sizes 20,
      // 22, 22 give 20 at once and 22 on the third frame.
      if (was == before.end() || (was->second.size() == 1 && was->second.count(key.pixels)))
        wanted.insert(key);
    }
    before = std::move(now);
  }
  return wanted;
}

}  // namespace sdl
