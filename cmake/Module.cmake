# tidy_module(NAME folder DEPS ... [EXCLUDE files ...]): a static library of every source in one folder.
# Globbing keeps a folder's owner free to add files without touching the build. EXCLUDE leaves out
# files (relative to the folder, or absolute) that another module of the folder's tree holds.
function(tidy_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    cmake_path(ABSOLUTE_PATH excluded BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    list(REMOVE_ITEM sources ${excluded})
    list(REMOVE_ITEM headers ${excluded})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_link_libraries(${name} PUBLIC tidy_includes ${ARG_DEPS} PRIVATE tidy_warnings)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE tidy_includes ${ARG_DEPS})
  endif()
endfunction()

# tidy_test(NAME folder DEPS ...): one GoogleTest executable for the tests of one folder.
function(tidy_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock tidy_warnings)
  # Cases are named by their suites' name generators (or their index), never by a printout of their
  # values, which may hold addresses that change from build to build.
  # Under an emulator a test program cannot start itself again (a death test's re-execution).
  set(emulated)
  if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
    set(emulated ENVIRONMENT "TIDY_EMULATED=1")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ENVIRONMENT "TIDY_ASSETS=${CMAKE_BINARY_DIR}/assets" ENVIRONMENT "TIDY_SOURCE=${PROJECT_SOURCE_DIR}"
                       ENVIRONMENT "SDL_VIDEODRIVER=dummy" ENVIRONMENT "SDL_AUDIODRIVER=dummy" ${emulated})
endfunction()
