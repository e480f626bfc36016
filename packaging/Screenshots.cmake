# Makes the AppStream screenshots with the game itself, headless, each from a fresh store and without
# ads: the title as a player first sees it, the room carousel, and room 1 mid-clean (the bot has
# played it for a while: the dirt is gone, the clothes are still out). Needs: GAME (the program), OUT
# (a folder).
file(MAKE_DIRECTORY ${OUT})
macro(shot name)
  execute_process(COMMAND ${GAME} --headless --seed 7 --ads off ${ARGN} --screenshot ${OUT}/${name}.png
                  COMMAND_ERROR_IS_FATAL ANY)
endmacro()
shot(title --scene Home --seconds 3)
shot(carousel --scene Map --seconds 2)
# The bot's run is cut short on purpose: it reports the room as not won, which is what a room mid-clean is.
file(REMOVE ${OUT}/room-mid-clean.png)
execute_process(COMMAND ${GAME} --headless --seed 7 --ads off --autoplay --room 1 --seconds 45
                        --screenshot ${OUT}/room-mid-clean.png OUTPUT_QUIET)
if(NOT EXISTS ${OUT}/room-mid-clean.png)
  message(FATAL_ERROR "the room mid-clean was not pictured")
endif()
