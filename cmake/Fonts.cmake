# Fonts: the game's face is Comfortaa (Debian's fonts-comfortaa) when installed, else DejaVu Sans
# (fonts-dejavu-core); DejaVu Sans is always copied too, as the fallback for glyphs the game face lacks.
# The choice is made at every configure, so installing Comfortaa later switches over on the next one.
set(TIDY_FONT_OUT ${TIDY_ASSET_OUT}/fonts)
set(tidy_font_dirs
  /usr/share/fonts/truetype/comfortaa /usr/share/fonts/truetype/dejavu   # Debian, Ubuntu
  /usr/share/fonts/TTF /usr/share/fonts/dejavu /usr/share/fonts/google-comfortaa)

# Sets <var> to the first existing <file> in the known font folders, or to "" when there is none.
function(tidy_find_font var file)
  set(${var} "" PARENT_SCOPE)
  foreach(dir IN LISTS tidy_font_dirs)
    if(EXISTS ${dir}/${file})
      set(${var} ${dir}/${file} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

tidy_find_font(comfortaa_regular Comfortaa-Regular.ttf)
tidy_find_font(comfortaa_bold Comfortaa-Bold.ttf)
tidy_find_font(dejavu_regular DejaVuSans.ttf)
tidy_find_font(dejavu_bold DejaVuSans-Bold.ttf)

if(NOT dejavu_regular OR NOT dejavu_bold)
  message(FATAL_ERROR "Fonts: DejaVu Sans not found (Debian package fonts-dejavu-core); run scripts/setup")
endif()
if(comfortaa_regular AND comfortaa_bold)
  set(game_regular ${comfortaa_regular})
  set(game_bold ${comfortaa_bold})
  message(STATUS "Fonts: game font Comfortaa (${comfortaa_regular}), fallback DejaVu Sans")
else()
  set(game_regular ${dejavu_regular})
  set(game_bold ${dejavu_bold})
  message(STATUS "Fonts: Comfortaa not found (fonts-comfortaa; run scripts/setup), game font DejaVu Sans")
endif()

set(font_outputs)
foreach(pair "Game-Regular.ttf|${game_regular}" "Game-Bold.ttf|${game_bold}" "Fallback-Regular.ttf|${dejavu_regular}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 out_name)
  list(GET pair 1 source)
  add_custom_command(
    OUTPUT ${TIDY_FONT_OUT}/${out_name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TIDY_FONT_OUT}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${TIDY_FONT_OUT}/${out_name}
    DEPENDS ${source}
    COMMENT "Copying fonts/${out_name}"
    VERBATIM)
  list(APPEND font_outputs ${TIDY_FONT_OUT}/${out_name})
endforeach()

add_custom_target(assets_fonts ALL DEPENDS ${font_outputs})
