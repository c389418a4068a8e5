#!/usr/bin/env bash
# Runs of the real binary on a Wayland desktop (weston):
# wayland.sh CASE GAME GAME_PROBE XTEST_KEYS WAYLAND_SESSION
# Each case starts a desktop of its own; DISPLAY names its Xvfb, which is
# where XWayland would be, so that a game that went to X11 would show there.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=harness.sh
source "$here/harness.sh" "$@"
# shellcheck source=wayland_harness.sh
source "$here/wayland_harness.sh"

XTEST_KEYS=$4
WAYLAND_SESSION=$5

# In a Wayland session the game is a Wayland client where its window gets a
# frame (here libdecor's), says nothing on standard error, and ends with
# Esc; a driver the player names wins, and where no frame can be had (no
# libdecor plugin, or SDL told to draw none) or no compositor answers it
# stays on X11.
case_driver() {
  start_wayland 1
  mkdir -p "$WORK/no-plugins"
  local envs want got
  while IFS='|' read -r envs want; do
    envs=$(xargs <<<"$envs")
    want=$(xargs <<<"$want")
    read -r -a GAME_ENV <<<"$envs"
    start_game
    game_lit
    got=$(driver)
    [[ $got == "$want" ]] || fail "${envs:-no setting}: the game runs on $got, not $want"
    [[ $want != wayland || ! -s $WORK/err ]] || fail "${envs:-no setting}: standard error at start: $(cat "$WORK/err")"
    keys $KEY_ESC
    expect_exit 0 10
    note "${envs:-no setting}: $got"
  done <<EOT
                                          | wayland
SDL_VIDEODRIVER=x11                       | x11
WAYLAND_DISPLAY=wl-nowhere                | x11
LIBDECOR_PLUGIN_DIR=$WORK/no-plugins      | x11
SDL_VIDEO_WAYLAND_ALLOW_LIBDECOR=0        | x11
EOT
}

# Keys go by the compositor's keymap and the group in use, and right Alt is
# AltGr where the layout makes it so: with US and French layouts as groups
# (Caps Lock switches), right Alt+Q is no command under US, and under French
# the key printing A is none, while AltGr with the key printing Q (the US
# A) toggles the shimmer off as Q alone would.
case_altgr() {
  WAYLAND_SESSION_LAYOUT="-layout us,fr -option grp:caps_toggle" start_wayland 1
  start_game
  game_lit
  drawing || fail "no shimmer at the start"
  toggle_gap
  keys +$KEY_RALT $KEY_Q -$KEY_RALT
  drawing || fail "under US right Alt+Q switched the shimmer off"
  keys $KEY_CAPS
  toggle_gap
  keys $KEY_Q
  drawing || fail "under French the key printing A switched the shimmer off"
  toggle_gap
  keys +$KEY_RALT $KEY_A -$KEY_RALT
  drawing && fail "under French AltGr with the key printing Q left the shimmer on"
  keys $KEY_ESC
  expect_exit 0 10
}

# cpu_ticks: the game's CPU time so far, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }

# While the output is blanked (weston after a second without input) the
# compositor answers no frame callbacks: the game draws nothing, as when it
# is minimised (before, SDL held each swap some 170 ms waiting for an
# answer, 6 frames a second); once the output is woken it draws at once and
# at the game's rate again.
case_unseen() {
  WAYLAND_SESSION_IDLE=1 start_wayland 1
  start_game
  xdotool mousemove 610 510
  game_lit
  local i f0 c0 t0
  for ((i = 0; i < 16; i++)); do
    drawing || break
  done
  ((i < 16)) || fail "the output was never blanked"
  probe_read
  f0=$FRAMES
  c0=$(cpu_ticks)
  tick 2
  probe_read
  ((FRAMES - f0 <= 1)) || fail "blanked, the game swapped $((FRAMES - f0)) frames in 2 s"
  note "blanked: $((FRAMES - f0)) frames and $(($(cpu_ticks) - c0)) ticks of CPU time in 2 s"
  now_us
  t0=$NOW_US
  f0=$FRAMES
  xdotool mousemove 600 500
  probe_wait "a frame once woken" "FRAMES > f0"
  now_us
  note "woken: the first frame after $(((NOW_US - t0) / 1000)) ms"
  ((NOW_US - t0 < 500000)) || fail "woken, the first frame came after $(((NOW_US - t0) / 1000)) ms"
  probe_read
  f0=$FRAMES
  tick 0.5
  probe_read
  ((FRAMES - f0 >= 24)) || fail "woken, the game drew $((FRAMES - f0)) frames in 0.5 s"
  keys $KEY_ESC
  expect_exit 0 10
}


# The same game on X11 with the desktop at S x 96 dpi, as a Wayland output
# at scale S asks for: its status line at the window's opening size, as
# $WORK/x11.ppm.
x11_reference() {
  xrdb -merge <<<"Xft.dpi: $((96 * $1))"
  GAME_ENV=(SDL_VIDEODRIVER=x11)
  start_game
  game_lit
  dump x11
  kill -TERM "$GAME_PID"
  expect_exit 0 5
  GAME_ENV=()
  focus_weston
}

