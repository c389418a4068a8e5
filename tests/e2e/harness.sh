# The end-to-end harness for runs of the real binary, sourced by every such
# run: a private X server, the game as a child in its own process group,
# window lookup by title, keys and clicks as a player sends them,
# screenshots and what they show of the board.
#
# Runs wait for what they need (frames the game has drawn, a window, the
# game's end), never for a fixed time: the game runs with game_probe.so
# preloaded (GAME_PROBE), which
# counts its buffer swaps and, on request, moves the clock its toggle keys
# go by or pins the calendar clock its random seed comes from
# (TESSAROK_GAME_PROBE_TIME in GAME_ENV). Every wait has a wall-clock
# deadline as well, so a game that hangs fails the run instead of stalling
# it. A game whose picture cannot change (the shimmer off, nothing moving,
# no key held) draws nothing until an event comes: a run that turns the
# shimmer off moves the pointer or sends a key before it waits for frames
# (see the idle case of e2e.sh).
#
# Every way out of a run SIGKILLs the game's process group and the X
# server: SDL's X11 message boxes run in a forked child that outlives both
# SIGTERM and the game itself.

set -uo pipefail
# Every run script takes CASE GAME GAME_PROBE first and passes them on
# (`source harness.sh "$@"`).
CASE=$1
GAME=$(realpath "$2")
GAME_PROBE=$(realpath "$3")
# Each run has a display of its own; a Wayland session around the tests (a
# developer's desktop) would take the game's window from it.
unset WAYLAND_DISPLAY

# What the runs know of the game, written at build time from its own
# headers and board (TESSAROK_GAME_FACTS, by default beside the probe):
# the texts of its window and boxes (TITLE, ERROR_CAPTION,
# QUESTION_CAPTION, QUESTION_TEXT, CLOSING_TEXT, REGISTER_CLASS_FAILED),
# and GAME_AWK, awk that gives the harness's own awk programs the board,
# the view and the colours (see "Board geometry and pixels" below).
GAME_FACTS=${TESSAROK_GAME_FACTS:-$(dirname "$GAME_PROBE")/game_facts.sh}
[[ -f $GAME_FACTS ]] || { echo "FAIL: no game facts at \"$GAME_FACTS\" (build the tests)" >&2; exit 1; }
# shellcheck source=/dev/null
source "$GAME_FACTS"
[[ -n ${TITLE:-} && -n ${GAME_AWK:-} ]] || { echo "FAIL: $GAME_FACTS says nothing of the game" >&2; exit 1; }
readonly TITLE ERROR_CAPTION QUESTION_CAPTION QUESTION_TEXT CLOSING_TEXT REGISTER_CLASS_FAILED GAME_AWK
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tessarok-e2e.XXXXXX")
XVFB_PID=""
GAME_PID=""
GAME_PGID=""
RC=""
PROBE_DIR=$WORK/probe

