# tessarok_script_cases(VAR SCRIPT LINE): the cases a run script defines, in
# its order, so that the script is the one list of them: the first group of
# the regular expression LINE on each line that starts with it. The script
# is read at configure time, and a change to it configures again.
function(tessarok_script_cases var script line)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})
  file(READ ${script} text)
  string(REGEX MATCHALL "\n${line}" found "${text}")
  list(TRANSFORM found REPLACE "^\n${line}.*" "\\1")
  if(NOT found)
    message(FATAL_ERROR "no cases in ${script}")
  endif()
  set(${var} ${found} PARENT_SCOPE)
endfunction()
