#pragma once

// The engine's side of the frame output (engine/frame_output.h): built after
// each step for a window, or only the picture for a painter that plays no
// sound; and a scene's picture before it is loaded.

#include <vector>

#include "engine/engine.h"
#include "engine/frame_output.h"
#include "engine/sound_command.h"

namespace engine {

// Builds an engine's frame output after each step: the picture as the
// engine stands now and the sounds the engine handed over since the last one.
class FrameOutputBuilder {
public:
  // Made before the engine's first step, it hears every sound the engine
  // made; made later, CatchUp brings it level. With `previews`, an output
  // carries the hidden picture and the upcoming scenes when they change.
  enum class Previews { No, Yes };
  explicit FrameOutputBuilder(Engine& engine, Previews previews = Previews::No);
  FrameOutputBuilder(const FrameOutputBuilder&) = delete;
  FrameOutputBuilder& operator=(const FrameOutputBuilder&) = delete;

  const FrameOutput& Build();
  const FrameOutput& Last() const { return output_; }
  // The engine ran without this builder hearing it (a script played
  // headless): its sounds till now are let go, and the next output starts
  // what still sounds, held if the engine holds its sound.
  void CatchUp();

private:
  void AddPreviews();

  Engine& engine_;
  FrameOutput output_;
  std::vector<SoundCommand> first_;  // before the engine's sounds in the next output
  bool previews_;
  int previewedScene_ = -2, previewedExpected_ = -2;
};

// Only the picture (the camera and the items, sounds left as they are), for
// painters that play no sound: screenshots, benches, tests.
void BuildPicture(const Engine& engine, FrameOutput* out);
// What a scene of the list will draw, known before it is loaded, from its
// compiled objects at rest, where its layout steps place them for the
// engine's screen and seen through its camera's view of that screen (see
// TypeInfo::layoutStep): `shown` as its first frame would draw them
// (sorted as a frame is, with their texts), `later` the pictures of its
// hidden objects. With them come the templates the objects' behaviours name,
// drawn as copies under the object that names them (a board's pieces and
// tiles), and the pictures they name (a piece's colours, a button's looks),
// at the size of each picture of that object and of its children. Nothing is
// played: no engine runs the scene. False when the scene does not compile.
bool BuildScenePicture(Engine& engine, int scene, FrameOutput* shown, FrameOutput* later);

}  // namespace engine
