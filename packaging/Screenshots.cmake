# Makes the AppStream screenshots with the game itself, headless: room 1 as a new player first sees it
# (the tutorial's hand pointing),
# and the reward calendar on the second day of play. Needs: GAME (the program), OUT (a folder).
file(MAKE_DIRECTORY ${OUT})
set(store ${OUT}/screenshots.sqlite)
file(REMOVE ${store})
macro(shot name)
  execute_process(COMMAND ${GAME} --headless --seed 7 ${ARGN} --screenshot ${OUT}/${name}.png COMMAND_ERROR_IS_FATAL ANY)
endmacro()
shot(room1 --room 1 --seconds 3)
execute_process(COMMAND ${GAME} --headless --prefs ${store} --scene Calendar --now 2026-12-01T10:00:00 --frames 1
                COMMAND_ERROR_IS_FATAL ANY)
shot(daily-reward --prefs ${store} --scene Calendar --now 2026-12-02T10:00:00 --seconds 2)
file(REMOVE ${store})
