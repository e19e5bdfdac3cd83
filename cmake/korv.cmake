# Each subsystem folder is one library made of the .cpp files in that folder
# (not its subfolders). New files are picked up without editing the build.
# -Wno-restrict: GCC 12 reports false overlaps inside std::string at -O3.
function(korv_library name dir)
  cmake_parse_arguments(K "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${K_DEPS})
    target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-restrict)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${K_DEPS})
  endif()
endfunction()

# One test program per test folder, with GoogleTest's main unless the folder
# brings its own (a GUI test that starts GTK first). LABEL is unit (headless)
# or gui (needs an X display; scripts/test runs those under Xvfb).
function(korv_test name dir)
  cmake_parse_arguments(K "" "LABEL" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${K_LIBS} korv_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-restrict)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES LABELS ${K_LABEL}
               ENVIRONMENT "KORV_SOURCE_DIR=${CMAKE_SOURCE_DIR};KORV_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()
