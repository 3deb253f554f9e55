list(APPEND PRICKLE_GAME_SOURCES
  board/register_board_types.cpp
)
