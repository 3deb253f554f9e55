list(APPEND PRICKLE_GAME_SOURCES
  menus/camera_controller_menu.cpp
  menus/cheats.cpp
  menus/click_sound.cpp
  menus/language.cpp
  menus/level_opening.cpp
  menus/menu_controller.cpp
  menus/panel_buttons.cpp
  menus/pouse.cpp
  menus/register_menu_types.cpp
  menus/store_notice.cpp
  menus/translation_inscription.cpp
  menus/world_buttons.cpp
)
