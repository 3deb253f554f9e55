/*
 * Ties the menu behaviours to the strings that scene files use: Field binds a data member, Op a
 * method that a scene can call, and Enum the words for an enum's values. The compiler checks the
 * member pointers but not the strings, so a renamed member must keep its old string or the scene
 * files must change with it. Order numbers rank the behaviours, lower ones first: here they run
 * from -30 for the map's path to 60 for FitText. State that a behaviour works out for itself, such
 * as a label it looks up, is mostly left unregistered.
 */
#include "engine/registry.h"
#include "menus/camera_controller_menu.h"
#include "menus/cheats.h"
#include "menus/click_sound.h"
#include "menus/fit_text.h"
#include "menus/hide_while_shown.h"
#include "menus/language.h"
#include "menus/language_choice.h"
#include "menus/level_opening.h"
#include "menus/level_select.h"
#include "menus/locked_level.h"
#include "menus/map_margins.h"
#include "menus/map_path.h"
#include "menus/menu_controller.h"
#include "menus/music_follower.h"
#include "menus/panel_buttons.h"
#include "menus/pouse.h"
#include "menus/store_notice.h"
#include "menus/switch_look.h"
#include "menus/translation_inscription.h"
#include "menus/vocabulary.h"
#include "menus/world_buttons.h"

