# docs/sim-script.md must hold the command tables exactly as prickle-sim
# prints them: the runner's table is their one source.
#   SIM    the program
#   DOC    the page
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${SIM} commands RESULT_VARIABLE rc OUTPUT_VARIABLE tables)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "prickle-sim commands exited with ${rc}")
endif()
file(READ "${DOC}" page)
string(FIND "${page}" "${tables}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${DOC} does not hold the command tables as they are now; paste the "
                      "output of `prickle-sim commands` over its two tables:\n${tables}")
endif()
