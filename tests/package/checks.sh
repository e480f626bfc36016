#!/usr/bin/env bash
# The package checks, one per first argument:
#   desktop FILE    desktop-file-validate on the desktop entry
#   metainfo FILE   appstreamcli validate on the AppStream metadata (offline)
#   install BUILD   cmake --install of BUILD into a temporary DESTDIR; the installed game must find its
#                   assets there, pass the asset check and run a frame of room 1, and every file a
#                   desktop needs must be there
#   played BUILD    the `game` target (what scripts/play and scripts/package build) makes every file
#                   the build writes under BUILD/assets, which the install ships (Ninja builds only)
#   deb BUILD       cpack's .deb of BUILD (made in a temporary folder) must have no lintian error and
#                   computed library dependencies
# Exit 77 (skipped) when a tool is missing.
set -euo pipefail
what=$1 target=$2

need() {  # need TOOL DEBIAN-PACKAGE
  if ! command -v "$1" >/dev/null; then
    echo "skipped: $1 is missing (Debian package $2; scripts/setup installs it)"
    exit 77
  fi
}

case $what in
  desktop)
    need desktop-file-validate desktop-file-utils
    desktop-file-validate "$target"
    ;;
  metainfo)
    need appstreamcli appstream
    appstreamcli validate --no-net --pedantic "$target"
    ;;
  install)
    need cmake cmake
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    DESTDIR=$root cmake --install "$target" --prefix /usr >/dev/null
    game=$root/usr/games/tidyrooms
    for f in "$game" usr/share/applications/com.tidyrooms.game.desktop usr/share/metainfo/com.tidyrooms.game.metainfo.xml \
             usr/share/icons/hicolor/48x48/apps/com.tidyrooms.game.png usr/share/icons/hicolor/scalable/apps/com.tidyrooms.game.svg \
             usr/share/man/man6/tidyrooms.6.gz usr/share/doc/tidyrooms/copyright usr/share/tidyrooms/settings/project.json; do
      [[ $f == /* ]] || f=$root/$f
      [ -e "$f" ] || { echo "not installed: ${f#"$root"}"; exit 1; }
    done
    if find "$root" -name CMakeFiles -o -name cmake_install.cmake | grep -q .; then
      echo "build files were installed"; exit 1
    fi
    # What is installed is all the game shows: every scene's pictures, the rooms' included.
    checked=$("$game" --check-assets 2>&1) || { echo "the installed assets fail their check:"; head -20 <<<"$checked"; exit 1; }
    # The installed game needs no --assets, and its store is never beside it.
    HOME=$root/home XDG_DATA_HOME=$root/home/data "$game" --headless --room 1 --frames 1
    "$game" --version | grep -Eq '^tidyrooms [0-9]+\.[0-9]+\.[0-9]+' || { echo "no version"; exit 1; }
    zcat "$root/usr/share/man/man6/tidyrooms.6.gz" | grep -q -- '\\-\\-version' || { echo "man page lacks --version"; exit 1; }
    if find "$root/usr" -name '*.sqlite' | grep -q .; then echo "a store was written into the install"; exit 1; fi
    echo "installed and ran from $root"
    ;;
  played)
    need ninja ninja-build
    [ -f "$target/build.ninja" ] || { echo "skipped: $target is not a Ninja build"; exit 77; }
    # Paths relative to the build: the outputs of the build's own commands under assets/ (not the
    # folders and stamps cmake keeps there), and every file the game target's graph reaches.
    made=$(ninja -C "$target" -t targets all | sed -n 's|^\(assets/[^:]*\): CUSTOM_COMMAND$|\1|p' |
           grep -v '/CMakeFiles/' | sort -u)
    [ -n "$made" ] || { echo "no asset is made under $target/assets"; exit 1; }
    reached=$(ninja -C "$target" -t graph game | sed -n 's|.*\[label="\(assets/[^"]*\)"\]$|\1|p' | sort -u)
    missing=$(comm -23 <(echo "$made") <(echo "$reached"))
    if [ -n "$missing" ]; then
      echo "the game target does not make what the install ships:"
      sed 's/^/  /' <<<"$missing"
      exit 1
    fi
    echo "the game target makes all $(wc -l <<<"$made") built assets"
    ;;
  deb)
    need cpack cmake
    need dpkg-shlibdeps dpkg-dev
    need lintian lintian
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    (cd "$target" && cpack -G DEB -B "$out" >/dev/null)
    deb=$(ls "$out"/*.deb)
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    grep -q 'libsdl2-2.0-0' <<<"$depends" || { echo "library dependencies were not computed"; exit 1; }
    status=0
    report=$(lintian --fail-on error "$deb" 2>&1) || status=$?
    grep -v 'running with root privileges' <<<"$report" || true
    exit $status
    ;;
  *)
    echo "unknown check $what"; exit 2
    ;;
esac