namespace Match3 {

// Scene-ready order within the map and story scenes: the language is chosen before
// any label or dialog reads it, and the hedgehog stands at its level before
// the camera opens at the hedgehog's height.
constexpr int kMapPathOrder = -30;  // the map's buttons exist before anything reads them
// Must stay lower than the order of whatever reads the saved language at scene-ready.
// TranslationInscription reads it just once there, so a language chosen after it would not reach
// its label in that scene.
constexpr int kLanguageOrder = -20;
// Must lie between the map path's order and the camera's: PlaceHedgehog needs the finished list of
// buttons, and the camera needs the position that PlaceHedgehog sets.
constexpr int kMenuControllerOrder = -10;
constexpr int kMenuCameraOrder = -5;

// Registers this subsystem's behaviour types, enums and records by the names
// scene files use.
void RegisterMenuTypes(engine::Registry& r) {
  // The sequence of levelButton carries meaning: PlaceHedgehog takes the entry before the first
  // closed one as the current level, so the list must run from the first level to the last. The
  // code also sets stopAnimator1Lvl itself, when it finds a closed button.
  r.Type<MenuController>("Match3.MenuController")
      .Field("levelButton", &MenuController::levelButton)
      .Field("stopAnimator1Lvl", &MenuController::stopAnimator1Lvl)
      .Field("hedgehog", &MenuController::hedgehog)
      .Field("interpoleteHedgehog", &MenuController::interpoleteHedgehog)
      .Field("cam", &MenuController::cam)
      .Field("CameraCM", &MenuController::CameraCM)
      .Field("cheatsActivate", &MenuController::cheatsActivate)
      .Field("cheatsLevel", &MenuController::cheatsLevel)
      .Field("chLevel", &MenuController::chLevel)
      .Field("reloadMenu", &MenuController::reloadMenu)
      .Field("delAllPlayerPrefs", &MenuController::delAllPlayerPrefs)
      .Order(kMenuControllerOrder);

  // With the lowest order in this function, MapPath comes before Language (-20), MenuController
  // (-10) and CameraControllerMenu (-5).
  r.Type<MapPath>("Match3.MapPath")
      .Field("buttonTemplate", &MapPath::buttonTemplate)
      .Field("places", &MapPath::places)
      .Field("morePlaces", &MapPath::morePlaces)
      .Field("stretchTemplate", &MapPath::stretchTemplate)
      .Field("stretchHeight", &MapPath::stretchHeight)
      .Field("firstStretchBottom", &MapPath::firstStretchBottom)
      .Field("menuController", &MapPath::menuController)
      .Field("cameraController", &MapPath::cameraController)
      .Order(kMapPathOrder);

  // At -5 this follows MenuController at -10, so the hedgehog has already been moved when the
  // camera's turn comes.
  r.Type<CameraControllerMenu>("Match3.CameraControllerMenu")
      .Field("startPos", &CameraControllerMenu::startPos)
      .Field("cam", &CameraControllerMenu::cam)
      .Field("targetPos", &CameraControllerMenu::targetPos)
      .Field("maxPosY", &CameraControllerMenu::maxPosY)
      .Field("divider", &CameraControllerMenu::divider)
      .Field("speed", &CameraControllerMenu::speed)
      .Field("hedgehog", &CameraControllerMenu::hedgehog)
      .Field("pos", &CameraControllerMenu::pos)
      .Field("tap", &CameraControllerMenu::tap)
      .Field("menuController", &CameraControllerMenu::menuController)
      .Field("extraHeight", &CameraControllerMenu::extraHeight)
      .Order(kMenuCameraOrder);

  r.Type<LevelOpening>("Match3.LevelOpening").Field("buttonLevel", &LevelOpening::buttonLevel);

  r.Type<LevelSelect>("Match3.LevelSelect")
      .Field("playerPrefKey", &LevelSelect::playerPrefKey)
      .Field("buttons", &LevelSelect::buttons);

  // This is the Buttons class of the global namespace, which acts by the name of its object. The
  // leading :: is needed because inside Match3 the plain name means Match3::Buttons, and the
  // string has no prefix either, which keeps the two types apart in scene files.
  r.Type<::Buttons>("Buttons")
      .Field("buttonPeace", &::Buttons::buttonPeace)
      .Field("buttonTap", &::Buttons::buttonTap)
      .Field("backgroundMusicEmpty", &::Buttons::backgroundMusicEmpty)
      .Field("table", &::Buttons::table)
      .Field("textControlInfo", &::Buttons::textControlInfo)
      .Field("clickObj", &::Buttons::clickObj)
      .Field("clickSource", &::Buttons::clickSource)
      .Field("backgroundSoundObj", &::Buttons::backgroundSoundObj)
      .Op("DawnloadLevel1", &::Buttons::DawnloadLevel1)
      .Op("sound", &::Buttons::sound)
      .Op("Skins", &::Buttons::Skins)
      .Op("Menu", &::Buttons::Menu)
      .Op("Restart", &::Buttons::Restart)
      .Op("NextLevel", &::Buttons::NextLevel)
      .Op("Continue", &::Buttons::Continue);

  // Match3::Buttons, the panel operations, as distinct from the global class above. LevelSet alone
  // among these operations takes an argument, the bool that asks for the tutorial scene first.
  r.Type<Buttons>("Match3.Buttons")
      .Field("tableMenuPouse", &Buttons::tableMenuPouse)
      .Field("buttonPouseObj", &Buttons::buttonPouseObj)
      .Op("pouseGame", &Buttons::pouseGame)
      .Op("pouseResume", &Buttons::pouseResume)
      .Op("pouseReplay", &Buttons::pouseReplay)
      .Op("BackMenu", &Buttons::BackMenu)
      .Op("LevelSet", &Buttons::LevelSet)
      .Op("DelAllPrefs", &Buttons::DelAllPrefs);

  // audioClick and audioCl are private in Pouse; taking their addresses here compiles only because
  // Pouse names RegisterMenuTypes as a friend. Moving this registration into another function
  // would need a new friend declaration.
  r.Type<Pouse>("Match3.Pouse")
      .Field("pouse", &Pouse::pouse)
      .Field("audioClick", &Pouse::audioClick)
      .Field("audioCl", &Pouse::audioCl)
      .Field("stopMenu", &Pouse::stopMenu)
      .Field("backgroundSoundObj", &Pouse::backgroundSoundObj);

  r.Type<Language>("Match3.Language")
      .Field("uk", &Language::uk)
      .Field("ger", &Language::ger)
      .Field("kor", &Language::kor)
      .Field("langEqualisRu", &Language::langEqualisRu)
      .Field("langEqualisEn", &Language::langEqualisEn)
      .Order(kLanguageOrder);

  // inscriptionMain is not registered, since OnSceneReady fills it from the label on the same
  // object. The texts come in two sets of five, the second used when chapter2dialog is set, so a
  // new language needs a field in both sets and a branch in OnSceneReady.
  r.Type<TranslationInscription>("Match3.TranslationInscription")
      .Field("inscriptionIn", &TranslationInscription::inscriptionIn)
      .Field("inscriptionRu", &TranslationInscription::inscriptionRu)
      .Field("inscriptionUk", &TranslationInscription::inscriptionUk)
      .Field("inscriptionGer", &TranslationInscription::inscriptionGer)
      .Field("inscriptionKor", &TranslationInscription::inscriptionKor)
      .Field("chapter2dialog", &TranslationInscription::chapter2dialog)
      .Field("inscriptionIn2", &TranslationInscription::inscriptionIn2)
      .Field("inscriptionRu2", &TranslationInscription::inscriptionRu2)
      .Field("inscriptionUk2", &TranslationInscription::inscriptionUk2)
      .Field("inscriptionGer2", &TranslationInscription::inscriptionGer2)
      .Field("inscriptionKor2", &TranslationInscription::inscriptionKor2);

  // Operations only: nothing of Cheats is set from a scene file through this registration.
  r.Type<Cheats>("Match3.Cheats")
      .Op("loadLevel", &Cheats::loadLevel)
      .Op("treaningLevelLoad", &Cheats::treaningLevelLoad)
      .Op("levelLock", &Cheats::levelLock)
      .Op("levelUnlock", &Cheats::levelUnlock)
      .Op("reloadMenu", &Cheats::reloadMenu);

  // The panel and the text label are not fields here; StoreNotice finds them as children named
  // "Panel" and "Text".
  r.Type<StoreNotice>("Match3.StoreNotice")
      .Field("showSeconds", &StoreNotice::showSeconds)
      .Field("topMargin", &StoreNotice::topMargin);

  // The switches' looks and the vocabulary run after the switches, the
  // display and the translated labels have written their texts.
  r.Type<MusicFollower>("Match3.MusicFollower").FrameCallOnlyShows();
  r.Type<ButtonClickSound>("Match3.ButtonClickSound");
  r.Type<LockedLevel>("Match3.LockedLevel")
      .Field("note", &LockedLevel::note)
      .Field("noteText", &LockedLevel::noteText)
      .Field("sound", &LockedLevel::sound)
      .Field("words", &LockedLevel::words)
      .Field("seconds", &LockedLevel::seconds)
      .Field("shakeSeconds", &LockedLevel::shakeSeconds)
      .Field("shakeDegrees", &LockedLevel::shakeDegrees);
  // These words are how a scene file gives SwitchLook's kind. A new SwitchKind value needs its own
  // pair here, and also a case in SwitchLook::OnFrame, which treats everything but Sound as Music.
  r.Enum<SwitchKind>("Match3.SwitchKind",
                     {{"Sound", SwitchKind::Sound}, {"Music", SwitchKind::Music}});
  // Order 50 puts this after the switch's own toggle, whose English label would otherwise
  // overwrite the translated one.
  r.Type<SwitchLook>("Match3.SwitchLook")
      .Field("kind", &SwitchLook::kind)
      .Field("icon", &SwitchLook::icon)
      .Field("onImage", &SwitchLook::onImage)
      .Field("offImage", &SwitchLook::offImage)
      .Field("label", &SwitchLook::label)
      .Field("onWords", &SwitchLook::onWords)
      .Field("offWords", &SwitchLook::offWords)
      .Order(50);
  r.Type<MapMargins>("Match3.MapMargins")
      .Field("title", &MapMargins::title)
      .Field("sides", &MapMargins::sides)
      .Field("mapWidth", &MapMargins::mapWidth)
      .Field("belowTop", &MapMargins::belowTop)
      .Field("padding", &MapMargins::padding)
      .FrameCallOnlyShows();
  r.Type<HideWhileShown>("Match3.HideWhileShown").Field("names", &HideWhileShown::names);

  // At 60 this comes after SwitchLook and Vocabulary, both at 50, so the words they write in a
  // frame are in place before its turn.
  r.Type<FitText>("Match3.FitText")
      .Field("maxWidth", &FitText::maxWidth)
      .Field("smallestSize", &FitText::smallestSize)
      .Order(60)
      .FrameCallOnlyShows();
  // Shares 50 with SwitchLook, so the number alone does not say which of the two goes first. The
  // watched labels are not registered, because OnSceneReady collects them anew.
  r.Type<Vocabulary>("Match3.Vocabulary")
      .Field("words", &Vocabulary::words)
      .Order(50)
      .FrameCallOnlyShows();
  r.Type<LanguageChoice>("Match3.LanguageChoice")
      .Field("label", &LanguageChoice::label)
      .Op("NextLanguage", &LanguageChoice::NextLanguage);
}

}  // namespace Match3
