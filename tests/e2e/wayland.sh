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

declare -F "case_$CASE" >/dev/null || fail "unknown case $CASE"
"case_$CASE"
echo "PASS: $CASE"
