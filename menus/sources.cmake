list(APPEND PRICKLE_GAME_SOURCES
  menus/register_menu_types.cpp
)
