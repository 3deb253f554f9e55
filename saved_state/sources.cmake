list(APPEND PRICKLE_GAME_SOURCES
  saved_state/saved_state.cpp
)
