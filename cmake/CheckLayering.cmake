# The layering of the source tree as a check: engine/ never includes game/ or app/ (the game plugs
# into the engine, never the other way), and engine/physics never includes engine/render/ (both
# share the drawing contract in engine/draw/). game/ never includes app/, and its folders keep the
# order of game_rungs below. The bots (app/bots/) never include the rest of app/: the executable's
# plumbing sits above them. Prints one line per offending include and fails.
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
check_layer(game "app/" "the game includes the app")

# The game's folders from the bottom up: the state every screen shares, the room content, sound and
# ads side by side, the screens with the popup and back-key machinery everything above uses, and on
# top, side by side, the room's play and the extras (the reward calendar, diagnostics). A folder
# includes only folders on lower rungs, never one beside it; the files at game/'s root (the one
# place that registers every class with the engine) stand above them all.
set(game_rungs state content "audio ads" navigation "room extras")
set(above "")
list(REVERSE game_rungs)
foreach(rung IN LISTS game_rungs)
  string(REPLACE " " ";" folders "${rung}")
  foreach(folder IN LISTS folders)
    set(beside ${folders})
    list(REMOVE_ITEM beside ${folder})
    set(forbidden ${above} ${beside})
    list(TRANSFORM forbidden PREPEND "game/")
    list(TRANSFORM forbidden APPEND "/")
    list(APPEND forbidden "game/[^/\"]+\\.h")
    list(JOIN forbidden "|" forbidden)
    check_layer(game/${folder} "${forbidden}" "game/${folder} includes a folder above or beside it")
  endforeach()
  list(APPEND above ${folders})
endforeach()

# Any app/ path but app/bots/ (CMake's regular expressions have no negative look-ahead).
check_layer(app/bots "app/([^b]|b[^o]|bo[^t]|bot[^s]|bots[^/])" "the bots include the app's plumbing")

if(faults)
  # One plain line each (an error message would be re-wrapped), then the failure.
  foreach(fault IN LISTS faults)
    message(NOTICE "${fault}")
  endforeach()
  list(LENGTH faults count)
  message(FATAL_ERROR "layering broken by ${count} include(s)")
endif()
message(STATUS "layering kept")
