#!/usr/bin/env bash
# Installs the build tree (tree, menu) or packs it as a .deb (package) into a
# temporary folder and checks what a user would get.
#   check_install.sh tree|menu|anywhere|package BUILD_DIR PREFIX [DATADIR]
# PREFIX is the configured install prefix; the package is laid out under it.
# Exit 77 (skipped) only for `menu` and `anywhere` where it cannot start the
# game as installed (no Xvfb or xdotool, or no mount namespace to lay the tree over
# the prefix).
set -uo pipefail
mode=$1 build=$2 prefix=$3
datadir_name=${4:-share}
appstream_id=org.example.tessarok
cmake=${TESSAROK_CMAKE:-cmake}
cpack=${TESSAROK_CPACK:-cpack}
cues=(0.wav 1.wav 2.wav 3.wav)
# The headless environment, as NAME=VALUE words for env.
mapfile -t headless < <(grep -E '^[A-Za-z_][A-Za-z0-9_]*=' "$(dirname "$0")/../support/headless.env")

tmp=$(mktemp -d)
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

xvfb_pid=
start_display() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$tmp/display" ] && break; tick; done
  [ -s "$tmp/display" ] || { cat "$tmp/xvfb.log" >&2; fail "Xvfb did not start"; exit 1; }
  export DISPLAY=:$(head -1 "$tmp/display")
}
# Every `cmake --install` rewrites the build's manifest, which is what a
# user uninstalls by: a test run must leave the one of the real install.
manifest=$build/install_manifest.txt
[ -f "$manifest" ] && cp -p "$manifest" "$tmp/manifest.saved"
clean_up() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  if [ -f "$tmp/manifest.saved" ]; then cp -p "$tmp/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$tmp"
}
trap clean_up EXIT

# A pause between two looks at the game: a read from a FIFO nobody writes.
mkfifo "$tmp/tick"
exec {tick_fd}<>"$tmp/tick"
tick() { read -r -t 0.02 -u "$tick_fd" _ || true; }

# The frame probe the end-to-end runs use (TESSAROK_GAME_PROBE): preloaded
# into the game, it counts the frames it swaps in probe_dir/frames, so the
# runs wait for frames drawn rather than for a time.
probe=${TESSAROK_GAME_PROBE:-}
frames_drawn() {  # frames_drawn PROBE_DIR: FRAMES := the swaps so far
  FRAMES=0
  [ -f "$1/frames" ] && read -r FRAMES _ <"$1/frames"
  FRAMES=${FRAMES:-0}
}
wait_frames() {  # wait_frames PID PROBE_DIR N: false when it ends or 20 s pass first
  local deadline=$((SECONDS + 20))
  while frames_drawn "$2"; [ "$FRAMES" -lt "$3" ]; do
    kill -0 "$1" 2>/dev/null || return 1
    [ "$SECONDS" -lt "$deadline" ] || return 1
    tick
  done
}

# menu_launch ERR CMD...: runs the game (CMD ends by exec-ing it, so its
# process is the game's) with a new home as working directory (or
# LAUNCH_CWD, the home still being the new one), clicks the board once the
# light has faded in and the first pieces have landed (a cue of its own,
# besides the one of the first discs), then ends it with SIGTERM as a
# session does; it must close with status 0.
menu_launch() {
  local err=$1; shift
  local home probe_dir
  home=$(mktemp -d "$tmp/home.XXXXXX")
  probe_dir=$(mktemp -d "$tmp/probe.XXXXXX")
  mkdir "$home/.cache"  # as every desktop home has
  # Sanitizer builds want their runtime first among the libraries; the
  # probe comes before it and only wraps two calls.
  (cd "${LAUNCH_CWD:-$home}" && exec env -u TESSAROK_NO_PACING -u XDG_CACHE_HOME HOME="$home" "${headless[@]}" \
     LD_PRELOAD="$probe" TESSAROK_GAME_PROBE_DIR="$probe_dir" \
     ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
     "$@" >/dev/null 2>"$err" </dev/null) &
  local pid=$! id= status
  if wait_frames "$pid" "$probe_dir" 50; then
    id=$(xdotool search --onlyvisible --pid "$pid" --name '^Tessarok' 2>/dev/null | tail -1)
  fi
  if [ -n "$id" ]; then
    # A frame after the move, and a few after the click: it is taken in,
    # acted on and its cue asked for.
    xdotool mousemove --window "$id" 320 300
    frames_drawn "$probe_dir"
    wait_frames "$pid" "$probe_dir" $((FRAMES + 2))
    xdotool click 1
    frames_drawn "$probe_dir"
    wait_frames "$pid" "$probe_dir" $((FRAMES + 4)) || fail "the game drew no frames after the click"
  else
    fail "the game showed no window (it drew $FRAMES frames)"
  fi
  kill -TERM "$pid" 2>/dev/null
  local deadline=$((SECONDS + 10))
  while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do tick; done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || { cat "$err" >&2; fail "the game ended with status $status, not 0"; }
  # Its one trace is in the cache folder: the font file its text came from.
  local left
  left=$(cd "$home" && find . -mindepth 1 | grep -vxE '\./\.cache(/tessarok(/font)?)?' | tr '\n' ' ')
  [ -z "$left" ] || fail "the game left files in its working directory: $left"
}

