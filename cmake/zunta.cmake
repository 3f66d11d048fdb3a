# Helpers shared by every CMakeLists.txt of the tree.

# Adds every immediate subfolder of DIR that has a CMakeLists.txt, so that a new
# component only needs its own folder.
function(zunta_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir}
       CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# zunta_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [BUSY_PROCESSES n])
# One GoogleTest executable; each test case becomes a CTest test, run offscreen
# (no display). Its main (tests/support) fails a run that leaves a process or
# a thread of its own behind. ZUNTA_TEST_SOURCE_DIR and ZUNTA_TEST_PROGRAM_DIR
# name the source tree and the folder of the built programs.
# BUSY_PROCESSES: its tests keep n processes busy for minutes (the crash loops
# of killed writers): CTest counts each as n of its parallel slots, and allows
# it 20 minutes where the test command's default is 5.
function(zunta_add_test name)
  cmake_parse_arguments(ARG "" "BUSY_PROCESSES" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock test_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    ZUNTA_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZUNTA_TEST_PROGRAM_DIR="${CMAKE_BINARY_DIR}/bin")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(ARG_BUSY_PROCESSES)
    list(APPEND properties PROCESSORS ${ARG_BUSY_PROCESSES} TIMEOUT 1200)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin
    PROPERTIES ${properties}
    DISCOVERY_TIMEOUT 60)
endfunction()

# zunta_add_benchmark(NAME SOURCES a.cpp LIBS lib1)
function(zunta_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
