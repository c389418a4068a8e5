# What the runs on a Wayland desktop add to harness.sh (sourced after it): a
# weston of the run's own on its X11 backend inside an Xvfb (the
# repository's tools/wayland-session), keys typed into it with XTest, and
# the game's own frames read back (the probe's dump) rather than the
# screen, where weston places windows where it likes. Runs skip (77) where
# weston is not installed.

WESTON_PID=""
readonly WAYLAND_SOCKET=wl-tessarok
trap '[[ -n $WESTON_PID ]] && kill -KILL "$WESTON_PID" 2>/dev/null; cleanup' EXIT

# start_wayland SCALE [WxH]: the desktop, its output at SCALE and WxH
# logical pixels; DISPLAY names its Xvfb (where the keys go in),
# WAYLAND_DISPLAY its socket in a runtime folder of the run's own.
# WAYLAND_SESSION_LAYOUT and WAYLAND_SESSION_IDLE pass on to the tool.
start_wayland() {
  command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit 77; }
  export XDG_RUNTIME_DIR=$WORK/runtime
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  local out
  out=$("$WAYLAND_SESSION" auto "$WAYLAND_SOCKET" "$1" "${2:-1280x1100}" 2>"$WORK/session.err") ||
    fail "no Wayland session: $(cat "$WORK/session.err")"
  read -r XVFB_PID WESTON_PID DISPLAY <<<"$out"
  export DISPLAY WAYLAND_DISPLAY=$WAYLAND_SOCKET
  # Keys reach the client weston's keyboard focus is on while the pointer is
  # inside weston's window.
  xdotool mousemove 600 500
}

# game_up_wl: the light faded in and the first pieces landed.
game_up_wl() { probe_wait "the light to fade in" "FRAMES >= 50"; }

# driver: the video driver the game runs on, as SDL names it.
driver() {
  probe_wait "a frame" "FRAMES >= 1"
  cat "$PROBE_DIR/driver"
}

# keys STEP...: key codes by XTest (see xtest_keys), then three frames.
keys() {
  "$XTEST_KEYS" "$@" || fail "could not press $*"
  wait_frames_upto 3 500
}

# dump NAME: what the game drew in its next frame, as $WORK/NAME.ppm.
dump() {
  rm -f "$WORK/$1.ppm"
  echo "$WORK/$1.ppm" >"$PROBE_DIR/dump.new" && mv -f "$PROBE_DIR/dump.new" "$PROBE_DIR/dump"
  local i
  for ((i = 0; i < 100; i++)); do
    [[ -f $WORK/$1.ppm ]] && return 0
    game_alive || break
    tick 0.05
  done
  fail "the game drew no frame for $1"
}

# drawing: whether the game swaps frames, over half a second.
drawing() {
  local f0
  probe_read
  f0=$FRAMES
  tick 0.5
  probe_read
  ((FRAMES > f0 + 5))
}
