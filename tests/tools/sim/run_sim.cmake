# Runs prickle-sim once and checks its exit code and output.
#   SIM          the program
#   ARGS         its arguments, separated by '|'
#   EXIT_CODE    the exit code it must end with
#   STDOUT_HAS   '|'-separated regular expressions its standard output must match
#   STDERR_HAS   the same for its standard error
#   SCRIPT_TEXT  optional: a script written to SCRIPT_FILE before the run
cmake_minimum_required(VERSION 3.25)
if(DEFINED SCRIPT_TEXT)
  file(WRITE "${SCRIPT_FILE}" "${SCRIPT_TEXT}\n")
endif()
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${SIM} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE stdout_text
                ERROR_VARIABLE stderr_text)
set(failed FALSE)
if(NOT rc STREQUAL "${EXIT_CODE}")
  message(SEND_ERROR "exit code ${rc}, expected ${EXIT_CODE}")
  set(failed TRUE)
endif()
foreach(stream stdout stderr)
  if(stream STREQUAL "stdout")
    set(wanted "${STDOUT_HAS}")
  else()
    set(wanted "${STDERR_HAS}")
  endif()
  if(wanted STREQUAL "")
    continue()
  endif()
  string(REPLACE "|" ";" patterns "${wanted}")
  foreach(pattern IN LISTS patterns)
    if(NOT "${${stream}_text}" MATCHES "${pattern}")
      message(SEND_ERROR "${stream} does not match: ${pattern}")
      set(failed TRUE)
    endif()
  endforeach()
endforeach()
if(failed)
  message(FATAL_ERROR "--- stdout ---\n${stdout_text}\n--- stderr ---\n${stderr_text}")
endif()
