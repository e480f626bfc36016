# Room pictures: every room with a map and a table gets ${TIDY_ASSET_OUT}/art/Previews/RoomN.png, its
# tidy look composed from its own art by roompreview. The map's carousel and the title screen show
# them; a room without them is "coming soon", so rooms that land later appear without code changes.
if(NOT TARGET roompreview)
  return()
endif()
set(preview_pngs)
file(GLOB preview_maps CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/rooms/Room*.tmj)
list(SORT preview_maps)
foreach(map IN LISTS preview_maps)
  get_filename_component(room ${map} NAME_WE)
  set(table ${PROJECT_SOURCE_DIR}/assets/rooms/${room}.csv)
  if(NOT EXISTS ${table})
    continue()
  endif()
  set(png ${TIDY_ASSET_OUT}/art/Previews/${room}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TIDY_ASSET_OUT}/art/Previews
    COMMAND roompreview --map ${map} --table ${table} --assets ${TIDY_ASSET_OUT} --tidy ${png}
    COMMAND $<$<BOOL:${TIDY_COMPACT_PNG}>:${TIDY_COMPACT_PNG}> $<$<BOOL:${TIDY_COMPACT_PNG}>:${png}>
    DEPENDS roompreview ${map} ${table} ${art_pngs}
    COMMENT "Picturing ${room} for the room carousel"
    VERBATIM)
  list(APPEND preview_pngs ${png})
endforeach()
add_custom_target(assets_previews ALL DEPENDS ${preview_pngs})
