# Third-party libraries. The Windows build looks first among those that scripts/setup.sh
# cross-builds into .deps/win64.
if(CMAKE_CROSSCOMPILING)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${PROJECT_SOURCE_DIR}/.deps/win64)
endif()

# PCRE2's 8-bit library: Debian's natively, the static cross-build for Windows.
find_path(PCRE2_INCLUDE_DIR pcre2.h)
find_library(PCRE2_LIBRARY pcre2-8)
if(NOT PCRE2_INCLUDE_DIR OR NOT PCRE2_LIBRARY)
  message(FATAL_ERROR "PCRE2 is missing: run scripts/setup.sh first")
endif()
add_library(pcre2 UNKNOWN IMPORTED)
set_target_properties(pcre2 PROPERTIES
  IMPORTED_LOCATION ${PCRE2_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${PCRE2_INCLUDE_DIR})
if(WIN32)
  set_target_properties(pcre2 PROPERTIES INTERFACE_COMPILE_DEFINITIONS PCRE2_STATIC)
endif()
