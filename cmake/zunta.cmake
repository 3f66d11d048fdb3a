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

# zunta_add_library(NAME SOURCES a.cpp b.cpp [LIBS lib1 lib2])
# A static library of the tree. Its headers, and those of everything it
# links, are included from the source root ("shared/text/amount.h"), by it
# and by whatever links it.
function(zunta_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# zunta_add_program(NAME LIBRARY lib [KIT_WINDOWS])
# A program whose executable is only main.cpp: its routines live in LIBRARY,
# so that tests can run the whole program in-process. KIT_WINDOWS: its
# windows are the kit's, drawn by the Qt view's module, which is loaded only
# when there are windows to show.
function(zunta_add_program name)
  cmake_parse_arguments(ARG "KIT_WINDOWS" "LIBRARY" "" ${ARGN})
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARY})
  if(ARG_KIT_WINDOWS AND TARGET platform_kit_qt)
    target_link_libraries(${name} PRIVATE platform_kit_qt_on_demand)
  endif()
endfunction()

# zunta_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [PROGRAMS p1 p2]
#                [PRINTS] [PRINT_GOLDEN dir] [BUSY_PROCESSES n])
# One GoogleTest executable; each test case becomes a CTest test, run offscreen
# (no display). Its main (tests/support) fails a run that leaves a process or
# a thread of its own behind. ZUNTA_TEST_SOURCE_DIR and ZUNTA_TEST_PROGRAM_DIR
# name the source tree and the folder of the built programs,
# ZUNTA_RESOURCE_SOURCE the resources folder of the source tree.
# PROGRAMS: the programs its tests start, built before it; the path of each
# is in <PROGRAM>_PROGRAM (VIREL32_PROGRAM for virel32).
# PRINTS: its tests catch what is printed with the stand-in viewer, whose path
# is in KWY_RECORDER. PRINT_GOLDEN (implies PRINTS): the folder of the
# expected printouts, in PRINT_GOLDEN_DIR.
# BUSY_PROCESSES: its tests keep n processes busy for minutes (the crash loops
# of killed writers): CTest counts each as n of its parallel slots, and allows
# it 20 minutes where the test command's default is 5.
function(zunta_add_test name)
  cmake_parse_arguments(ARG "PRINTS" "BUSY_PROCESSES;PRINT_GOLDEN" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock test_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    ZUNTA_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZUNTA_TEST_PROGRAM_DIR="${CMAKE_BINARY_DIR}/bin"
    ZUNTA_RESOURCE_SOURCE="${PROJECT_SOURCE_DIR}/resources")
  foreach(program IN LISTS ARG_PROGRAMS)
    string(TOUPPER ${program} macro)
    target_compile_definitions(${name} PRIVATE ${macro}_PROGRAM="$<TARGET_FILE:${program}>")
    add_dependencies(${name} ${program})
  endforeach()
  if(ARG_PRINTS OR ARG_PRINT_GOLDEN)
    target_compile_definitions(${name} PRIVATE KWY_RECORDER="$<TARGET_FILE:kwy_recorder>")
    add_dependencies(${name} kwy_recorder)
  endif()
  if(ARG_PRINT_GOLDEN)
    target_compile_definitions(${name} PRIVATE PRINT_GOLDEN_DIR="${ARG_PRINT_GOLDEN}")
  endif()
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
