#!/usr/bin/env bash
# A DISPLAY whose server accepts connections and never answers (a hung X
# server, a stale forwarded display): mute_display.sh CASE GAME GAME_PROBE
# MUTE_X_SERVER WAYLAND_SESSION XTEST_KEYS. On X11 the game cannot open its
# window: it ends with exit 1, the set-up failure's text and the reason on
# standard error, at the signals that end the game or after its deadline.
# On Wayland it does not need the X server at all, and never connects.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e/harness.sh
source "$here/../e2e/harness.sh" "$@"

MUTE_X_SERVER=$4
WAYLAND_SESSION=$5
XTEST_KEYS=$6

MUTE_PID=""
MUTE_OUT=$WORK/mute.out
# start_mute: the mute server on a display number no server holds; MUTE
# the display's name.
start_mute() {
  "$MUTE_X_SERVER" 600 699 >"$MUTE_OUT" 2>"$WORK/mute.err" &
  MUTE_PID=$!
  local i
  for ((i = 0; i < 50; i++)); do
    [[ -s $MUTE_OUT ]] && break
    tick 0.1
  done
  MUTE=":$(head -n 1 "$MUTE_OUT")"
  [[ $MUTE =~ ^:[0-9]+$ ]] || fail "no mute server: $(cat "$WORK/mute.err")"
}
# stop_mute: ends it; ACCEPTED the connections it took.
stop_mute() {
  kill -TERM "$MUTE_PID"
  wait "$MUTE_PID"
  MUTE_PID=""
  ACCEPTED=$(awk '/^accepted/ {print $2}' "$MUTE_OUT")
}
# At the way out the mute server gets a SIGTERM, so that it removes its
# lock and socket.
end_mute() { [[ -n $MUTE_PID ]] && kill -TERM "$MUTE_PID" 2>/dev/null; }
AT_EXIT+=(end_mute)

readonly SETUP_TEXT="$ERROR_CAPTION: $REGISTER_CLASS_FAILED"

# expect_told REASON: standard error holds the set-up failure's text and,
# on the next line, the reason.
expect_told() {
  local want
  want=$(printf '%s\n%s' "$SETUP_TEXT" "tessarok: $1")
  [[ $(<"$WORK/err") == "$want" ]] || fail "standard error is not the failure and its reason"
}

# Each signal that ends the game ends its wait for the server at once.
case_x11_signals() {
  start_mute
  export DISPLAY=$MUTE
  local sig t0
  for sig in TERM INT HUP QUIT; do
    start_game
    tick 0.5
    game_alive || fail "SIG$sig: the game ended before the signal"
    now_us
    t0=$NOW_US
    kill -s "$sig" "$GAME_PID"
    expect_exit 1 1
    now_us
    expect_told "asked to end while waiting for the X server of display $MUTE to answer"
    note "SIG$sig: exit 1 after $(((NOW_US - t0) / 1000)) ms"
  done
  stop_mute
}

# Without a signal the game gives up after ten seconds.
case_x11_deadline() {
  start_mute
  export DISPLAY=$MUTE
  local t0
  now_us
  t0=$NOW_US
  start_game
  expect_exit 1 20
  now_us
  local ms=$(((NOW_US - t0) / 1000))
  ((ms >= 10000)) || fail "gave up after $ms ms"
  expect_told "the X server of display $MUTE accepted the connection and did not answer within 10 s"
  note "exit 1 after $ms ms"
  stop_mute
}

# On Wayland the game opens no X connection at all: with DISPLAY naming the
# mute server it plays, ends with Esc, and the server was never called.
case_wayland() {
  # shellcheck source=../e2e/wayland_harness.sh
  source "$here/../e2e/wayland_harness.sh"
  start_wayland 1
  start_mute
  GAME_ENV=("DISPLAY=$MUTE")
  start_game
  game_lit
  [[ $(driver) == wayland ]] || fail "the game runs on $(driver)"
  keys $KEY_ESC
  expect_exit 0 10
  stop_mute
  ((ACCEPTED == 0)) || fail "the game called the X server $ACCEPTED times"
}

# zenity_up: whether the game's question box (zenity, shown by its helper
# in the game's session) runs.
zenity_up() { ps -s "$GAME_PID" -o args= | grep -q '^zenity '; }

# The question box there is zenity's, a Wayland client too: F1 asks
# (no fullscreen but the exact mode), Return answers Yes, the game goes on
# in its window and ends with Esc, and the X server was never called.
case_wayland_box() {
  command -v zenity >/dev/null || { echo "SKIP: zenity is not installed"; exit 77; }
  # shellcheck source=../e2e/wayland_harness.sh
  source "$here/../e2e/wayland_harness.sh"
  start_wayland 1
  start_mute
  GAME_ENV=("DISPLAY=$MUTE" TESSAROK_FULLSCREEN=exact)
  start_game
  game_lit
  keys $KEY_F1
  local i
  for ((i = 0; i < 100; i++)); do
    zenity_up && break
    tick 0.1
  done
  zenity_up || fail "F1 showed no question"
  for ((i = 0; i < 5; i++)); do
    tick 1
    "$XTEST_KEYS" $KEY_RETURN
    tick 0.5
    zenity_up || break
  done
  zenity_up && fail "Return did not answer the question"
  wait_frames 5
  # weston gives the game's window the keyboard back a moment after the
  # box has gone: Esc is typed again each two seconds, three times at most.
  for ((i = 0; i < 3; i++)); do
    "$XTEST_KEYS" $KEY_ESC
    tick 2
    game_alive || break
  done
  expect_exit 0 1
  stop_mute
  ((ACCEPTED == 0)) || fail "the game called the X server $ACCEPTED times"
}

declare -F "case_$CASE" >/dev/null || fail "unknown case $CASE"
"case_$CASE"
echo "PASS: $CASE"
