# Saves one play of Level01 with the goal bot, moves its recorded end by
# four frames, relabels its player a person when WHO is "person", and replays it: a person's screen
# ends a play on frames of its own, a bot's replay must end on its frame.
#   SIM, WORK   the program and a folder of the test's own
#   WHO         "person" or "goal"
#   EXIT_CODE, STDOUT_HAS, STDERR_HAS   as in run_sim.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND ${SIM} simulate --scene Level01 --plays 1 --save "${WORK}" --which all
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
file(GLOB saved "${WORK}/*.replay")
if(NOT rc EQUAL 0 OR NOT saved)
  message(FATAL_ERROR "simulate saved no play (exit code ${rc})")
endif()
file(READ "${saved}" text)
string(REGEX MATCH "frames ([0-9]+)" found "${text}")
math(EXPR later "${CMAKE_MATCH_1} + 4")
string(REPLACE "frames ${CMAKE_MATCH_1}" "frames ${later}" text "${text}")
if(WHO STREQUAL "person")
  string(REGEX REPLACE "\nplayer [^\n]*" "\nplayer person" text "${text}")
endif()
file(WRITE "${WORK}/moved.replay" "${text}")
execute_process(COMMAND ${SIM} play --replay "${WORK}/moved.replay" RESULT_VARIABLE rc
                OUTPUT_VARIABLE stdout_text ERROR_VARIABLE stderr_text)
if(NOT rc STREQUAL "${EXIT_CODE}")
  message(FATAL_ERROR "exit code ${rc}, expected ${EXIT_CODE}\n${stdout_text}${stderr_text}")
endif()
if(NOT stdout_text MATCHES "${STDOUT_HAS}" OR NOT stderr_text MATCHES "${STDERR_HAS}")
  message(FATAL_ERROR "unexpected output:\n${stdout_text}${stderr_text}")
endif()
