# Sound: every assets/sound/<name>.recipe is rendered by our own synthesiser (tools/synth) into the
# sound the game loads: ${TIDY_ASSET_OUT}/sound/<name>.wav for an effect, <name>.ogg (Vorbis) for music,
# whose PCM would be most of the download. The PCM of every sound also goes to ${TIDY_SOUND_PCM}, where
# the tests measure what the synthesiser made before any encoding. One command per recipe; each depends
# on its recipe and on the tidysynth binary, so editing a recipe re-renders that sound only.
set(TIDY_SOUND_SRC ${PROJECT_SOURCE_DIR}/assets/sound)
set(TIDY_SOUND_OUT ${TIDY_ASSET_OUT}/sound)
set(TIDY_SOUND_PCM ${CMAKE_BINARY_DIR}/sound-pcm)

file(GLOB sound_recipes CONFIGURE_DEPENDS ${TIDY_SOUND_SRC}/*.recipe)
list(SORT sound_recipes)

set(sound_wavs)
foreach(recipe IN LISTS sound_recipes)
  get_filename_component(name ${recipe} NAME_WE)
  # A recipe says what it is on its first section line: [sound] or [music].
  file(STRINGS ${recipe} sections REGEX "^\\[(sound|music)\\]")
  list(GET sections 0 section)
  if(section STREQUAL "[music]")
    set(played ${TIDY_SOUND_OUT}/${name}.ogg)
  else()
    set(played ${TIDY_SOUND_OUT}/${name}.wav)
  endif()
  set(pcm ${TIDY_SOUND_PCM}/${name}.wav)
  add_custom_command(
    OUTPUT ${played} ${pcm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TIDY_SOUND_OUT} ${TIDY_SOUND_PCM}
    COMMAND tidysynth ${recipe} ${played} ${pcm}
    DEPENDS ${recipe} tidysynth
    COMMENT "Synthesising sound/${name}"
    VERBATIM)
  list(APPEND sound_wavs ${played} ${pcm})
endforeach()

add_custom_target(assets_sound ALL DEPENDS ${sound_wavs})
