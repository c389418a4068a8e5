# Shared pieces of the end-to-end runs of the real binary: a private X
# server, the game as a child in its own process group, window lookup by
# title, held keys, pointer-scale clicks and screenshot sampling.
#
# Every way out of a run SIGKILLs the game's process group and the X
# server: SDL's X11 message boxes run in a forked child that outlives both
# SIGTERM and the game itself.

set -uo pipefail

readonly TITLE="Tessarok v1.0 - https://tessarok.example.org/"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tessarok-e2e.XXXXXX")
XVFB_PID=""
GAME_PID=""
GAME_PGID=""
RC=""

cleanup() {
  [[ -n ${WATCHDOG_PID:-} ]] && kill -KILL "$WATCHDOG_PID" 2>/dev/null
  [[ -n $GAME_PGID ]] && kill -KILL -- "-$GAME_PGID" 2>/dev/null
  [[ -n $XVFB_PID ]] && kill -KILL "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
# Our own deadline, below CTest's, so that the clean-up always runs.
trap 'echo "FAIL: run took longer than ${E2E_DEADLINE:-50} s" >&2; exit 1' TERM
(sleep "${E2E_DEADLINE:-50}" && kill -TERM $$) >/dev/null 2>&1 &
WATCHDOG_PID=$!

fail() {
  echo "FAIL: $*" >&2
  if [[ -s $WORK/err ]]; then
    echo "--- game stderr:" >&2
    cat "$WORK/err" >&2
  fi
  exit 1
}

note() { echo "$*"; }

# SDL draws its message boxes with core X fonts; a bare Xvfb has only its
# built-in "fixed", which SDL's font pattern does not match. A font folder
# with Liberation Sans (installed for the game's text) stands in for the
# core font packages a desktop has.
core_fonts() {
  local ttf=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf dir=$WORK/fonts
  [[ -f $ttf ]] || { echo built-ins; return; }
  mkdir -p "$dir"
  ln -sf "$ttf" "$dir/"
  {
    echo 2
    echo "LiberationSans-Regular.ttf -misc-liberation sans-medium-r-normal--0-0-0-0-p-0-iso8859-1"
    echo "LiberationSans-Regular.ttf -misc-liberation sans-medium-r-normal--0-0-0-0-p-0-iso10646-1"
  } >"$dir/fonts.dir"
  echo "built-ins,$dir"
}

# start_xvfb WxHxD [FONTPATH]: a server on a display number it picks itself.
start_xvfb() {
  : >"$WORK/displayfd"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset -fp "${2:-$(core_fonts)}" 3>"$WORK/displayfd" \
    >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local i
  for ((i = 0; i < 100; i++)); do
    if [[ -s $WORK/displayfd ]]; then
      export DISPLAY=":$(tr -dc '0-9' <"$WORK/displayfd")"
      xdpyinfo >/dev/null 2>&1 && return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  cat "$WORK/xvfb.log" >&2
  fail "Xvfb $1 did not start"
}

# start_game [dir]: the binary in the background, in dir (default: the
# build folder, where the cue files lie). Output goes to $WORK/out, err.
# GAME_ENV: NAME=VALUE settings for the game alone.
GAME_ENV=()
start_game() {
  local dir=${1:-$(dirname "$GAME")}
  (cd "$dir" && exec env "${GAME_ENV[@]}" setsid "$GAME" >"$WORK/out" 2>"$WORK/err") &
  GAME_PID=$!
  GAME_PGID=$GAME_PID
}

game_alive() {
  [[ -n $GAME_PID ]] || return 1
  local state
  state=$(awk '{print $3}' "/proc/$GAME_PID/stat" 2>/dev/null) || return 1
  [[ -n $state && $state != Z ]]
}

# wait_exit SECONDS: sets RC to the exit code; fails on timeout.
wait_exit() {
  local i
  for ((i = 0; i < $1 * 10; i++)); do
    if ! game_alive; then
      wait "$GAME_PID"
      RC=$?
      GAME_PID=""
      return 0
    fi
    sleep 0.1
  done
  fail "the game did not end within $1 s"
}

expect_exit() {  # expect_exit CODE SECONDS
  wait_exit "$2"
  [[ $RC == "$1" ]] || fail "exit code $RC, expected $1"
}

# find_window NAME SECONDS: id of the top-level window titled exactly NAME.
find_window() {
  local i id
  for ((i = 0; i < $2 * 10; i++)); do
    id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\":" | awk '{print $1}' | head -n1)
    if [[ -n $id ]] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo "$id"
      return 0
    fi
    game_alive || break
    sleep 0.1
  done
  return 1
}

window_gone() {  # window_gone NAME SECONDS
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    xwininfo -root -tree 2>/dev/null | grep -qF "\"$1\":" || return 0
    sleep 0.1
  done
  return 1
}

WIN=""
WIN_X=0
WIN_Y=0
WIN_W=0
WIN_H=0
# main_window: waits for the game's window and reads its client geometry.
main_window() {
  WIN=$(find_window "$TITLE" 20) || fail "no window titled \"$TITLE\""
  local info
  info=$(xwininfo -id "$WIN")
  WIN_X=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  WIN_Y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  WIN_W=$(awk '/Width:/ {print $NF}' <<<"$info")
  WIN_H=$(awk '/Height:/ {print $NF}' <<<"$info")
}

