#!/usr/bin/env bash
# Installs the build tree (tree, cues) or packs it as a .deb (package) into a
# temporary folder and checks what a user would get.
#   check_install.sh tree|cues|package BUILD_DIR PREFIX [DATADIR]
# PREFIX is the configured install prefix; the package is laid out under it.
# Exit 77 (skipped) only for `cues` in a build that makes no cues.
set -uo pipefail
mode=$1 build=$2 prefix=$3
datadir_name=${4:-share}
appstream_id=org.example.tessarok
cmake=${TESSAROK_CMAKE:-cmake}
cpack=${TESSAROK_CPACK:-cpack}
cues=(0.wav 1.wav 2.wav 3.wav)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
need_file() { [ -f "$1" ] || fail "missing ${1#"$tmp"}"; }

# The files every installed tree holds, checked under root $1.
check_tree() {
  local root=$1
  local bin=$root/bin/tessarok
  local share=$root/$datadir_name
  local desktop=$share/applications/tessarok.desktop
  local icon=$share/icons/hicolor/scalable/apps/tessarok.svg
  local metainfo=$share/metainfo/$appstream_id.metainfo.xml
  local man=$share/man/man6/tessarok.6.gz

  [ -x "$bin" ] || fail "bin/tessarok missing or not executable"
  [ "$(file -b --mime-type "$bin" 2>/dev/null)" = application/x-pie-executable ] \
    || [ "$(file -b --mime-type "$bin" 2>/dev/null)" = application/x-executable ] \
    || fail "bin/tessarok is not an executable"

  need_file "$desktop"
  if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "desktop entry does not validate"
    local exec icon_name
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    icon_name=$(sed -n 's/^Icon=//p' "$desktop")
    [ -x "$root/bin/$exec" ] || fail "desktop entry runs '$exec', which is not installed"
    [ "$icon_name" = tessarok ] || fail "desktop entry names icon '$icon_name'"
    grep -qx 'Categories=Game;LogicGame;' "$desktop" || fail "desktop entry categories"
  fi

  need_file "$icon"
  if [ -f "$icon" ]; then
    [ "$(file -b --mime-type "$icon")" = image/svg+xml ] || fail "icon is not SVG"
  fi

  need_file "$metainfo"
  if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net --pedantic "$metainfo" >"$tmp/appstream.log" 2>&1 \
      || { cat "$tmp/appstream.log" >&2; fail "metainfo does not validate"; }
    grep -q '<launchable type="desktop-id">tessarok.desktop</launchable>' "$metainfo" \
      || fail "metainfo does not launch tessarok.desktop"
    grep -q "<id>$appstream_id</id>" "$metainfo" || fail "metainfo id is not $appstream_id"
  fi

  need_file "$man"
  if [ -f "$man" ]; then
    gzip -t "$man" || fail "man page is not a valid gzip file"
    gzip -dc "$man" | head -1 | grep -q '^\.TH TESSAROK 6 ' || fail "man page header"
  fi
}

# The cues under root $1 must be the ones the build made.
check_cues() {
  local root=$1 cue
  for cue in "${cues[@]}"; do
    if [ ! -f "$root/$datadir_name/tessarok/$cue" ]; then
      fail "cue $cue not installed"
    elif ! cmp -s "$build/$cue" "$root/$datadir_name/tessarok/$cue"; then
      fail "installed cue $cue differs from the built one"
    fi
  done
}

build_has_cues() {
  local cue
  for cue in "${cues[@]}"; do [ -f "$build/$cue" ] || return 1; done
}

case $mode in
  tree)
    "$cmake" --install "$build" --prefix "$tmp/root" >"$tmp/install.log" 2>&1 \
      || { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }
    check_tree "$tmp/root"
    ;;
  cues)
    if ! build_has_cues; then
      echo "the build makes no cues yet: nothing to check"
      exit 77
    fi
    "$cmake" --install "$build" --prefix "$tmp/root" >"$tmp/install.log" 2>&1 \
      || { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }
    check_cues "$tmp/root"
    # Started from anywhere, the installed game looks for its cues where the
    # configured prefix puts them.
    grep -qaF "$prefix/$datadir_name/tessarok" "$build/tessarok" \
      || fail "the executable does not look in $prefix/$datadir_name/tessarok"
    ;;
  package)
    (cd "$build" && "$cpack" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) \
      || { cat "$tmp/cpack.log" >&2; fail "cpack failed"; exit 1; }
    debs=("$tmp"/out/*.deb)
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
      fail "expected one .deb, got: ${debs[*]}"
      exit 1
    fi
    deb=${debs[0]}
    [ "$(dpkg-deb -f "$deb" Package)" = tessarok ] || fail "package name"
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
    dpkg-deb -f "$deb" Maintainer | grep -q '@example\.org>$' || fail "maintainer"
    [ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no description"
    depends=$(dpkg-deb -f "$deb" Depends)
    for dep in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libfreetype6 libfontconfig1 libgl1 \
               libglu1-mesa fonts-liberation; do
      # Each as a whole package name, with or without a version.
      printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$dep" \
        || fail "Depends lacks $dep (has: $depends)"
    done
    dpkg -x "$deb" "$tmp/root" || fail "dpkg -x failed"
    # Nothing outside the prefix but the folders that lead to it.
    while read -r path; do
      path=/${path#./}
      path=${path%/}
      case $path/ in
        "$prefix"/*) ;;
        *) case $prefix/ in "$path"/*) ;; *) fail "package holds $path outside $prefix" ;; esac ;;
      esac
    done < <(dpkg-deb -c "$deb" | awk '{print $6}')
    check_tree "$tmp/root$prefix"
    if build_has_cues; then
      check_cues "$tmp/root$prefix"
    else
      echo "the build makes no cues yet: cues not checked in the package"
    fi
    ;;
  *)
    echo "usage: $0 tree|cues|package BUILD_DIR PREFIX" >&2
    exit 2
    ;;
esac

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "all checks passed ($mode)"
