list(APPEND PRICKLE_GAME_SOURCES
  menus/camera_controller_menu.cpp
  menus/cheats.cpp
  menus/fit_text.cpp
  menus/click_sound.cpp
  menus/language.cpp
  menus/language_choice.cpp
  menus/level_opening.cpp
  menus/menu_controller.cpp
  menus/music_follower.cpp
  menus/panel_buttons.cpp
  menus/pouse.cpp
  menus/register_menu_types.cpp
  menus/switch_look.cpp
  menus/translation_inscription.cpp
  menus/vocabulary.cpp
  menus/world_buttons.cpp
)
