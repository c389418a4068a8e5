# What the runs on a Wayland desktop add to harness.sh (sourced after it): a
# weston of the run's own on its X11 backend inside an Xvfb (the
# repository's tools/wayland-session), keys typed into it with XTest, and
# the game's own frames read back (the probe's dump) rather than the
# screen, where weston places windows where it likes. Runs skip (77) where
# weston is not installed.

WESTON_PID=""
readonly WAYLAND_SOCKET=wl-tessarok
# X key codes, by the key's place on a US keyboard.
readonly KEY_ESC=9 KEY_Q=24 KEY_RETURN=36 KEY_A=38 KEY_D=40 KEY_V=55 KEY_CAPS=66 KEY_F1=67 KEY_RALT=108
# At the way out weston goes too, before the harness kills its Xvfb.
stop_weston() { [[ -n $WESTON_PID ]] && kill -KILL "$WESTON_PID" 2>/dev/null; }
AT_EXIT+=(stop_weston)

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

# focus_weston: weston's window has the X server's keyboard focus again,
# as after a window of another X client (a game on X11) has taken it and
# gone.
focus_weston() {
  local id
  id=$(xwininfo -root -tree | awk '/"Weston Compositor/ {print $1; exit}')
  [[ -n $id ]] || fail "no window of weston's on the X server"
  xdotool windowfocus "$id" || fail "could not give weston's window the focus"
}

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

# dump NAME [KEY]: what the game drew in its next frame, as $WORK/NAME.ppm.
# A game at rest draws a frame only for an event: for it KEY, a key that is
# no command ($KEY_D), is pressed once the frame is asked for, and the frame
# shows the same picture.
dump() {
  rm -f "$WORK/$1.ppm"
  echo "$WORK/$1.ppm" >"$PROBE_DIR/dump.new" && mv -f "$PROBE_DIR/dump.new" "$PROBE_DIR/dump"
  (($# < 2)) || "$XTEST_KEYS" "$2"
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

# still: once the game draws nothing more (its picture at rest), within
# five seconds.
still() {
  local i
  for ((i = 0; i < 10; i++)); do
    drawing || return 0
  done
  fail "the game never came to rest"
}

# toggle_gap_at_rest: toggle_gap for a game at rest, which takes its moved
# clock in only with a frame, and draws one only for an event: a key that
# is no command (D).
toggle_gap_at_rest() {
  move_clock
  "$XTEST_KEYS" $KEY_D
  probe_wait "its clock $CLOCK_AHEAD s ahead" "AHEAD >= $CLOCK_AHEAD"
}

# ppm_size FILE: "W H" of a binary PPM.
ppm_size() { head -c 32 "$1" | awk 'NR == 2 {print $1, $2; exit}'; }

# on_screen NAME OW OH: WIN_X WIN_Y := where the game's picture NAME lies
# on weston's output of OW x OH pixels, found as the box of exactly black
# pixels there (the game's background; weston's is patterned, and its
# cursor is parked top left), and whether the screen there shows the
# picture pixel for pixel.
on_screen() {
  import -window root "$WORK/$1.screen.png" || fail "screenshot failed"
  local box
  box=$(convert "$WORK/$1.screen.png" -crop "${2}x${3}+0+0" +repage -fill gray -draw "rectangle 0,0 63,63" \
    -fill red -opaque black -fill black +opaque red -fill white -opaque red -format '%@' info:)
  WIN_X=$(sed 's/^[0-9]*x[0-9]*+\([0-9]*\)+.*/\1/' <<<"$box")
  WIN_Y=${box##*+}
  local w h
  read -r w h < <(ppm_size "$WORK/$1.ppm")
  [[ ${box%%+*} == "${w}x$h" ]] || fail "$1: the black box on the screen is $box, the picture ${w}x$h"
  convert "$WORK/$1.screen.png" -crop "${w}x$h+$WIN_X+$WIN_Y" +repage "$WORK/$1.shown.png"
  [[ $(pixels_apart "$1.shown.png" "$1.ppm") == 0 ]]
}

# status_ink NAME: the status line's ink (light grey, in the bottom 8 % of
# the picture) as $WORK/NAME.ink.png, white on black, and its box.
status_ink() {
  local w h strip
  read -r w h < <(ppm_size "$WORK/$1.ppm")
  strip=$((h * 8 / 100))
  convert "$WORK/$1.ppm" -crop "${w}x$strip+0+$((h - strip))" +repage "${STATUS_INK[@]}" "$WORK/$1.ink.png"
  convert "$WORK/$1.ink.png" -format '%@' info:
}


# dump_cells NAME S: "r c KIND" for each cell of a flat-view picture at S
# pixels a point, sampled where the flat view draws the cell centre.
dump_cells() { cell_pixels "$WORK/$1.ppm" 0 0 "$2" | classify; }
