#!/usr/bin/env bash
# Takes a screenshot of the running game.
#
# Usage: tools/screenshot.sh OUTPUT.png [GAME] [FRAMES]
#   OUTPUT.png  where the PNG goes (its folder must exist)
#   GAME        the game binary (default: build/tessarok beside this folder)
#   FRAMES      how many frames the game draws before the shot (default:
#               120), more than the light takes to fade in (46) and the
#               first pieces to land (25)
#
# Starts its own Xvfb on a free display with a 640x600 screen, the game's
# client size, runs the game there with software GL and silent audio, grabs
# the game's window (the whole screen when the window cannot be found) with
# ImageMagick's import, then ends the game and the server it started. The
# frames are counted by the tests' frame probe in the game's build folder
# (tests/e2e/tessarok_game_probe.so; TESSAROK_GAME_PROBE names another).
# Needs: Xvfb, xwininfo (x11-utils), import (imagemagick).
set -euo pipefail

if [ $# -lt 1 ] || [ "$1" = "-h" ] || [ "$1" = "--help" ]; then
  sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
out=$1
here=$(cd "$(dirname "$0")/.." && pwd)
game=${2:-$here/build/tessarok}
frames=${3:-120}
[[ $frames =~ ^[0-9]+$ ]] || { echo "screenshot: FRAMES must be a whole number, not '$frames'" >&2; exit 2; }
[ -x "$game" ] || { echo "screenshot: no game binary at $game (build it first)" >&2; exit 1; }
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
probe=${TESSAROK_GAME_PROBE:-$(dirname "$game")/tests/e2e/tessarok_game_probe.so}
[ -f "$probe" ] || { echo "screenshot: no frame probe at $probe (build with the tests)" >&2; exit 1; }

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
mkdir "$fifo_dir/probe"
(cd "$(dirname "$game")" && exec env "${headless[@]}" LD_PRELOAD="$probe" \
   TESSAROK_GAME_PROBE_DIR="$fifo_dir/probe" "$game") &
game_pid=$!
# The probe rewrites probe/frames ("SWAPS AHEAD") after every swap. A pause
# between two looks is a read from the server's descriptor FIFO, which
# nobody writes to any more; the game gets a minute at most.
exec {tick_fd}<>"$fifo_dir/display"
drawn=0 deadline=$((SECONDS + 60))
while ((drawn < frames)); do
  kill -0 "$game_pid" 2>/dev/null || { echo "screenshot: the game ended before the shot" >&2; exit 1; }
  ((SECONDS < deadline)) || { echo "screenshot: the game drew $drawn frames in 60 s" >&2; exit 1; }
  read -r -t 0.02 -u "$tick_fd" _ || true
  [ -f "$fifo_dir/probe/frames" ] && read -r drawn _ <"$fifo_dir/probe/frames"
  drawn=${drawn:-0}
done

window=$(xwininfo -root -tree | awk '/"Tessarok/ {print $1; exit}')
if [ -n "$window" ]; then
  import -window "$window" "$out"
else
  import -window root "$out"
fi
echo "screenshot: wrote $out"