# The toggle keys (H, S, V, Q) act only once the clock's whole seconds have
# gone up by two since the context was made or the last toggle acted.
toggle_gap() { sleep 2.2; }

# hold KEY [SECONDS]: press, hold, release. The game reads held keys once
# per frame, so a press and release that arrive together would be missed.
hold() {
  xdotool keydown "$1"
  sleep "${2:-0.15}"
  xdotool keyup "$1"
}

# ---- Board geometry and pixels --------------------------------------------

# Cell (r, c) on the board plane: x = first x of row r + 0.26 c,
# z = -0.9 + 0.225 r.
readonly CELLS_AWK='
  function rowlen(r) { return r <= 4 ? 5 + r : 13 - r }
  function firstx(r) { return r <= 4 ? -0.52 - 0.13 * r : -0.52 - 0.13 * (8 - r) }
'

# click_cell R C: a left click where the fixed pointer scale puts the cell:
# px = x / 1.4 * 320 + 320, py = z / 1.1 * 300 + 300.
click_cell() {
  local xy
  xy=$(awk -v r="$1" -v c="$2" "$CELLS_AWK"'BEGIN {
      x = firstx(r) + 0.26 * c; z = -0.9 + 0.225 * r
      printf "%d %d", x / 1.4 * 320 + 320 + 0.5, z / 1.1 * 300 + 300 + 0.5 }')
  # shellcheck disable=SC2086
  xdotool mousemove --window "$WIN" $xy
  sleep 0.1
  xdotool click 1
  sleep 0.1
}

park_pointer() {  # off the board, so the 3D pointer covers no cell
  xdotool mousemove --window "$WIN" 4 4
  sleep 0.1
}

shoot() {  # shoot NAME: the root window as $WORK/NAME.png
  import -window root "$WORK/$1.png" || fail "screenshot failed"
}

# region_mean SHOT X Y W H (window coordinates): "R G B", 0..255.
region_mean() {
  convert "$WORK/$1.png" -crop "${4}x${5}+$((WIN_X + $2))+$((WIN_Y + $3))" +repage \
    -format '%[fx:int(255*mean.r+0.5)] %[fx:int(255*mean.g+0.5)] %[fx:int(255*mean.b+0.5)]' info:
}

# flat_cells SHOT: one line per cell, "r c R G B", sampled at the cell
# centre as the flat top-down view draws it (camera 3 above the board,
# 45 degree vertical field of view, aspect 640/600).
flat_cells() {
  local coords fmt
  coords=$(awk "$CELLS_AWK"'BEGIN {
      t = 3 * 0.41421356
      for (r = 0; r < 9; r++) for (c = 0; c < rowlen(r); c++) {
        x = firstx(r) + 0.26 * c; z = -0.9 + 0.225 * r
        printf "%d %d %d %d\n", r, c, 320 + x / (t * 640 / 600) * 320 + 0.5, 300 + z / t * 300 + 0.5
      } }')
  fmt=$(awk -v ox="$WIN_X" -v oy="$WIN_Y" '{
      px = $3 + ox; py = $4 + oy
      printf "%d %d %%[fx:int(255*p{%d,%d}.r+0.5)] %%[fx:int(255*p{%d,%d}.g+0.5)] %%[fx:int(255*p{%d,%d}.b+0.5)]\\n", $1, $2, px, py, px, py, px, py
    }' <<<"$coords")
  convert "$WORK/$1.png" -format "$fmt" info:
}

# classify: reads "r c R G B" lines, writes "r c KIND" where KIND is the
# palette index 0..7 of a piece, "tile" (an unlit tile: red = green, blue
# 0.1), "lit" (the highlight grey) or "other".
readonly PALETTE="0.99 0 0|0 0.8 0|0 0 0.9|0.4 0.9 0.9|0.7 0.6 0.25|0.3 0.3 0.3|0.95 0.6 0.7|0.9 0.9 0.9"
classify() {
  awk -v pal="$PALETTE" '
    function near(a, b) { return a - b <= 3 && b - a <= 3 }
    BEGIN { n = split(pal, rows, "|")
            for (i = 1; i <= n; i++) { split(rows[i], v, " ")
              pr[i-1] = v[1] * 255; pg[i-1] = v[2] * 255; pb[i-1] = v[3] * 255 } }
    { kind = "other"
      for (i = 0; i < 8; i++) if (near($3, pr[i]) && near($4, pg[i]) && near($5, pb[i])) kind = i
      if (kind == "other" && near($3, $4) && near($5, 25.5) && $3 >= 170) kind = "tile"
      if (kind == "other" && near($3, 204) && near($4, 204) && near($5, 204)) kind = "lit"
      print $1, $2, kind }'
}

# board SHOT: the classified cells of a flat-view screenshot.
board() { flat_cells "$1" | classify; }

count_kind() {  # count_kind BOARDFILE REGEX
  awk -v re="$2" '$3 ~ re' "$1" | wc -l
}

# The flat view shows every cell centre as a tile, a lit tile or a piece.
is_flat() {  # is_flat BOARDFILE
  [[ $(count_kind "$1" '^other$') -le 2 ]]
}
