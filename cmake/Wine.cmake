# Windows test executables run under wine64 in a prefix of this build's own, inside an X
# display. The prefix is made by a setup fixture and its wineserver stopped by a cleanup one.

if(NOT EXISTS /usr/lib/wine/wine64)
  message(FATAL_ERROR "wine64 is missing: run scripts/setup.sh first")
endif()

set(BREVADO_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh ${BREVADO_WINEPREFIX})

add_test(NAME wine_prefix_start
         COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-prefix.sh start ${BREVADO_WINEPREFIX})
add_test(NAME wine_prefix_stop
         COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-prefix.sh stop ${BREVADO_WINEPREFIX})
set_tests_properties(wine_prefix_start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine)
