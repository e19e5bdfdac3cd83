# Each subsystem folder is one library made of the .cpp files in that folder
# (not its subfolders). New files are picked up without editing the build.
# -Wno-restrict: GCC 12 reports false overlaps inside std::string at -O3
# (clang has no such warning and would warn about the option).
set(KORV_WARNINGS -Wall -Wextra -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND KORV_WARNINGS -Wno-restrict)
endif()
function(korv_library name dir)
  cmake_parse_arguments(K "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${K_DEPS})
    target_compile_options(${name} PRIVATE ${KORV_WARNINGS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${K_DEPS})
  endif()
endfunction()

# One test program per test folder. LABEL is unit (headless, GoogleTest's
# main) or gui (needs an X display; scripts/test runs those under Xvfb; the
# main of tests/support/gui_main.cpp starts GTK, but not for listing tests).
function(korv_test name dir)
  cmake_parse_arguments(K "" "LABEL" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  if(K_LABEL STREQUAL "gui")
    set(test_main korv_gui_testmain)
  else()
    set(test_main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${K_LIBS} korv_testsupport ${test_main} GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE ${KORV_WARNINGS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES LABELS ${K_LABEL}
               ENVIRONMENT "KORV_SOURCE_DIR=${CMAKE_SOURCE_DIR};KORV_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()
