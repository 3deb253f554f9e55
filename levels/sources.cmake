list(APPEND PRICKLE_GAME_SOURCES
  levels/register_level_types.cpp
)
