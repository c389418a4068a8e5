#!/usr/bin/env bash
# The game on displays of other refresh rates and with a real mode switch:
# refresh.sh CASE GAME GAME_PROBE XORG_DUMMY
# Each case starts a real Xorg server on the dummy video driver (through
# XORG_DUMMY, which gives it the modes asked for), which SDL reads as it
# reads a monitor. Where that server cannot run here the case is skipped
# (exit 77).
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=harness.sh
source "$here/harness.sh" "$@"

XORG_DUMMY=$4
readonly SKIP=77

# Xorg ends on SIGTERM and takes its lock file and socket with it; the
# harness's SIGKILL would leave both, and the display number taken.
XORG_PID=""
stop_xorg() {
  [[ -n $XORG_PID ]] || return 0
  kill -TERM "$XORG_PID" 2>/dev/null
  local i
  for ((i = 0; i < 50; i++)); do
    kill -0 "$XORG_PID" 2>/dev/null || break
    tick 0.1
  done
  kill -KILL "$XORG_PID" 2>/dev/null
  XORG_PID=""
}
trap 'stop_xorg; cleanup' EXIT

# start_xorg MODE...: the server on the first free display of
# TESSAROK_XORG_DISPLAYS (a range FIRST-LAST), screen in the first mode.
start_xorg() {
  local driver
  command -v Xorg >/dev/null || { echo "SKIP: no Xorg server installed"; exit $SKIP; }
  driver=$(find /usr/lib/xorg/modules/drivers -name 'dummy_drv.so' 2>/dev/null | head -n1)
  [[ -n $driver ]] || { echo "SKIP: no dummy video driver for Xorg installed"; exit $SKIP; }
  command -v cvt >/dev/null || { echo "SKIP: no cvt to make the modes with"; exit $SKIP; }
  command -v xrandr >/dev/null || { echo "SKIP: no xrandr to read the modes with"; exit $SKIP; }
  local range=${TESSAROK_XORG_DISPLAYS:-300-319} n out
  for ((n = ${range%-*}; n <= ${range#*-}; n++)); do
    out=$("$XORG_DUMMY" ":$n" "$@" 2>"$WORK/xorg.err") && {
      XORG_PID=$out
      export DISPLAY=":$n"
      return 0
    }
    grep -q 'is taken' "$WORK/xorg.err" || break
  done
  cat "$WORK/xorg.err"
  echo "SKIP: no Xorg server on the dummy driver could start here"
  exit $SKIP
}

current_mode() { xrandr 2>/dev/null | awk '/\*/ {print $1; exit}'; }

# steps_per_second: RATE, the swaps a second over the next 90, timed by
# the swaps themselves.
steps_per_second() {
  local f0 t0
  probe_read
  f0=$FRAMES t0=$SWAP_US
  wait_frames 90
  probe_read
  RATE=$(awk -v f=$((FRAMES - f0)) -v us=$((SWAP_US - t0)) 'BEGIN { printf "%.2f", f * 1e6 / us }')
}

sixty_steps() {  # sixty_steps WHAT: RATE within 3 % of 60
  awk -v r="$RATE" 'BEGIN { exit !(r >= 58.2 && r <= 61.8) }' || fail "$1: $RATE steps a second, not 60"
}

# hz CASE: steps a second while the game shimmers, then the Esc fade-out,
# both timed by the swaps themselves. Every frame-counted animation must
# take the wall time it takes at 60 steps a second, within 3 %.
refresh_case() {
  local hz=$1 fa ta rate frames ms want
  start_xorg "1280x720@$hz"
  note "display $DISPLAY at $(current_mode)"
  start_game
  game_up
  steps_per_second
  rate=$RATE
  probe_read
  fa=$FRAMES ta=$SWAP_US
  xdotool keydown Escape
  wait_frames_upto 3 300
  xdotool keyup Escape
  expect_exit 0 10
  probe_read
  frames=$((FRAMES - fa))
  ms=$(((SWAP_US - ta) / 1000))
  want=$((frames * 1000 / 60))
  note "$hz Hz: $rate steps/s; Esc fade-out: $frames frames in $ms ms (at 60 steps/s $want ms)"
  awk -v r="$rate" 'BEGIN { exit !(r >= 58.2 && r <= 61.8) }' || fail "$hz Hz: $rate steps a second, not 60"
  ((frames >= 46 && frames <= 50)) || fail "$hz Hz: the fade-out took $frames frames"
  ((ms * 100 >= want * 97 && ms * 100 <= want * 103)) || fail "$hz Hz: the fade-out took $ms ms, not $want"
}

# Where the driver grants vsync (the probe stands in for one): the swap
# waits for the monitor's refresh, at 60 Hz, at 144 Hz, and after the
# monitor's rate has changed under the running game, which must pace by
# the rate of now; or the swap returns at once although vsync was granted.
# 60 steps a second each time.
case_vsync() {
  start_xorg 1280x720@60 1280x720@144
  local hz mode
  GAME_ENV=(TESSAROK_GAME_PROBE_VSYNC=wait)
  for hz in 60 144; do
    xrandr --output DUMMY0 --mode "1280x720_$hz" || fail "no 1280x720 mode at $hz Hz"
    start_game
    echo "$hz" >"$PROBE_DIR/refresh"
    game_up
    for mode in $hz $((hz == 60 ? 144 : 60)) $hz; do
      xrandr --output DUMMY0 --mode "1280x720_$mode" || fail "no 1280x720 mode at $mode Hz"
      echo "$mode" >"$PROBE_DIR/refresh"
      wait_frames 30
      steps_per_second
      note "started at $hz Hz, now at $mode Hz, the swap waiting for it: $RATE steps/s"
      sixty_steps "vsync at $mode Hz (started at $hz)"
    done
    kill -TERM "$GAME_PID"
    expect_exit 0 5
  done
  xrandr --output DUMMY0 --mode 1280x720_60
  GAME_ENV=(TESSAROK_GAME_PROBE_VSYNC=ignored)
  start_game
  echo 60 >"$PROBE_DIR/refresh"
  game_up
  steps_per_second
  note "vsync granted at 60 Hz, the swap not waiting: $RATE steps/s"
  sixty_steps "vsync granted but not waiting"
  kill -TERM "$GAME_PID"
  expect_exit 0 5
}

case_hz30() { refresh_case 30; }
case_hz60() { refresh_case 60; }
case_hz144() { refresh_case 144; }

# A signal in a fullscreen mode of its own: the game ends as the close box
# ends it (exit 0) and the desktop gets its own mode back. So do SIGHUP and
# SIGQUIT where the game was started with SIGTERM ignored, which it then
# keeps ignoring.
case_signal_mode() {
  start_xorg 1280x720@60 640x600@60
  local sig mode
  for sig in TERM INT HUP QUIT HUP:TERM QUIT:TERM; do
    GAME_IGNORE=()
    if [[ $sig == *:* ]]; then
      GAME_IGNORE=("${sig#*:}")
      sig=${sig%%:*}
    fi
    start_game
    game_up
    hold F1
    for ((i = 0; i < 50; i++)); do
      [[ $(current_mode) == 640x600* ]] && break
      tick 0.1
    done
    mode=$(current_mode)
    [[ $mode == 640x600* ]] || fail "F1 left the screen at $mode"
    wait_frames 5
    if ((${#GAME_IGNORE[@]})); then
      kill -s "${GAME_IGNORE[0]}" "$GAME_PID"
      wait_frames 10
      game_alive || fail "SIG${GAME_IGNORE[0]}, ignored when the game started, ended it"
    fi
    kill -s "$sig" "$GAME_PID"
    expect_exit 0 5
    mode=$(current_mode)
    [[ $mode == 1280x720* ]] || fail "SIG$sig left the screen at $mode"
    note "SIG$sig in the 640x600 mode${GAME_IGNORE[0]:+ (SIG${GAME_IGNORE[0]} ignored)}: exit 0, the desktop back at $mode"
  done
}

# ---- Mode changes under the game ---------------------------------------------

# screen_size: SW, SH := the screen's size in its mode of now.
screen_size() {
  local mode
  mode=$(current_mode)
  mode=${mode%%_*}
  SW=${mode%x*} SH=${mode#*x}
}

# wait_window W H WHAT: the game's window becomes W x H within 10 s (after
# a mode change it follows the server's notice of it).
wait_window() {
  local i
  for ((i = 0; i < 100; i++)); do
    main_window
    [[ $WIN_W == "$1" && $WIN_H == "$2" ]] && return 0
    tick 0.1
  done
  fail "$3: the window is ${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}, not $1x$2"
}

# picture NAME X Y W H: a screenshot, and of the area X Y W H (screen
# pixels) TEXT := the height of the status line's ink (light grey, in the
# bottom 8 % of the area, below the board) and BOARD := the left, right,
# top and bottom of the board's coloured pixels (tiles and pieces; the
# white pointer and grey text are not coloured).
picture() {
  shoot "$1"
  local strip=$(($5 * 8 / 100))
  TEXT=$(convert "$WORK/$1.png" -crop "${4}x${strip}+$2+$(($3 + $5 - strip))" +repage "${STATUS_INK[@]}" \
    -trim -format '%h' info:)
  BOARD=$(convert "$WORK/$1.png" -crop "${4}x$(($5 - strip))+$2+$3" +repage -colorspace HSL -separate -delete 0 -delete 1 \
    -threshold 50% -trim -format '%X %[fx:page.x+w-1] %Y %[fx:page.y+h-1]' info: | tr -d '+')
}

# game_at SIZE: the screen in mode SIZE, and a game started on it.
game_at() {
  xrandr -s "$1"
  start_game
  game_up
}

# quit: Esc, and the game's end with 0.
quit() {
  hold Escape
  expect_exit 0 10
}

# fullscreen_as SIZE WHAT: the game covers the whole screen, now in mode
# SIZE, with the picture a game started in that mode shows after F1: the
# same board at the same place, text of the same height.
fullscreen_as() {
  screen_size
  wait_window "$SW" "$SH" "$2"
  [[ $WIN_X == 0 && $WIN_Y == 0 ]] || fail "$2: the window is at +$WIN_X+$WIN_Y"
  picture "$2" 0 0 "$SW" "$SH"
  note "$2: window ${WIN_W}x${WIN_H}, text $TEXT px high, board $BOARD"
  [[ $TEXT == "${REF_TEXT[$1]}" ]] || fail "$2: text $TEXT px high, ${REF_TEXT[$1]} after F1 in a game started at $1"
  [[ $BOARD == "${REF_BOARD[$1]}" ]] || fail "$2: the board at $BOARD, at ${REF_BOARD[$1]} in a game started at $1"
}

# F1 reads the monitor's mode of now, and a mode change while fullscreen
# lays the board and the text out again: the picture is the one a game
# started in that mode shows, with and without a window manager.
case_mode_fullscreen() {
  start_xorg 1920x1080@60 1280x720@60
  xdotool mousemove 0 0  # the pointer off the board
  declare -gA REF_TEXT REF_BOARD
  local size round
  for size in 1280x720 1920x1080; do
    game_at "$size"
    f1_switch
    screen_size
    wait_window "$SW" "$SH" "F1 in a game started at $size"
    picture "started_$size" 0 0 "$SW" "$SH"
    REF_TEXT[$size]=$TEXT REF_BOARD[$size]=$BOARD
    note "F1 in a game started at $size: text $TEXT px high, board $BOARD"
    quit
  done
  WM=
  for round in bare openbox; do
    [[ $round == openbox ]] && start_openbox
    game_at 1920x1080
    xrandr -s 1280x720
    f1_switch
    fullscreen_as 1280x720 "$round: F1 after a change to 1280x720"
    xrandr -s 1920x1080
    fullscreen_as 1920x1080 "$round: fullscreen through a change to 1920x1080"
    xrandr -s 1280x720
    fullscreen_as 1280x720 "$round: fullscreen through a change to 1280x720"
    f1_switch
    wait_window 640 600 "$round: F1 back"
    quit
  done
  kill "$WM" 2>/dev/null
}

# A window that a smaller mode leaves too large shrinks into the screen,
# as a game started there opens: the same size, text of the same height.
case_mode_windowed() {
  start_xorg 1920x1080@60 1280x720@60
  xrdb -merge <<<"Xft.dpi: 144"  # a window of 960x900
  local round want_w want_h want_text
  WM=
  for round in bare openbox; do
    [[ $round == openbox ]] && start_openbox
    game_at 1280x720
    want_w=$WIN_W want_h=$WIN_H
    picture "$round.started" "$WIN_X" "$WIN_Y" "$WIN_W" "$WIN_H"
    want_text=$TEXT
    note "$round: a game started at 1280x720: window ${WIN_W}x${WIN_H}, text $TEXT px high"
    quit
    game_at 1920x1080
    [[ $WIN_W == 960 && $WIN_H == 900 ]] || fail "$round: the window opened at ${WIN_W}x${WIN_H} on 1920x1080"
    xrandr -s 1280x720
    wait_window "$want_w" "$want_h" "$round: the window after a change to 1280x720"
    picture "$round.changed" "$WIN_X" "$WIN_Y" "$WIN_W" "$WIN_H"
    note "$round: after a change from 1920x1080 to 1280x720: window ${WIN_W}x${WIN_H}, text $TEXT px high"
    [[ $TEXT == "$want_text" ]] || fail "$round: text $TEXT px high, $want_text in a game started at 1280x720"
    quit
  done
  kill "$WM" 2>/dev/null
}

# The game's own mode gives back the mode the monitor had when F1 came,
# not the one it had when the game started.
case_mode_exact() {
  start_xorg 1920x1080@60 1280x720@60 640x600@60
  start_game
  game_up
  xrandr -s 1280x720
  f1_switch
  [[ $(current_mode) == 640x600* ]] || fail "F1 left the screen at $(current_mode)"
  f1_switch
  wait_window 640 600 "F1 back"
  local i
  for ((i = 0; i < 50; i++)); do
    [[ $(current_mode) == 1280x720* ]] && break
    tick 0.1
  done
  [[ $(current_mode) == 1280x720* ]] || fail "F1 back left the screen at $(current_mode), not 1280x720"
  note "F1 at 1280x720 (started at 1920x1080): 640x600, and back at $(current_mode)"
  quit
}

# ---- Two monitors ---------------------------------------------------------------

# output_at OUTPUT: where the output shows its picture and at what size now
# ("1280x720+1920+0").
output_at() { xrandr | awk -v o="$1" '$1 == o { for (i = 3; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) print $i }'; }

# wait_outputs LEFT RIGHT WHAT: the two monitors show LEFT and RIGHT within
# 5 s (a mode set or given back).
wait_outputs() {
  local i
  for ((i = 0; i < 50; i++)); do
    [[ $(output_at DUMMY0) == "$1" && $(output_at DUMMY1) == "$2" ]] && return 0
    tick 0.1
  done
  fail "$3: the monitors show $(output_at DUMMY0) and $(output_at DUMMY1), not $1 and $2"
}

# within X Y W H WHAT: the game's window lies inside that rectangle.
within() {
  ((WIN_X >= $1 && WIN_Y >= $2 && WIN_X + WIN_W <= $1 + $3 && WIN_Y + WIN_H <= $2 + $4)) ||
    fail "$5: the window is ${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}, not inside ${3}x${4}+${1}+${2}"
}

# fills X Y W H WHAT: the game's window covers exactly that rectangle.
fills() {
  wait_window "$3" "$4" "$5"
  [[ $WIN_X == "$1" && $WIN_Y == "$2" ]] || fail "$5: the window is at +$WIN_X+$WIN_Y, not at +$1+$2"
}

# f1_back W H X Y MW MH WHAT: F1 from fullscreen gives the window back, W x H
# (any size for -), inside the monitor of MW x MH at X, Y.
f1_back() {
  f1_switch
  main_window
  [[ $1 == - || ($WIN_W == "$1" && $WIN_H == "$2") ]] || fail "$7: windowed again at ${WIN_W}x${WIN_H}, not $1x$2"
  within "$3" "$4" "$5" "$6" "$7"
}

# Two monitors side by side, the left one (where windows open) 1920x1080,
# the right one 1280x720, both with the game's own 640x600 mode. F1 fills
# the monitor the game's window is on and leaves the other as it is: in the
# exact mode where that monitor has it (96 dpi), else in the monitor's own
# mode (144 dpi asks for 960x900, which neither has); F1 back brings the
# window to the monitor it was on, fitted to it.
case_two_monitors() {
  start_xorg 1920x1080@60 1280x720@60 640x600@60
  xrandr --addmode DUMMY1 1280x720_60
  xrandr --output DUMMY1 --mode 1280x720_60 --right-of DUMMY0
  local left=1920x1080+0+0 right=1280x720+1920+0 round wm dpi open_w open_h i
  [[ $(output_at DUMMY0) == "$left" && $(output_at DUMMY1) == "$right" ]] ||
    fail "no two monitors side by side: $(output_at DUMMY0) and $(output_at DUMMY1)"
  WM=
  for round in bare:96 bare:144 openbox:144; do
    wm=${round%:*} dpi=${round#*:}
    [[ $wm == openbox && -z $WM ]] && start_openbox
    xrdb -merge <<<"Xft.dpi: $dpi"
    start_game
    game_up
    within 0 0 1920 1080 "$round: the window opened"
    open_w=$WIN_W open_h=$WIN_H
    f1_switch
    if ((dpi == 96)); then
      fills 0 0 640 600 "$round: F1 on the left monitor"
      wait_outputs 640x600+0+0 "$right" "$round: F1 on the left monitor"
    else
      fills 0 0 1920 1080 "$round: F1 on the left monitor"
    fi
    f1_back "$open_w" "$open_h" 0 0 1920 1080 "$round: F1 back on the left monitor"
    wait_outputs "$left" "$right" "$round: F1 back on the left monitor"
    xdotool windowmove "$WIN" 2000 0
    for ((i = 0; i < 50; i++)); do
      main_window
      ((WIN_X >= 1920)) && break
      tick 0.1
    done
    f1_switch
    if ((dpi == 96)); then
      fills 1920 0 640 600 "$round: F1 on the right monitor"
      wait_outputs "$left" 640x600+1920+0 "$round: F1 on the right monitor"
      f1_back 640 600 1920 0 1280 720 "$round: F1 back on the right monitor"
    else
      fills 1920 0 1280 720 "$round: F1 on the right monitor"
      f1_back - - 1920 0 1280 720 "$round: F1 back on the right monitor"
    fi
    wait_outputs "$left" "$right" "$round: F1 back on the right monitor"
    note "$round: F1 on the left monitor and on the right each filled that one; back on the right at ${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}"
    quit
  done
  kill "$WM" 2>/dev/null
}

declare -F "case_$CASE" >/dev/null || fail "unknown case $CASE"
"case_$CASE"
echo "PASS: $CASE"
