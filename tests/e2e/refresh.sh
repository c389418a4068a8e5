#!/usr/bin/env bash
# The game on displays of other refresh rates and with a real mode switch:
# refresh.sh CASE GAME GAME_PROBE XORG_DUMMY
# Each case starts a real Xorg server on the dummy video driver (through
# XORG_DUMMY, which gives it the modes asked for), which SDL reads as it
# reads a monitor. Where that server cannot run here the case is skipped
# (exit 77).
here=$(cd "$(dirname "$0")" && pwd)
GAME_PROBE=$(realpath "$3")
# shellcheck source=harness.sh
source "$here/harness.sh"

CASE=$1
GAME=$(realpath "$2")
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

# hz CASE: steps a second while the game shimmers, then the Esc fade-out,
# both timed by the swaps themselves. Every frame-counted animation must
# take the wall time it takes at 60 steps a second, within 3 %.
refresh_case() {
  local hz=$1 f0 t0 fa ta rate frames ms want
  start_xorg "1280x720@$hz"
  note "display $DISPLAY at $(current_mode)"
  start_game
  game_up
  probe_read
  f0=$FRAMES t0=$SWAP_US
  wait_frames 90
  probe_read
  rate=$(awk -v f=$((FRAMES - f0)) -v us=$((SWAP_US - t0)) 'BEGIN { printf "%.2f", f * 1e6 / us }')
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

declare -F "case_$CASE" >/dev/null || fail "unknown case $CASE"
"case_$CASE"
echo "PASS: $CASE"
