# Sound: every assets/sound/<name>.recipe becomes ${TIDY_ASSET_OUT}/sound/<name>.wav, rendered by our
# own synthesiser (tools/synth). One command per recipe; each depends on its recipe and on the tidysynth
# binary, so editing a recipe re-renders that sound only and changing the synth re-renders them all.
set(TIDY_SOUND_SRC ${PROJECT_SOURCE_DIR}/assets/sound)
set(TIDY_SOUND_OUT ${TIDY_ASSET_OUT}/sound)

file(GLOB sound_recipes CONFIGURE_DEPENDS ${TIDY_SOUND_SRC}/*.recipe)
list(SORT sound_recipes)

set(sound_wavs)
foreach(recipe IN LISTS sound_recipes)
  get_filename_component(name ${recipe} NAME_WE)
  set(wav ${TIDY_SOUND_OUT}/${name}.wav)
  add_custom_command(
    OUTPUT ${wav}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TIDY_SOUND_OUT}
    COMMAND tidysynth ${recipe} ${wav}
    DEPENDS ${recipe} tidysynth
    COMMENT "Synthesising sound/${name}.wav"
    VERBATIM)
  list(APPEND sound_wavs ${wav})
endforeach()

add_custom_target(assets_sound ALL DEPENDS ${sound_wavs})
