# Windows test executables run under wine64 in a prefix of this build's own, inside an X
# display. The prefix is made by a setup fixture and its wineserver stopped by a cleanup one.

if(NOT EXISTS /usr/lib/wine/wine64)
  message(FATAL_ERROR "wine64 is missing: run scripts/setup.sh first")
endif()

set(BREVADO_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh ${BREVADO_WINEPREFIX})

# brevado_wine_prefix(<fixture> <prefix> [NO_DISPLAY] [LAUNCHER <command...>])
# The fixture: a setup test that makes the prefix and starts its wineserver, and a cleanup test
# that stops it. LAUNCHER runs the script, so that the wineserver inherits what it sets.
# NO_DISPLAY keeps the prefix off the X display, for tests that show no window; they run with
# BREVADO_WINE_DISPLAY=none too.
function(brevado_wine_prefix fixture prefix)
  cmake_parse_arguments(ARG "NO_DISPLAY" "" "LAUNCHER" ${ARGN})
  foreach(action start stop)
    add_test(NAME ${fixture}_prefix_${action}
             COMMAND ${ARG_LAUNCHER} ${PROJECT_SOURCE_DIR}/scripts/wine-prefix.sh ${action} ${prefix})
    if(ARG_NO_DISPLAY)
      set_tests_properties(${fixture}_prefix_${action} PROPERTIES
                           ENVIRONMENT BREVADO_WINE_DISPLAY=none)
    endif()
  endforeach()
  set_tests_properties(${fixture}_prefix_start PROPERTIES FIXTURES_SETUP ${fixture})
  set_tests_properties(${fixture}_prefix_stop PROPERTIES FIXTURES_CLEANUP ${fixture})
endfunction()

brevado_wine_prefix(wine ${BREVADO_WINEPREFIX})
