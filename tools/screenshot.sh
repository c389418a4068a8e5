#!/usr/bin/env bash
# Takes a screenshot of the running game.
#
# Usage: tools/screenshot.sh OUTPUT.png [GAME] [SECONDS]
#   OUTPUT.png  where the PNG goes (its folder must exist)
#   GAME        the game binary (default: build/tessarok beside this folder)
#   SECONDS     how long to let the game run before the shot (default: 3),
#               enough for the light to fade in and the first pieces to land
#
# Starts its own Xvfb on a free display with a 640x600 screen, the game's
# client size, runs the game there with software GL and silent audio, grabs
# the game's window (the whole screen when the window cannot be found) with
# ImageMagick's import, then ends the game and the server it started.
# Needs: Xvfb, xwininfo (x11-utils), import (imagemagick).
set -euo pipefail

if [ $# -lt 1 ] || [ "$1" = "-h" ] || [ "$1" = "--help" ]; then
  sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
out=$1
here=$(cd "$(dirname "$0")/.." && pwd)
game=${2:-$here/build/tessarok}
wait_s=${3:-3}
[ -x "$game" ] || { echo "screenshot: no game binary at $game (build it first)" >&2; exit 1; }
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")

xvfb_pid="" game_pid="" fifo_dir=$(mktemp -d)
cleanup() {
  local pid
  for pid in $game_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$fifo_dir"
}
trap 'status=$?; cleanup; exit $status' EXIT

# Xvfb picks a free display and writes its number to the descriptor.
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 640x600x24 -nolisten tcp -noreset 3>"$fifo_dir/display" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display_no <"$fifo_dir/display" || { echo "screenshot: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display_no"

mapfile -t headless < <(grep -E '^[A-Za-z_][A-Za-z0-9_]*=' "$here/tests/support/headless.env")
(cd "$(dirname "$game")" && exec env "${headless[@]}" "$game") &
game_pid=$!
sleep "$wait_s"
kill -0 "$game_pid" 2>/dev/null || { echo "screenshot: the game ended before the shot" >&2; exit 1; }

window=$(xwininfo -root -tree | awk '/"Tessarok/ {print $1; exit}')
if [ -n "$window" ]; then
  import -window "$window" "$out"
else
  import -window root "$out"
fi
echo "screenshot: wrote $out"
