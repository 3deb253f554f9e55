list(APPEND PRICKLE_GAME_SOURCES
  story/animation_marker.cpp
  story/back_ground.cpp
  story/dialog.cpp
  story/dialog_lines.cpp
  story/eye_close_anim.cpp
  story/first_move_hand.cpp
  story/grid_manager.cpp
  story/off_scrypt.cpp
  story/plot_controller.cpp
  story/register_story_types.cpp
  story/tap_prompt.cpp
  story/taught_move.cpp
)
