#!/usr/bin/env bash
# Runs of the real binary on a Wayland desktop (weston):
# wayland.sh CASE GAME GAME_PROBE XTEST_KEYS WAYLAND_SESSION
# Each case starts a desktop of its own; DISPLAY names its Xvfb, which is
# where XWayland would be, so that a game that went to X11 would show there.
here=$(cd "$(dirname "$0")" && pwd)
GAME_PROBE=$(realpath "$3")
# shellcheck source=harness.sh
source "$here/harness.sh"
# shellcheck source=wayland_harness.sh
source "$here/wayland_harness.sh"

CASE=$1
GAME=$(realpath "$2")
XTEST_KEYS=$4
WAYLAND_SESSION=$5

readonly KEY_ESC=9

# In a Wayland session the game is a Wayland client where its window gets a
# frame (here libdecor's), says nothing on standard error, and ends with
# Esc; a driver the player names wins, and where no frame can be had (no
# libdecor plugin) or no compositor answers it stays on X11.
case_driver() {
  start_wayland 1
  mkdir -p "$WORK/no-plugins"
  local row envs want got
  while IFS='|' read -r envs want; do
    envs=$(xargs <<<"$envs")
    want=$(xargs <<<"$want")
    read -r -a GAME_ENV <<<"$envs"
    start_game
    game_up_wl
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
EOT
}

# Keys go by the compositor's keymap and the group in use, and right Alt is
# AltGr where the layout makes it so: with US and French layouts as groups
# (Caps Lock switches), right Alt+Q is no command under US, and under French
# the key printing A is none, while AltGr with the key printing Q (the US
# A) toggles the shimmer off as Q alone would.
readonly KEY_CAPS=66 KEY_RALT=108 KEY_US_Q=24 KEY_US_A=38
case_altgr() {
  WAYLAND_SESSION_LAYOUT="-layout us,fr -option grp:caps_toggle" start_wayland 1
  start_game
  game_up_wl
  drawing || fail "no shimmer at the start"
  toggle_gap
  keys +$KEY_RALT $KEY_US_Q -$KEY_RALT
  drawing || fail "under US right Alt+Q switched the shimmer off"
  keys $KEY_CAPS
  toggle_gap
  keys $KEY_US_Q
  drawing || fail "under French the key printing A switched the shimmer off"
  toggle_gap
  keys +$KEY_RALT $KEY_US_A -$KEY_RALT
  drawing && fail "under French AltGr with the key printing Q left the shimmer on"
  keys $KEY_ESC
  expect_exit 0 10
}

# cpu_ticks: the game's CPU time so far, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }

# While the output is blanked (weston after a second without input) the
# compositor answers no frame callbacks: the game draws nothing, as when it
# is minimised, and costs next to nothing; once the output is woken it
# draws at once and at the game's rate again.
case_unseen() {
  WAYLAND_SESSION_IDLE=1 start_wayland 1
  start_game
  xdotool mousemove 610 510
  game_up_wl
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
  (($(cpu_ticks) - c0 <= 20)) || fail "blanked, the game took $(($(cpu_ticks) - c0)) ticks of CPU time in 2 s"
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

declare -F "case_$CASE" >/dev/null || fail "unknown case $CASE"
"case_$CASE"
echo "PASS: $CASE"
