# Art: every assets/art/**/*.svg becomes ${TIDY_ASSET_OUT}/art/<same path>.png.
# One command per file, so editing one sprite re-rasterises that sprite only. The SVG's own width and
# height are kept (1 SVG px = 1 design px at 1920x1080); the game scales, the build never does.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
# The optimised build compacts every picture it makes (the download is mostly pictures); the sanitizer
# build keeps them exactly as rasterised, which is what the tests read.
set(TIDY_COMPACT_PNG)
if(TIDY_COMPACT_ART)
  find_program(PNGQUANT pngquant REQUIRED)
  set(TIDY_COMPACT_PNG ${PROJECT_SOURCE_DIR}/cmake/compact-png.sh)
endif()

set(TIDY_ART_SRC ${PROJECT_SOURCE_DIR}/assets/art)
set(TIDY_ART_OUT ${TIDY_ASSET_OUT}/art)

file(GLOB_RECURSE art_svgs CONFIGURE_DEPENDS ${TIDY_ART_SRC}/*.svg)
list(SORT art_svgs)

set(art_pngs)
foreach(svg IN LISTS art_svgs)
  file(RELATIVE_PATH rel ${TIDY_ART_SRC} ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png "${rel}")
  set(png ${TIDY_ART_OUT}/${rel_png})
  get_filename_component(png_dir ${png} DIRECTORY)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${svg}
    COMMAND $<$<BOOL:${TIDY_COMPACT_PNG}>:${TIDY_COMPACT_PNG}> $<$<BOOL:${TIDY_COMPACT_PNG}>:${png}>
    DEPENDS ${svg}
    COMMENT "Rasterising art/${rel}"
    VERBATIM)
  list(APPEND art_pngs ${png})
endforeach()

# A sprite's import settings (the border a sliced picture keeps, a pivot) sit beside its SVG as
# NAME.sprite.json and are copied beside its PNG, where the game reads them.
file(GLOB_RECURSE art_sidecars CONFIGURE_DEPENDS ${TIDY_ART_SRC}/*.sprite.json)
set(art_sidecar_outs)
foreach(sidecar IN LISTS art_sidecars)
  file(RELATIVE_PATH rel ${TIDY_ART_SRC} ${sidecar})
  set(out ${TIDY_ART_OUT}/${rel})
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${sidecar} ${out}
    DEPENDS ${sidecar}
    COMMENT "Copying art/${rel}"
    VERBATIM)
  list(APPEND art_sidecar_outs ${out})
endforeach()

add_custom_target(assets_art ALL DEPENDS ${art_pngs} ${art_sidecar_outs})

# A sprite whose SVG was deleted or renamed must not linger in the build tree, where the game and the
# asset check would still find it. Deleting an SVG re-runs this configure step (CONFIGURE_DEPENDS).
file(GLOB_RECURSE built_pngs ${TIDY_ART_OUT}/*.png)
foreach(png IN LISTS built_pngs)
  # Room pictures (art/Previews) are made from the rooms by Previews.cmake, not from an SVG.
  if(NOT png IN_LIST art_pngs AND NOT png MATCHES "/art/Previews/")
    file(REMOVE ${png})
  endif()
endforeach()
file(GLOB_RECURSE built_sidecars ${TIDY_ART_OUT}/*.sprite.json)
foreach(sidecar IN LISTS built_sidecars)
  if(NOT sidecar IN_LIST art_sidecar_outs)
    file(REMOVE ${sidecar})
  endif()
endforeach()

# The contact sheet tiles every rasterised sprite into one picture, to judge the art as a set.
# It is made on demand only: `cmake --build <dir> --target contact_sheet`.
if(TARGET contactsheet)
  add_custom_target(contact_sheet
    COMMAND contactsheet --in ${TIDY_ART_OUT} --out ${CMAKE_BINARY_DIR}/contact-sheet.png
    DEPENDS assets_art contactsheet
    COMMENT "Writing ${CMAKE_BINARY_DIR}/contact-sheet.png"
    VERBATIM)
endif()
