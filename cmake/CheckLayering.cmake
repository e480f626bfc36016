# The layering of the source tree as a check: engine/ never includes game/ or app/ (the game plugs
# into the engine, never the other way), and engine/physics never includes engine/render/ (both
# share the drawing contract in engine/draw/). Prints one line per offending include and fails.
#
#     cmake -DROOT=<source tree> -P cmake/CheckLayering.cmake
if(NOT ROOT)
  message(FATAL_ERROR "CheckLayering: ROOT is not set")
endif()
get_filename_component(ROOT ${ROOT} ABSOLUTE)

set(faults "")

# check_layer(<folder> <regex of forbidden include paths> <what the fault is>)
function(check_layer folder forbidden what)
  file(GLOB_RECURSE sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  list(SORT sources)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${forbidden})")
    file(RELATIVE_PATH shown ${ROOT} ${source})
    foreach(line IN LISTS includes)
      string(STRIP "${line}" line)
      list(APPEND faults "${shown}: ${what}: ${line}")
    endforeach()
  endforeach()
  set(faults ${faults} PARENT_SCOPE)
endfunction()

check_layer(engine "game/|app/" "the engine includes the game or the app")
check_layer(engine/physics "engine/render/" "physics includes render")

if(faults)
  # One plain line each (an error message would be re-wrapped), then the failure.
  foreach(fault IN LISTS faults)
    message(NOTICE "${fault}")
  endforeach()
  list(LENGTH faults count)
  message(FATAL_ERROR "layering broken by ${count} include(s)")
endif()
message(STATUS "layering kept")
