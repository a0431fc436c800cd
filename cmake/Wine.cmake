# Windows test executables run under wine64 in a prefix of this build's own, inside an X
# display. The prefix is made by a setup fixture and its wineserver stopped by a cleanup one.

if(NOT EXISTS /usr/lib/wine/wine64)
  message(FATAL_ERROR "wine64 is missing: run scripts/setup.sh first")
endif()

set(BREVADO_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh ${BREVADO_WINEPREFIX})

# brevado_wine_prefix(<fixture> <prefix> [LAUNCHER <command...>])
# The fixture: a setup test that makes the prefix and starts its wineserver, and a cleanup test
# that stops it. LAUNCHER runs the script, so that the wineserver inherits what it sets.
function(brevado_wine_prefix fixture prefix)
  cmake_parse_arguments(ARG "" "" "LAUNCHER" ${ARGN})
  foreach(action start stop)
    add_test(NAME ${fixture}_prefix_${action}
             COMMAND ${ARG_LAUNCHER} ${PROJECT_SOURCE_DIR}/scripts/wine-prefix.sh ${action} ${prefix})
  endforeach()
  set_tests_properties(${fixture}_prefix_start PROPERTIES FIXTURES_SETUP ${fixture})
  set_tests_properties(${fixture}_prefix_stop PROPERTIES FIXTURES_CLEANUP ${fixture})
endfunction()

brevado_wine_prefix(wine ${BREVADO_WINEPREFIX})