# The runs of the game want an X server, xdotool and the frame probe.
need_game_run() {
  for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: nothing to check"; exit 77; }
  done
  [ -f "$probe" ] || { fail "no frame probe (TESSAROK_GAME_PROBE=$probe)"; exit 1; }
}

case $mode in
  tree)
    "$cmake" --install "$build" --prefix "$tmp/root" >"$tmp/install.log" 2>&1 \
      || { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }
    check_tree "$tmp/root"
    ;;
  menu)
    # As a desktop menu starts it: the installed binary, from an empty home
    # folder that is also its working directory, so only the data folder
    # compiled in from the configured prefix can give it its cues.
    need_game_run
    DESTDIR=$tmp/stage "$cmake" --install "$build" >"$tmp/install.log" 2>&1 \
      || { cat "$tmp/install.log" >&2; fail "cmake --install failed"; exit 1; }
    stage=$tmp/stage
    check_cues "$stage$prefix"
    start_display
    datadir=$prefix/$datadir_name/tessarok
    # A copy of the installed binary with no data folder beside it: the
    # staged one would find the staged cues relative to itself.
    mkdir -p "$tmp/lone"
    cp -p "$stage$prefix/bin/tessarok" "$tmp/lone/tessarok"
    bin=$tmp/lone/tessarok

    # Without its data folder in place the game names each cue it misses,
    # so a run that shows none of these lines really played from there.
    if [ -e "$datadir/0.wav" ]; then
      echo "cues already installed in $datadir: the run without them is left out"
    else
      menu_launch "$tmp/bare.err" "$bin"
      for cue in 0.wav 2.wav; do
        grep -q "sound file $cue not found (looked for .*$datadir/$cue" "$tmp/bare.err" \
          || { cat "$tmp/bare.err" >&2; fail "without its data folder the game did not look for $cue in $datadir"; }
      done
    fi

    # The staged tree laid over the real folders in a mount namespace of the
    # game's own: it sees the installed files at the prefix, nobody else does.
    base=$datadir
    while [ ! -d "$base" ]; do base=$(dirname "$base"); done
    overlay='mount -t overlay tessarok-stage -o "lowerdir=$1:$2" "$2" && shift 2 && exec "$@"'
    unshare_cmd=
    for u in "unshare -m" "unshare -rm"; do
      if $u sh -c "$overlay" sh "$stage$base" "$base" true 2>/dev/null; then unshare_cmd=$u; break; fi
    done
    if [ -z "$unshare_cmd" ]; then
      echo "no mount namespace here: the installed game was not run from its prefix"
      [ "$failures" -eq 0 ] || exit 1
      exit 77
    fi
    # shellcheck disable=SC2086
    menu_launch "$tmp/installed.err" $unshare_cmd sh -c "$overlay" sh "$stage$base" "$base" "$bin"
    if grep -E 'not found \(looked for|cannot play|no audio device' "$tmp/installed.err" >&2; then
      fail "the installed game did not play its cues from $datadir"
    fi
    ;;
  anywhere)
    # Installed under a prefix it was not configured for and started from
    # the root folder: the cues are found beside the executable's tree.
    need_game_run
    root=$tmp/elsewhere
    "$cmake" --install "$build" --prefix "$root" >"$tmp/install.log" 2>&1 \
      || { cat "$tmp/install.log" >&2; fail "cmake --install failed"; exit 1; }
    check_cues "$root"
    start_display
    LAUNCH_CWD=/ menu_launch "$tmp/anywhere.err" "$root/bin/tessarok"
    if grep -E 'not found \(looked for|cannot play|no audio device' "$tmp/anywhere.err" >&2; then
      fail "the game installed under $root and started from / did not play its cues"
    fi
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
    dep_names=$(printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//')
    for dep in libsdl2-2.0-0 libx11-6 libxrandr2 libwayland-client0 libxkbcommon0 libdecor-0-plugin-1-cairo \
               libfreetype6 libfontconfig1 libgl1 libglu1-mesa fonts-liberation; do
      # Each as a whole package name, with or without a version.
      grep -qx "$dep" <<<"$dep_names" || fail "Depends lacks $dep (has: $depends)"
    done
    # SDL's message boxes on Wayland are zenity's.
    [ "$(dpkg-deb -f "$deb" Recommends)" = zenity ] || fail "Recommends is not zenity"
    # The cues play on SDL's own audio: no mixer library to pull in.
    if grep -q '^libsdl2-mixer' <<<"$dep_names"; then fail "Depends still names SDL2_mixer ($depends)"; fi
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
    echo "usage: $0 tree|menu|anywhere|package BUILD_DIR PREFIX" >&2
    exit 2
    ;;
esac

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "all checks passed ($mode)"
