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

declare -F "case_$CASE" >/dev/null || fail "unknown case $CASE"
"case_$CASE"
echo "PASS: $CASE"
