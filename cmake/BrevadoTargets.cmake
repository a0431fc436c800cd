# Compiler settings shared by every target of the project, and the helper that adds a test.

add_library(brevado_options INTERFACE)
target_compile_options(brevado_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
  -Wold-style-cast -Woverloaded-virtual -Werror)
if(WIN32)
  target_compile_definitions(brevado_options INTERFACE
    UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
endif()
if(BREVADO_SANITIZE)
  target_compile_options(brevado_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(brevado_options INTERFACE -fsanitize=address,undefined)
endif()
if(BREVADO_FUZZ)
  target_compile_options(brevado_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  target_link_options(brevado_options INTERFACE -fsanitize=address,undefined)
endif()

# brevado_add_test(<name> [BUILD_ONLY] SOURCES <files...> LIBRARIES <targets...>)
# A GoogleTest executable. Natively every test case is its own ctest test; a Windows
# executable is one ctest test run under Wine, inside the prefix the build made, unless
# BUILD_ONLY leaves its ctest test to the caller.
function(brevado_add_test name)
  cmake_parse_arguments(ARG "BUILD_ONLY" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main
                                        brevado_options)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(ARG_BUILD_ONLY)
    return()
  elseif(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK wine_registry)
  else()
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30)
  endif()
endfunction()
