# The browser build (emcmake, scripts/web): the game alone, for WebAssembly, against the libraries
# web/build-libraries.sh built from Debian's sources into TIDY_WEB_PREFIX. The assets, the tests and
# the build-time tools come from a native build; this tree only compiles and links.
set(TIDY_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-libs/prefix" CACHE PATH
    "Where web/build-libraries.sh installed the WebAssembly libraries")
if(NOT EXISTS "${TIDY_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no WebAssembly libraries in ${TIDY_WEB_PREFIX}: run web/build-libraries.sh (scripts/web does)")
endif()
set(TIDY_TESTS OFF)
set(TIDY_BENCH OFF)

# The same names the desktop build gets from pkg-config and CMake's finders, so every module links
# as it does there.
set(web_lib ${TIDY_WEB_PREFIX}/lib)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${TIDY_WEB_PREFIX}/include/SDL2;${TIDY_WEB_PREFIX}/include"
  INTERFACE_LINK_LIBRARIES
    "${web_lib}/libSDL2_ttf.a;${web_lib}/libfreetype.a;${web_lib}/libSDL2_mixer.a;${web_lib}/libSDL2_image.a;${web_lib}/libSDL2.a")
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${TIDY_WEB_PREFIX}/include"
  INTERFACE_LINK_LIBRARIES "${web_lib}/libsqlite3.a")
find_package(nlohmann_json 3 REQUIRED CONFIG PATHS ${TIDY_WEB_PREFIX}/share/cmake NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

# libc++ 13 keeps coroutines in <experimental/coroutine>; web/compat/coroutine gives them their
# standard names. Symmetric transfer between sequences is a tail call, which WebAssembly has as a
# feature of its own.
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)
# The readers of scene, animation and room files turn a thrown JSON or file error into a line naming
# the file, as on the desktop: exceptions stay on (emscripten's JavaScript-based ones, the kind its
# prebuilt libraries offer).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
