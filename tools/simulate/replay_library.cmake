# Replays apart from the bench: reading and writing them, playing one frame
# by frame and the content hash they are checked with. The desktop game, the
# page and the bench use it; it has no threads, so the browser build takes it too.
add_library(prickle_replay STATIC
  ${CMAKE_SOURCE_DIR}/tools/simulate/content_hash.cpp
  ${CMAKE_SOURCE_DIR}/tools/simulate/level_swap.cpp
  ${CMAKE_SOURCE_DIR}/tools/simulate/move_trace.cpp
  ${CMAKE_SOURCE_DIR}/tools/simulate/person_replay.cpp
  ${CMAKE_SOURCE_DIR}/tools/simulate/replay_file.cpp
  ${CMAKE_SOURCE_DIR}/tools/simulate/replay_stepper.cpp
)
target_include_directories(prickle_replay PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(prickle_replay PUBLIC prickle_game nlohmann_json::nlohmann_json)
