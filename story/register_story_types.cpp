/*
 * Ties the names in scene files to the story's C++ types, members and methods. Type entries
 * describe behaviours, Record entries the plain structs held in their lists, and Enum entries the
 * names of enum values. Field binds a value a scene can set, and Op binds a method that can be
 * called by name, such as from a press or an animation's event. The strings are the contract with
 * the scenes: a C++ member can be renamed freely, but a changed string no longer matches the
 * scenes that use it. Types in the global namespace carry no Match3 prefix.
 */
#include "engine/registry.h"
#include "story/animation_marker.h"
#include "story/back_ground.h"
#include "story/dialog.h"
#include "story/dialog_lines.h"
#include "story/eye_close_anim.h"
#include "story/first_move_hand.h"
#include "story/grid_manager.h"
#include "story/off_scrypt.h"
#include "story/plot_controller.h"
#include "story/story_data.h"
#include "story/tap_prompt.h"
#include "story/taught_move.h"

namespace Match3 {

// Registers this subsystem's behaviour types, enums and records by the names
// scene files use.
void RegisterStoryTypes(engine::Registry& r) {
  // One element of a dialog's GEvents. With both flags set the object ends up shown, because
  // ApplyGameEvents hides first and shows second.
  r.Record<Dialog::GameEvent>("Match3.Dialog.GameEvent")
      .Field("forGameEvent", &Dialog::GameEvent::forGameEvent)
      .Field("setActiveFalse", &Dialog::GameEvent::setActiveFalse)
      .Field("setActiveTrue", &Dialog::GameEvent::setActiveTrue);

  // Starts after the language chooser, so the first run already reads the
  // chosen language, and after the plot controller has found the character.
  r.Type<TaughtMove>("Match3.TaughtMove").Field("dialog", &TaughtMove::dialog);
  // The order matters because Dialog asks for the talking animation as soon as it starts.
  // PlotController records a requested state even when it has no animator yet, so a request made
  // too early would not play, and repeating it would be ignored as already playing.
  r.Type<Dialog>("Match3.Dialog")
      .Field("lines", &Dialog::lines)
      .Field("linesEn", &Dialog::linesEn)
      .Field("linesRu", &Dialog::linesRu)
      .Field("speedText", &Dialog::speedText)
      .Field("dialogText", &Dialog::dialogText)
      .Field("plot", &Dialog::plot)
      .Field("GEvents", &Dialog::GEvents)
      .Field("findHighlight", &Dialog::findHighlight)
      .Field("findObjH", &Dialog::findObjH)
      .Field("instMarker", &Dialog::instMarker)
      .Field("chapter", &Dialog::chapter)
      .Field("dawnloadSceneEndDialog", &Dialog::dawnloadSceneEndDialog)
      .Field("levelNameDawnload", &Dialog::levelNameDawnload)
      .Field("playerPrefsSetAdd", &Dialog::playerPrefsSetAdd)
      .Field("playerPrefsSet", &Dialog::playerPrefsSet)
      .Field("openNextDialog", &Dialog::openNextDialog)
      .Field("nextDialog", &Dialog::nextDialog)
      .Op("ckickBabble", &Dialog::ckickBabble)
      .Op("skipText", &Dialog::skipText)
      .Op("StartDialog", &Dialog::StartDialog)
      .Op("enableOff", &Dialog::enableOff)
      .Order(10);

  // One element of the dialogs list: a dialog object and its board. Entry 0 is shown at scene
  // start, and enableOn goes from entry 0 to entry 1, so their order in the scene counts.
  r.Record<PlotController::dialog>("Match3.PlotController.dialog")
      .Field("dialogsObj", &PlotController::dialog::dialogsObj)
      .Field("gameGrid", &PlotController::dialog::gameGrid);

  // A scene's value for animator does not last: OnSceneReady clears it and looks it up on
  // animatorJokeObject. A value for currentAnimation does, and the first request for that same
  // state is then skipped.
  r.Type<PlotController>("Match3.PlotController")
      .Field("animatorJokeObject", &PlotController::animatorJokeObject)
      .Field("animator", &PlotController::animator)
      .Field("currentAnimation", &PlotController::currentAnimation)
      .Field("dialogs", &PlotController::dialogs)
      .Field("nameUIoff", &PlotController::nameUIoff)
      .Field("chapter2inScene", &PlotController::chapter2inScene)
      .Op("changeAnimation", &PlotController::changeAnimation)
      .Op("enableOff", &PlotController::enableOff)
      .Op("enableOn", &PlotController::enableOn)
      .Op("destroyHilights", &PlotController::destroyHilights)
      .Op("PouseReplace", &PlotController::PouseReplace);

  // The blink clip has to name EyeCloseEnd exactly, since without that call the eye blinks once
  // and no new wait starts. With forOne false, OnShow returns before it finds the animators, so
  // switching it on later takes effect at the next OnShow.
  r.Type<EyeCloseAnim>("Match3.EyeCloseAnim")
      .Field("animator2obj", &EyeCloseAnim::animator2obj)
      .Field("timeDelay1", &EyeCloseAnim::timeDelay1)
      .Field("timeDelay2", &EyeCloseAnim::timeDelay2)
      .Field("forOne", &EyeCloseAnim::forOne)
      .Op("EyeCloseEnd", &EyeCloseAnim::EyeCloseEnd);

  r.Type<HighlightScrypt>("Match3.HighlightScrypt").Field("chapter", &HighlightScrypt::chapter);
  r.Type<TreaningController>("Match3.TreaningController")
      .Field("lines", &TreaningController::lines);
  // Registered by name alone, as its one member is private and not offered to scenes.
  r.Type<KeyTreaning>("Match3.KeyTreaning");

  r.Type<OffScrypt>("Match3.OffScrypt").Op("off", &OffScrypt::off);

  // OnSceneReady overwrites three of these with measured values; SizeCoefficientX alone keeps what
  // the scene gives.
  r.Type<BackGround>("Match3.BackGround")
      .Field("SizeCoefficientX", &BackGround::SizeCoefficientX)
      .Field("SizeCoefficientY", &BackGround::SizeCoefficientY)
      .Field("ScreenSizeX", &BackGround::ScreenSizeX)
      .Field("ScreenSizeY", &BackGround::ScreenSizeY);

  // Only X shifts the marker's target; with Y or Z it stays at zero.
  r.Enum<AxisType>("Match3.AxisType", {{"X", AxisType::X}, {"Y", AxisType::Y}, {"Z", AxisType::Z}});
  r.Type<AnimationMarker>("Match3.AnimationMarker")
      .Field("timeCoruteneBlinkSlow", &AnimationMarker::timeCoruteneBlinkSlow)
      .Field("step", &AnimationMarker::step)
      .Field("speed", &AnimationMarker::speed)
      .Field("setAxis", &AnimationMarker::setAxis);

  // The designer's layout grid and its own kinds, apart from the board's.
  r.Enum<::PieceType>("PieceType", {{"Type1", ::PieceType::Type1},
                                    {"Type2", ::PieceType::Type2},
                                    {"Type3", ::PieceType::Type3}});
  // The leading :: picks the global enum, since inside Match3 the plain name could find the
  // board's type instead.
  r.Enum<::ColorType>(
      "ColorType",
      {{"Red", ::ColorType::Red}, {"Green", ::ColorType::Green}, {"Blue", ::ColorType::Blue}});
  r.Record<::PiecePosition>("PiecePosition")
      .Field("type", &::PiecePosition::type)
      .Field("cType", &::PiecePosition::cType)
      .Field("x", &::PiecePosition::x)
      .Field("y", &::PiecePosition::y);
  // Zero or negative rows or cols draw no outlines, as the loops then never run.
  r.Type<::GridManager>("GridManager")
      .Field("rows", &::GridManager::rows)
      .Field("cols", &::GridManager::cols)
      .Field("cellSize", &::GridManager::cellSize)
      .Field("cellPrefab", &::GridManager::cellPrefab)
      .Field("initialPieces", &::GridManager::initialPieces);

  // Beside a dialog, before it takes its lines.
  r.Type<DialogLines>("Match3.DialogLines")
      .Field("linesUk", &DialogLines::linesUk)
      .Field("linesGer", &DialogLines::linesGer)
      .Field("linesKor", &DialogLines::linesKor);
  r.Type<TapPrompt>("Match3.TapPrompt")
      .Field("dialog", &TapPrompt::dialog)
      .Field("prompt", &TapPrompt::prompt)
      .Field("blinkSeconds", &TapPrompt::blinkSeconds)
      .FrameCallOnlyShows();
  // The hand copes with gaps in the scene: waitWhileShown may be left empty, and a glideSeconds of
  // 0 or less counts as 1, which keeps the division in OnFrame valid.
  r.Type<FirstMoveHand>("Match3.FirstMoveHand")
      .Field("gameGrid", &FirstMoveHand::gameGrid)
      .Field("hand", &FirstMoveHand::hand)
      .Field("waitWhileShown", &FirstMoveHand::waitWhileShown)
      .Field("glideSeconds", &FirstMoveHand::glideSeconds)
      .FrameCallOnlyShows();
}

}  // namespace Match3
