list(APPEND PRICKLE_GAME_SOURCES
  story/register_story_types.cpp
)
