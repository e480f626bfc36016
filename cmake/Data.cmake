# The text assets (scenes, templates, animations, room maps and tables, settings, string tables) are copied into
# build/assets with the same layout whenever a source file changes.
set(data_dirs scenes templates anim rooms settings lang)
set(data_outputs)
foreach(dir ${data_dirs})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/${dir}/*)
  foreach(src ${files})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/assets ${src})
    set(out ${TIDY_ASSET_OUT}/${rel})
    add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
                       DEPENDS ${src} COMMENT "asset ${rel}" VERBATIM)
    list(APPEND data_outputs ${out})
  endforeach()
endforeach()
add_custom_target(assets_data ALL DEPENDS ${data_outputs})
