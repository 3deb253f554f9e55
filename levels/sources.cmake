list(APPEND PRICKLE_GAME_SOURCES
  levels/display_parts.cpp
  levels/game_over.cpp
  levels/hud.cpp
  levels/level.cpp
  levels/level_moves.cpp
  levels/level_number.cpp
  levels/level_obstacles.cpp
  levels/level_score.cpp
  levels/level_state.cpp
  levels/level_timer.cpp
  levels/player_prefs_done.cpp
  levels/register_level_types.cpp
  levels/scr01_hud.cpp
)