# At scale S: the window opens at the output's own pixels (640S x 600S),
# and the screen shows its picture pixel for pixel; the status line is
# whole, the very text of X11 at S x 96 dpi; the mouse points where the
# picture puts the cell under it; F1 switches to fullscreen at the output's
# size and back four times, and Esc ends the game with 0.
scale_case() {
  local s=$1 ow=$((1280 * $1)) oh=$((1100 * $1))
  start_wayland "$s"
  x11_reference "$s"
  GAME_ENV=(WAYLAND_DEBUG=client)  # every request on standard error
  start_game
  game_lit
  expect_minimum "scale $s: at start"
  toggle_gap
  keys $KEY_Q
  xdotool mousemove 0 0
  still
  dump windowed $KEY_D
  [[ $(ppm_size "$WORK/windowed.ppm") == "$((640 * s)) $((600 * s))" ]] ||
    fail "scale $s: the window draws $(ppm_size "$WORK/windowed.ppm") pixels"
  on_screen windowed "$ow" "$oh" || fail "scale $s: the screen does not show the game's pixels as drawn"
  local ink
  ink=$(status_ink windowed)
  [[ $ink == "$(status_ink x11)" ]] || fail "scale $s: the status line's ink at $ink, on X11 at $(status_ink x11)"
  [[ $(pixels_apart windowed.ink.png x11.ink.png) == 0 ]] || fail "scale $s: the status line differs from X11's"
  note "scale $s: window $(ppm_size "$WORK/windowed.ppm") at +$WIN_X+$WIN_Y, status line ink $ink as on X11"

  # The pointer over an empty cell away from the middle lights that cell.
  toggle_gap_at_rest
  keys $KEY_V
  still
  dump flat $KEY_D
  local r c kind target=""
  while read -r r c kind; do
    [[ $kind == tile && $r -le 2 ]] && { target="$r $c"; break; }
  done < <(dump_cells flat "$s")
  [[ -n $target ]] || fail "scale $s: no empty cell in the top rows"
  read -r r c <<<"$target"
  local px py
  read -r px py < <(cell_point "$r" "$c")
  xdotool mousemove $((WIN_X + s * px)) $((WIN_Y + s * py))
  still
  dump pointed $KEY_D
  local lit
  lit=$(dump_cells pointed "$s" | awk '$3 == "lit" {print $1, $2}')
  [[ $lit == "$r $c" ]] || fail "scale $s: the pointer over cell ($r, $c) lights ${lit:-nothing}"
  note "scale $s: the pointer at point $px,$py lights cell ($r, $c)"

  local round want
  for round in 1 2 3 4; do
    keys $KEY_F1
    if ((round % 2)); then want="$ow $oh"; else want="$((640 * s)) $((600 * s))"; fi
    wait_frames_upto 10 1000
    dump "f1_$round" $KEY_D
    [[ $(ppm_size "$WORK/f1_$round.ppm") == "$want" ]] ||
      fail "scale $s: F1 number $round gives $(ppm_size "$WORK/f1_$round.ppm") pixels, not $want"
  done
  note "scale $s: F1 four times, the picture at the output's size and back"
  expect_minimum "scale $s: after F1"
  keys $KEY_ESC
  expect_exit 0 5
}

# expect_minimum WHEN: the last minimum size the game's window asked of the
# compositor is the game's, 320x300 points, with libdecor's title bar of
# 24 points (which libdecor counts in) on top.
expect_minimum() {
  local asked
  asked=$(grep -o 'xdg_toplevel@[0-9]*\.set_min_size([0-9]*, [0-9]*)' "$WORK/err" | tail -n 1)
  [[ $asked == *"set_min_size(320, 324)" ]] || fail "$1: the window's minimum asked for is ${asked:-none}"
}

# An output too small for the window in points (1280x600 at scale 2): the
# window opens as large as fits in the same shape, with room for libdecor's
# title bar, so that the whole picture, the status line too, lies on the
# output with the title bar above it.
case_fit() {
  start_wayland 2 1280x600
  start_game
  game_lit
  toggle_gap
  keys $KEY_Q
  xdotool mousemove 0 0
  still
  dump fitted $KEY_D
  local want="1228 1152"  # (600 - 24) x 2 high, 640:600 wide, rounded down
  [[ $(ppm_size "$WORK/fitted.ppm") == "$want" ]] ||
    fail "the window draws $(ppm_size "$WORK/fitted.ppm") pixels, not $want"
  on_screen fitted 2560 1200 || fail "the screen does not show the game's pixels as drawn"
  # weston places the frame a little above the output's top (2 points).
  ((WIN_Y + 1152 <= 1200)) || fail "the window at +$WIN_X+$WIN_Y ends below the output"
  ((WIN_Y >= 40)) || fail "the window at +$WIN_X+$WIN_Y leaves no room above it for its title bar"
  note "window 1228x1152 pixels at +$WIN_X+$WIN_Y, its title bar above it"
  keys $KEY_ESC
  expect_exit 0 10
}

# SIGTERM, SIGINT, SIGHUP and SIGQUIT end the game as its close box does,
# exit status 0, also in fullscreen after F1 (its window the one kept).
case_signals() {
  start_wayland 1
  local sig
  for sig in TERM INT HUP QUIT; do
    start_game
    game_lit
    keys $KEY_F1
    wait_frames_upto 10 1000
    kill -s "$sig" "$GAME_PID"
    expect_exit 0 5
    note "SIG$sig in fullscreen: exit 0"
  done
}

case_scale1() { scale_case 1; }
case_scale2() { scale_case 2; }

declare -F "case_$CASE" >/dev/null || fail "unknown case $CASE"
"case_$CASE"
echo "PASS: $CASE"