# AT_EXIT: commands for what a run script started itself, run in their
# order at every way out, before the game and the X server are killed.
AT_EXIT=()
cleanup() {
  local step
  for step in "${AT_EXIT[@]}"; do "$step"; done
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
# How long any one wait for the game's frames may take.
readonly FRAME_DEADLINE=$((${E2E_DEADLINE:-50} / 3))

fail() {
  echo "FAIL: $*" >&2
  if [[ -s $WORK/err ]]; then
    echo "--- game stderr:" >&2
    cat "$WORK/err" >&2
  fi
  exit 1
}

note() { echo "$*"; }

# tick [SECONDS]: a pause between two looks at something, without a
# process of its own (a read from a pipe nobody writes to).
mkfifo "$WORK/tick"
exec {TICK_FD}<>"$WORK/tick"
tick() { read -r -t "${1:-0.02}" -u "$TICK_FD" _; }

# now_us: NOW_US := the wall clock in microseconds.
now_us() { NOW_US=${EPOCHREALTIME//[!0-9]/}; }

# ---- X server --------------------------------------------------------------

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
# Display numbers are shared with every other server on the machine; a
# start that loses a race for one is tried again, a little later.
start_xvfb() {
  local fonts=${2:-$(core_fonts)} attempt i
  for ((attempt = 0; attempt < 3; attempt++)); do
    : >"$WORK/displayfd"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset -fp "$fonts" 3>"$WORK/displayfd" \
      >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for ((i = 0; i < 100; i++)); do
      if [[ -s $WORK/displayfd ]]; then
        export DISPLAY=":$(tr -dc '0-9' <"$WORK/displayfd")"
        xdpyinfo >/dev/null 2>&1 && return 0
      fi
      kill -0 "$XVFB_PID" 2>/dev/null || break
      tick 0.1
    done
    kill -KILL "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    tick "0.$((RANDOM % 5 + 1))"
  done
  cat "$WORK/xvfb.log" >&2
  XVFB_PID=""
  fail "Xvfb $1 did not start"
}

# ---- The game --------------------------------------------------------------

# start_game [dir]: the binary in the background, in dir (default: the
# build folder, where the cue files lie), with the probe preloaded and a
# frame count of its own. Output goes to $WORK/out, err.
# GAME_ENV: NAME=VALUE settings for the game alone; GAME_IGNORE: signals
# the game inherits as ignored, as from `trap '' SIG` in its parent.
GAME_ENV=()
GAME_IGNORE=()
start_game() {
  local dir=${1:-$(dirname "$GAME")}
  [[ -f $GAME_PROBE ]] || fail "no game probe at \"$GAME_PROBE\""
  rm -rf "$PROBE_DIR"
  mkdir -p "$PROBE_DIR"
  CLOCK_AHEAD=0
  # Sanitizer builds want their runtime first among the libraries; the
  # probe comes before it and only wraps two calls.
  (cd "$dir" && { ((${#GAME_IGNORE[@]} == 0)) || trap '' "${GAME_IGNORE[@]}"; } && exec setsid env "${GAME_ENV[@]}" LD_PRELOAD="$GAME_PROBE" TESSAROK_GAME_PROBE_DIR="$PROBE_DIR" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "$GAME" >"$WORK/out" 2>"$WORK/err") &
  GAME_PID=$!
  GAME_PGID=$GAME_PID
}

game_alive() {
  [[ -n $GAME_PID ]] || return 1
  local stat state
  read -r stat 2>/dev/null <"/proc/$GAME_PID/stat" || return 1
  state=${stat##*) }
  state=${state%% *}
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
    tick 0.1
  done
  fail "the game did not end within $1 s"
}

expect_exit() {  # expect_exit CODE SECONDS
  wait_exit "$2"
  [[ $RC == "$1" ]] || fail "exit code $RC, expected $1"
}

# ---- Frames and the toggle clock -------------------------------------------

# probe_read: FRAMES := the swaps the game has made, AHEAD := the seconds
# its clock is ahead of the real one, SWAP_US := when its last swap
# returned, in microseconds of the monotonic clock (all 0 before its first
# swap).
probe_read() {
  FRAMES=0 AHEAD=0 SWAP_US=0
  [[ -f $PROBE_DIR/frames ]] && read -r FRAMES AHEAD SWAP_US <"$PROBE_DIR/frames"
  FRAMES=${FRAMES:-0} AHEAD=${AHEAD:-0} SWAP_US=${SWAP_US:-0}
}

# probe_wait WHAT CONDITION: waits until the arithmetic CONDITION on FRAMES
# and AHEAD holds; fails when the game ends first or the deadline passes.
probe_wait() {
  local deadline
  now_us
  deadline=$((NOW_US + FRAME_DEADLINE * 1000000))
  while probe_read; ! (($2)); do
    game_alive || fail "the game ended after $FRAMES frames, waiting for $1"
    now_us
    ((NOW_US < deadline)) || fail "the game drew $FRAMES frames in $FRAME_DEADLINE s, waiting for $1"
    tick
  done
}

# wait_frames N: until the game has drawn N more frames.
wait_frames() {
  probe_read
  local until=$((FRAMES + $1))
  probe_wait "frame $until" "FRAMES >= $until"
}

# wait_frames_upto N MS: the same, but gives up quietly after MS
# milliseconds (for waits across which the game may stop drawing: a
# message box).
wait_frames_upto() {
  probe_read
  local until=$((FRAMES + $1)) deadline
  now_us
  deadline=$((NOW_US + $2 * 1000))
  while probe_read; ((FRAMES < until)) && game_alive; do
    now_us
    ((NOW_US < deadline)) || return 0
    tick
  done
}

# The toggle keys (H, S, V, Q) act only once the whole seconds of the
# game's monotonic clock have gone up by two since the window was made or
# a toggle last acted. toggle_gap moves that clock two seconds ahead
# (move_clock) and waits for a frame drawn with it, instead of waiting the
# seconds out.
CLOCK_AHEAD=0
move_clock() {
  CLOCK_AHEAD=$((CLOCK_AHEAD + 2))
  echo "$CLOCK_AHEAD" >"$PROBE_DIR/clock.new" || fail "could not move the game's clock"
  mv -f "$PROBE_DIR/clock.new" "$PROBE_DIR/clock" || fail "could not move the game's clock"
}
toggle_gap() {
  move_clock
  probe_wait "its clock $CLOCK_AHEAD s ahead" "AHEAD >= $CLOCK_AHEAD"
}

# ---- Windows ---------------------------------------------------------------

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
    tick 0.1
  done
  return 1
}

window_gone() {  # window_gone NAME SECONDS
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    xwininfo -root -tree 2>/dev/null | grep -qF "\"$1\":" || return 0
    tick 0.1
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

# game_lit: once the light has faded in (46 frames) and the first pieces
# have landed (25): from then on the picture changes only by what the run
# does.
game_lit() { probe_wait "the light to fade in" "FRAMES >= 50"; }

# game_up: the game's window, once the game is lit.
game_up() {
  main_window
  game_lit
}

# start_openbox: a window manager on the display, its pid in WM, once it
# has said it manages the screen.
start_openbox() {
  openbox >/dev/null 2>&1 &
  WM=$!
  local i
  for ((i = 0; i < 50; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    tick 0.1
  done
}

# ---- Input -----------------------------------------------------------------

# hold KEY: press, hold, release, as a person presses a key: down for three
# frames, but no longer than 0.3 s, which stays below the server's key
# repeat also while the game draws nothing (behind a message box).
hold() {
  xdotool keydown "$1"
  wait_frames_upto 3 300
  xdotool keyup "$1"
}

# f1_switch: F1, then a wait until the window it makes in place of the one
# shown has drawn its first frames, or until a question about the mode has
# come instead.
f1_switch() {
  local old=$WIN tree id i
  hold F1
  for ((i = 0; i < 200; i++)); do
    tree=$(xwininfo -root -tree 2>/dev/null)
    grep -qF "\"$QUESTION_CAPTION\":" <<<"$tree" && return 0
    id=$(grep -F "\"$TITLE\":" <<<"$tree" | awk '{print $1}' | head -n1)
    [[ -n $id && $id != "$old" ]] && { wait_frames 10; return 0; }
    game_alive || return 0
    tick 0.1
  done
}

# ---- Board geometry and pixels --------------------------------------------

# GAME_AWK, put before an awk program, gives it the game's own board, view
# and colours (tests/e2e/game_facts.cpp says what each name holds): cell
# (r, c) on the board plane at x = CELLX[r, c], z = CELLZ[r], its
# neighbours NEIGHBOUR[r, c, d], ROWS, ROWLEN[r] (rowlen(r)) and MIDDLE (the
# longest row); the window the picture is made for, DESIGN_W x DESIGN_H,
# whose edges the mouse maps to the pointer's reach REACH_X, REACH_Z; the
# flat view's CAMERA_HEIGHT and TAN_HALF_FOV; and the colours PALETTE_R/G/B,
# TILE_SHADE_LOW, TILE_BLUE and HIGHLIGHT.

# cell_point R C: "X Y", where the fixed pointer scale puts cell (r, c) in
# the window's points (the picture's own positions at 640x600):
# px = x / REACH_X * DESIGN_W / 2 + DESIGN_W / 2, and so py from z.
cell_point() {
  awk -v r="$1" -v c="$2" "$GAME_AWK"'BEGIN {
      x = CELLX[r, c]; z = CELLZ[r]; hw = DESIGN_W / 2; hh = DESIGN_H / 2
      printf "%d %d", x / REACH_X * hw + hw + 0.5, z / REACH_Z * hh + hh + 0.5 }'
}

# click_cell R C: a left click where the mouse puts the pointer over the
# cell. A frame passes after the move and after the click, as between a
# hand's movements.
click_cell() {
  local xy
  xy=$(cell_point "$1" "$2")
  # shellcheck disable=SC2086
  xdotool mousemove --window "$WIN" $xy
  wait_frames 1
  xdotool click 1
  wait_frames 1
}

park_pointer() {  # off the board, so the 3D pointer covers no cell
  xdotool mousemove --window "$WIN" 4 4
  wait_frames 2
}

# shoot NAME: the root window as $WORK/NAME.png, once the game has drawn
# what the input so far asked for: a key or click is taken in by the next
# pass of the loop, acted on after the following swap, and drawn in the
# frame after that; one frame more for its way through the X server.
shoot() {
  wait_frames 4
  import -window root "$WORK/$1.png" || fail "screenshot failed"
}

pixels_apart() {  # pixels_apart A B: how many pixels of two pictures in $WORK differ
  local d
  d=$(compare -metric AE "$WORK/$1" "$WORK/$2" null: 2>&1)
  echo "${d%% *}"
}

# STATUS_INK: convert's steps from a picture of the status line to its ink
# (light grey: saturation at most 8 %, lightness above 55 %), white on black.
# shellcheck disable=SC2034,SC2054  # for the run scripts; "0,1" is one argument
readonly STATUS_INK=(-colorspace HSL -separate -delete 0
  \( -clone 0 -threshold 8% -negate \) \( -clone 1 -threshold 55% \) -delete 0,1
  -compose multiply -composite)

# region_mean SHOT X Y W H (window coordinates): "R G B", 0..255.
region_mean() {
  convert "$WORK/$1.png" -crop "${4}x${5}+$((WIN_X + $2))+$((WIN_Y + $3))" +repage \
    -format '%[fx:int(255*mean.r+0.5)] %[fx:int(255*mean.g+0.5)] %[fx:int(255*mean.b+0.5)]' info:
}

# cell_pixels FILE OX OY S: one line per cell, "r c R G B", sampled at the
# cell centre as the flat top-down view draws it (the camera CAMERA_HEIGHT
# above the board, the vertical view TAN_HALF_FOV, the window DESIGN_W x
# DESIGN_H) in a picture at S pixels a point whose top left lies at OX, OY
# of FILE.
cell_pixels() {
  local coords fmt
  coords=$(awk -v s="$4" "$GAME_AWK"'BEGIN {
      t = CAMERA_HEIGHT * TAN_HALF_FOV; hw = DESIGN_W / 2; hh = DESIGN_H / 2
      for (r = 0; r < ROWS; r++) for (c = 0; c < rowlen(r); c++) {
        x = CELLX[r, c]; z = CELLZ[r]
        printf "%d %d %d %d\n", r, c, s * (hw + x / (t * DESIGN_W / DESIGN_H) * hw) + 0.5, s * (hh + z / t * hh) + 0.5
      } }')
  fmt=$(awk -v ox="$2" -v oy="$3" '{
      px = $3 + ox; py = $4 + oy
      printf "%d %d %%[fx:int(255*p{%d,%d}.r+0.5)] %%[fx:int(255*p{%d,%d}.g+0.5)] %%[fx:int(255*p{%d,%d}.b+0.5)]\\n", $1, $2, px, py, px, py, px, py
    }' <<<"$coords")
  convert "$1" -format "$fmt" info:
}

# classify: reads "r c R G B" lines, writes "r c KIND" where KIND is the
# palette index of a piece, "tile" (an unlit tile: red = green, no darker
# than the tiles' lowest shade but for a little slack, their blue), "lit"
# (the highlight grey) or "other".
classify() {
  awk "$GAME_AWK"'
    function near(a, b) { return a - b <= 3 && b - a <= 3 }
    { kind = "other"
      for (i = 0; i < PALETTE_SIZE; i++)
        if (near($3, PALETTE_R[i] * 255) && near($4, PALETTE_G[i] * 255) && near($5, PALETTE_B[i] * 255)) kind = i
      if (kind == "other" && near($3, $4) && near($5, TILE_BLUE * 255) && $3 >= TILE_SHADE_LOW * 255 - 9) kind = "tile"
      grey = HIGHLIGHT * 255
      if (kind == "other" && near($3, grey) && near($4, grey) && near($5, grey)) kind = "lit"
      print $1, $2, kind }'
}

# board SHOT: the classified cells of the game's window in a flat-view
# screenshot.
board() { cell_pixels "$WORK/$1.png" "$WIN_X" "$WIN_Y" 1 | classify; }

count_kind() {  # count_kind BOARDFILE REGEX
  awk -v re="$2" '$3 ~ re' "$1" | wc -l
}

# The flat view shows every cell centre as a tile, a lit tile or a piece.
is_flat() {  # is_flat BOARDFILE
  [[ $(count_kind "$1" '^other$') -le 2 ]]
}
