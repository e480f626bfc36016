# Writes the version text of the build into OUT: the project's version and, when the sources are a
# git checkout, the commit they were built from ("+" when they differ from it). Run at every build,
# so a new commit shows without a new configure; the file is rewritten only when the text changes.
# Needs: VERSION, SOURCE_DIR, OUT.
set(text "${VERSION}")
find_program(GIT git)
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND ${GIT} -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND commit)
    execute_process(COMMAND ${GIT} -C "${SOURCE_DIR}" diff --quiet HEAD -- RESULT_VARIABLE changed ERROR_QUIET)
    if(changed)
      set(commit "${commit}+")
    endif()
    set(text "${VERSION} (git ${commit})")
  endif()
endif()
set(content "// Made by cmake/Version.cmake at build time.\n#include \"app/Version.h\"\n\nconst char* VersionText() { return \"${text}\"; }\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUT}" "${content}")
endif()
