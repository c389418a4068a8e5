#!/usr/bin/env bash
# End-to-end runs of the real binary: e2e.sh CASE GAME GAME_PROBE WM_CLOSE
# Each case starts its own X server and drives the game as a player would.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=harness.sh
source "$here/harness.sh" "$@"

WM_CLOSE=$4
XTEST_KEYS=$5

# V into the flat view, pointer off the board; the board read into
# $WORK/flat.board, failing with the message when it is not the flat view.
go_flat() {
  park_pointer
  toggle_gap
  hold v
  shoot flat
  board flat >"$WORK/flat.board"
  is_flat "$WORK/flat.board" || fail "$1: $(grep other "$WORK/flat.board" | head -5)"
}

# The game up in windowed mode, flat view on, pointer off the board, the
# first pieces landed.
flat_game() {
  start_xvfb "${1:-1280x1024x24}"
  start_game
  game_up
  go_flat "V did not give the flat view"
}

quit_flat() {  # Esc in the flat view ends at once with 0
  hold Escape
  expect_exit 0 5
}

case_start() {
  start_xvfb 1280x1024x24
  start_game
  game_up
  [[ $WIN_W == 640 && $WIN_H == 600 ]] || fail "client area ${WIN_W}x${WIN_H}, expected 640x600"
  local name
  name=$(xdotool getwindowname "$WIN")
  [[ $name == "$TITLE" ]] || fail "title \"$name\""
  toggle_gap
  hold v
  quit_flat
}

case_view() {
  flat_game
  toggle_gap
  hold v
  shoot back
  board back >"$WORK/back.board"
  is_flat "$WORK/back.board" && fail "V again left the flat view on"
  # Back in the 3D view Esc fades out first; it still ends with 0.
  hold Escape
  expect_exit 0 10
}

# expect_help SHOT BEFORE: the green backdrop of the help menu over the
# board centre in SHOT, which BEFORE lacks. The backdrop adds green over a
# tenth of the board behind it.
expect_help() {
  local b s
  read -r -a b <<<"$(region_mean "$2" 220 200 200 150)"
  read -r -a s <<<"$(region_mean "$1" 220 200 200 150)"
  note "centre mean $2 ${b[*]}, $1 ${s[*]}"
  ((s[1] - s[0] > 40 && s[1] - s[2] > 40)) || fail "no green backdrop in $1: ${s[*]}"
  ((s[1] - s[0] > b[1] - b[0] + 40)) || fail "$1 not greener than $2: ${b[*]} / ${s[*]}"
}

expect_no_help() {  # expect_no_help SHOT BEFORE
  local b h
  read -r -a b <<<"$(region_mean "$2" 220 200 200 150)"
  read -r -a h <<<"$(region_mean "$1" 220 200 200 150)"
  note "centre mean $2 ${b[*]}, $1 ${h[*]}"
  ((h[1] - h[0] < b[1] - b[0] + 15)) || fail "backdrop in $1: ${h[*]}"
}

# help_on_and_off PRESS...: the command that presses H shows the help, and
# once the toggle spacing allows, hides it again.
help_on_and_off() {
  start_xvfb 1280x1024x24
  start_game
  game_up
  park_pointer
  toggle_gap
  shoot before
  "$@"
  shoot shown
  toggle_gap
  "$@"
  shoot hidden
  expect_help shown before
  expect_no_help hidden before
}

case_help() {
  help_on_and_off hold h
  hold Escape
  expect_exit 0 10
}

# Quick taps, as on-screen keyboards and remote desktops send them: the
# press and the release arrive before the next frame.
case_taps() {
  help_on_and_off xdotool key h
  xdotool key --delay 0 Escape
  expect_exit 0 10
}

# Letters go by what the layout prints: under Dvorak the key labelled H
# (the US J) shows the help, the key labelled D (the US H) does not.
case_dvorak() {
  start_xvfb 1280x1024x24
  setxkbmap -layout us -variant dvorak || fail "setxkbmap failed"
  start_game
  game_up
  park_pointer
  toggle_gap
  shoot before
  xdotool key h
  shoot shown
  expect_help shown before
  toggle_gap
  xdotool key d
  shoot still
  expect_help still before
  xdotool key Escape
  expect_exit 0 10
}

# status_differs A B: whether the status line along the bottom differs.
status_differs() {
  local crop="640x30+$WIN_X+$((WIN_Y + 570))" d
  convert "$WORK/$1.png" -crop "$crop" +repage "$WORK/$1.status.png"
  convert "$WORK/$2.png" -crop "$crop" +repage "$WORK/$2.status.png"
  d=$(compare -metric AE "$WORK/$1.status.png" "$WORK/$2.status.png" null: 2>&1)
  [[ ${d%% *} != 0 ]]
}

# Keyboards without a keypad: the main-row - slows the game down by a step
# and the main-row = or + (Shift) speeds it up again, as the keypad keys do.
case_speedkeys() {
  start_xvfb 1280x1024x24
  start_game
  game_up
  park_pointer
  local step
  shoot speed0
  for step in equal plus; do
    xdotool key minus
    shoot slower
    status_differs speed0 slower || fail "the main-row - left the speed as it was"
    xdotool key "$step"
    shoot back
    status_differs speed0 back && fail "the main-row $step did not bring the speed back"
  done
  xdotool key Escape
  expect_exit 0 10
}

case_newgame() {
  flat_game
  local before after n
  before=$(awk '$3 ~ /^[0-7]$/ {print $1, $2, $3}' "$WORK/flat.board")
  n=$(wc -l <<<"$before")
  ((n >= 5 && n <= 10)) || fail "a level 1 game shows $n pieces"
  hold n
  wait_frames 30  # the new game's pieces have landed
  shoot again
  board again >"$WORK/again.board"
  after=$(awk '$3 ~ /^[0-7]$/ {print $1, $2, $3}' "$WORK/again.board")
  [[ $after != "$before" ]] || fail "N left the same pieces on the board"
  n=$(wc -l <<<"$after")
  ((n >= 5 && n <= 10)) || fail "the new game shows $n pieces"
  # Level 3 starts a game with thirty pieces.
  hold 3
  wait_frames 30
  shoot level3
  board level3 >"$WORK/level3.board"
  n=$(count_kind "$WORK/level3.board" '^[0-7]$')
  ((n >= 20 && n <= 30)) || fail "a level 3 game shows $n pieces"
  quit_flat
}

# The board's neighbours of (r, c): left and right, then the two in the
# row before and the two in the row after, from left to right.
neighbours() {
  awk -v r="$1" -v c="$2" "$GAME_AWK"'BEGIN {
      n = split("0 3 1 2 5 4", order, " ")
      for (i = 1; i <= n; i++) if ((r, c, order[i]) in NEIGHBOUR) print NEIGHBOUR[r, c, order[i]] }'
}

kind_at() { awk -v r="$2" -v c="$3" '$1 == r && $2 == c {print $3}' "$1"; }

# The calendar second the move case's game seeds its random numbers from
# (through the probe): its pieces, and the new ones its move brings, are
# the same in every run, and none of them lands where the move is seen.
readonly MOVE_SEED_TIME=1000

case_move() {
  GAME_ENV+=("TESSAROK_GAME_PROBE_TIME=$MOVE_SEED_TIME")
  flat_game
  local from_r from_c to_r to_c colour pair
  # The first piece with an empty neighbour: the route is that one step.
  pair=""
  while read -r r c k; do
    [[ $k =~ ^[0-7]$ ]] || continue
    while read -r nr nc; do
      if [[ $(kind_at "$WORK/flat.board" "$nr" "$nc") =~ ^(tile|lit)$ ]]; then
        pair="$r $c $nr $nc $k"
        break 2
      fi
    done < <(neighbours "$r" "$c")
  done <"$WORK/flat.board"
  [[ -n $pair ]] || fail "no piece with an empty neighbour"
  read -r from_r from_c to_r to_c colour <<<"$pair"
  note "piece $colour at ($from_r,$from_c) to ($to_r,$to_c)"
  click_cell "$from_r" "$from_c"
  click_cell "$to_r" "$to_c"
  park_pointer
  # The hop, then the drop of new pieces or the spin of a match.
  wait_frames 70
  shoot moved
  board moved >"$WORK/moved.board"
  local arrived left
  arrived=$(kind_at "$WORK/moved.board" "$to_r" "$to_c")
  left=$(kind_at "$WORK/moved.board" "$from_r" "$from_c")
  [[ $arrived == "$colour" && $left =~ ^(tile|lit)$ ]] \
    || fail "no move seen: the target shows $arrived, the source $left"
  quit_flat
}

case_esc3d() {
  start_xvfb 1280x1024x24
  start_game
  game_up
  hold Escape
  expect_exit 0 10
}

case_altf4() {
  start_xvfb 1280x1024x24
  start_game
  game_up
  xdotool key alt+F4
  # Closing ends the loop at once: no fade, and the window goes away.
  expect_exit 0 5
}

case_wmclose() {
  start_xvfb 1280x1024x24
  start_game
  game_up
  "$WM_CLOSE" "$WIN" || fail "could not send WM_DELETE_WINDOW"
  expect_exit 0 5
}

# until_gone CAPTION CMD...: CMD, again each second, five times at most,
# until the box captioned CAPTION has gone (a box just shown may not yet
# listen to keys); false if it stays.
until_gone() {
  local caption=$1 try
  shift
  for ((try = 0; try < 5; try++)); do
    "$@"
    window_gone "$caption" 1 && return 0
  done
  return 1
}

# answer_box CAPTION KEY: the box gets no focus without a window manager,
# so the key goes to its own window, until the box goes.
answer_box() {
  local box
  box=$(find_window "$1" 15) || fail "no box captioned \"$1\""
  until_gone "$1" xdotool key --window "$box" "$2" 2>/dev/null || fail "box \"$1\" still shown after $2"
}

case_f1_yes() {
  GAME_ENV=(TESSAROK_FULLSCREEN=exact)  # no fullscreen but the exact mode: the question
  start_xvfb 1280x1024x24
  start_game
  game_up
  hold F1
  answer_box "$QUESTION_CAPTION" Return
  main_window
  [[ $WIN_W == 640 && $WIN_H == 600 ]] || fail "windowed again at ${WIN_W}x${WIN_H}"
  go_flat "the reopened game does not draw the flat view"
  quit_flat
}

case_f1_no() {
  GAME_ENV=(TESSAROK_FULLSCREEN=exact)  # no fullscreen but the exact mode: the question
  start_xvfb 1280x1024x24
  start_game
  game_up
  hold F1
  answer_box "$QUESTION_CAPTION" Escape
  answer_box "$ERROR_CAPTION" Return
  expect_exit 1 5
}

# Where no box can be shown (no font for it), the layer writes caption and
# text to standard error and takes the question as answered No.
case_f1_nobox() {
  # No fullscreen but the exact mode: the question. SDL turns to zenity
  # where its own box cannot be shown, and zenity draws with fonts of its
  # own: the game is given no zenity to find.
  mkdir -p "$WORK/no-zenity"
  GAME_ENV=(TESSAROK_FULLSCREEN=exact "PATH=$WORK/no-zenity")
  start_xvfb 1280x1024x24 built-ins
  start_game
  game_up
  hold F1
  expect_exit 1 10
  local want
  want=$(printf '%s\n' "$QUESTION_CAPTION: $QUESTION_TEXT" "$ERROR_CAPTION: $CLOSING_TEXT")
  [[ $(grep -v XDG_RUNTIME_DIR "$WORK/err") == "$want" ]] || fail "standard error is not the question and the closing note"
}

# type_to_box ROUND CAPTION KEY: KEY typed at the keyboard, sent to no
# window in particular, answers the box captioned CAPTION.
type_to_box() {
  find_window "$2" 15 >/dev/null || fail "$1: no box captioned \"$2\""
  until_gone "$2" xdotool key "$3" || fail "$1: $3 typed at the keyboard did not reach the box \"$2\""
}

# The question box takes the keyboard, without a window manager, under
# one, and after one has gone (leaving its check property on the root
# window, naming a window that went with it): Return and Esc typed at the
# keyboard answer it.
case_f1_focus() {
  GAME_ENV=(TESSAROK_FULLSCREEN=exact)
  start_xvfb 1280x1024x24
  local round
  WM=
  for round in bare openbox gone; do
    if [[ $round == openbox ]]; then
      start_openbox
    elif [[ $round == gone ]]; then
      kill "$WM"
      wait "$WM" 2>/dev/null
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
        fail "gone: openbox left no check property behind"
    fi
    start_game
    game_up
    hold F1
    type_to_box "$round" "$QUESTION_CAPTION" Return
    main_window
    [[ $WIN_W == 640 && $WIN_H == 600 ]] || fail "$round: windowed again at ${WIN_W}x${WIN_H}"
    hold Escape
    expect_exit 0 10
  done
  # No, then the closing note.
  start_game
  game_up
  hold F1
  type_to_box gone "$QUESTION_CAPTION" Escape
  type_to_box gone "$ERROR_CAPTION" Return
  expect_exit 1 5
}

# A screen without the game's mode: F1 covers it at its own size with no
# question, and F1 again gives the window back at its size, top left.
case_f1_desktop() {
  start_xvfb 1920x1080x24
  start_game
  game_up
  f1_to fullscreen 1920 1080
  f1_to windowed 640 600
  go_flat "the game does not draw after two switches"
  quit_flat
}

# A desktop at 144 dpi on a 1366x768 screen: the window (960x900 asked)
# opens as large as fits, in the same shape; under a window manager its
# frame is reckoned in too, so the whole window stays on the screen.
case_fit() {
  start_xvfb 1366x768x24
  xrdb -merge <<<"Xft.dpi: 144"
  start_game
  game_up
  [[ $WIN_X == 0 && $WIN_Y == 0 && $WIN_W == 819 && $WIN_H == 768 ]] ||
    fail "bare screen: window at ${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}"
  hold Escape
  expect_exit 0 10

  local frame bottom
  start_openbox
  start_game
  game_up
  frame=$(xprop -id "$WIN" _NET_FRAME_EXTENTS | tr -dc '0-9,' | tr ',' ' ')
  bottom=$(awk '{print $4}' <<<"$frame")
  [[ -n $bottom ]] || fail "no frame extents under the window manager"
  ((WIN_Y + WIN_H + bottom <= 768)) || fail "framed window reaches row $((WIN_Y + WIN_H + bottom)) of 768"
  # The shape of 640:600, within the pixels two roundings down allow.
  ((WIN_W * 600 / 640 - WIN_H <= 2 && WIN_H - WIN_W * 600 / 640 <= 2)) ||
    fail "framed window ${WIN_W}x${WIN_H} lost its shape"
  note "framed window ${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}, frame $frame"
  hold Escape
  expect_exit 0 10
  kill "$WM" 2>/dev/null
}

# f1_to WHAT W H: F1 makes a new window in place of the one shown, W x H
# at the top left, and asks nothing about the mode.
f1_to() {
  local old=$WIN
  f1_switch
  xwininfo -root -tree | grep -qF "\"$QUESTION_CAPTION\":" && fail "F1 to $1 asked about the mode"
  main_window
  [[ $WIN != "$old" ]] || fail "F1 to $1 made no new window"
  [[ $WIN_X == 0 && $WIN_Y == 0 && $WIN_W == "$2" && $WIN_H == "$3" ]] ||
    fail "$1 window at ${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}"
}

# Without a window manager X shows no difference between a fullscreen and
# a windowed 640x600 window on a 640x600 screen: what can be seen is that
# no question comes, that each F1 makes a new window covering the screen,
# and that the game plays on.
case_f1_exact() {
  start_xvfb 640x600x24
  start_game
  game_up
  f1_to fullscreen 640 600
  f1_to windowed 640 600
  go_flat "the game does not draw after two switches"
  quit_flat
}

pieces() { awk '$3 ~ /^[0-7]$/ {print $1, $2, $3}' "$1"; }

# F1 carries the game over: on a screen of exactly the game's mode the
# board seen in the flat view is the same in fullscreen and back, and the
# flat view stays unlit (lit, no piece would show its exact colour).
case_f1_keeps() {
  flat_game 640x600x24
  local n switch
  n=$(pieces "$WORK/flat.board" | wc -l)
  ((n >= 5)) || fail "only $n pieces to compare"
  for switch in fullscreen windowed; do
    f1_switch
    main_window
    shoot "$switch"
    board "$switch" >"$WORK/$switch.board"
    is_flat "$WORK/$switch.board" || fail "F1 to $switch: not the unlit flat view: $(grep other "$WORK/$switch.board" | head -5)"
    [[ $(pieces "$WORK/$switch.board") == "$(pieces "$WORK/flat.board")" ]] ||
      fail "F1 to $switch changed the board: $(diff <(pieces "$WORK/flat.board") <(pieces "$WORK/$switch.board") | head -6)"
  done
  note "the same $n pieces before F1, in fullscreen and back"
  quit_flat
}

# A still picture is not drawn again: with the shimmer off (Q) and nothing
# moving the game swaps nothing; the first frame after an event comes at
# once; shimmering, it draws at the game's rate.
case_idle() {
  start_xvfb 1280x1024x24
  start_game
  game_up
  park_pointer
  toggle_gap
  hold q
  wait_frames_upto 5 500  # the frames the key owes
  local f0
  probe_read
  f0=$FRAMES
  tick 2
  probe_read
  ((FRAMES == f0)) || fail "a still game swapped $((FRAMES - f0)) frames in 2 s"
  xdotool mousemove --window "$WIN" 6 6
  probe_wait "a frame for the pointer's move" "FRAMES > f0"
  note "still: no frame in 2 s; a pointer move drew $((FRAMES - f0))"
  # The toggle clock reaches the game with a swap, which a still game
  # makes only for an event: the pointer moves once more.
  CLOCK_AHEAD=$((CLOCK_AHEAD + 2))
  echo "$CLOCK_AHEAD" >"$PROBE_DIR/clock.new" && mv -f "$PROBE_DIR/clock.new" "$PROBE_DIR/clock" ||
    fail "could not move the game's clock"
  xdotool mousemove --window "$WIN" 4 4
  probe_wait "its clock $CLOCK_AHEAD s ahead" "AHEAD >= CLOCK_AHEAD"
  hold q
  probe_read
  f0=$FRAMES
  tick 2
  probe_read
  ((FRAMES - f0 >= 100)) || fail "a shimmering game drew only $((FRAMES - f0)) frames in 2 s"
  note "shimmering: $((FRAMES - f0)) frames in 2 s"
  hold Escape
  expect_exit 0 10
}

# A signal while the fullscreen question waits ends the game as the answer
# No would, within a second, and takes the box (and whatever showed it)
# along: nothing of the game's session is left.
case_f1_signal() {
  GAME_ENV=(TESSAROK_FULLSCREEN=exact)  # no fullscreen but the exact mode: the question
  start_xvfb 1280x1024x24
  local sig session left
  for sig in TERM INT HUP QUIT; do
    start_game
    game_up
    hold F1
    find_window "$QUESTION_CAPTION" 15 >/dev/null || fail "no question box"
    session=$GAME_PID
    kill -s "$sig" "$GAME_PID"
    expect_exit 1 1
    window_gone "$QUESTION_CAPTION" 1 || fail "SIG$sig left the box on the screen"
    # (The box's own process dies with it; until init reaps it, a zombie.)
    left=$(ps -o pid=,stat=,args= -s "$session" | awk '$2 !~ /^Z/')
    [[ -z $left ]] || fail "SIG$sig left processes behind: $left"
    [[ $(tail -n 1 "$WORK/err") == "$ERROR_CAPTION: $CLOSING_TEXT" ]] || fail "SIG$sig: standard error does not end with the closing note"
    note "SIG$sig: exit 1, no box left"
  done
}

# The same for a set-up error box: an 8-bit screen has no GL visual, so the
# window cannot be made; the box waits, SIGTERM ends the game with 1, and
# standard error says what the system refused.
case_setup_signal() {
  start_xvfb 640x600x8
  start_game
  find_window "$ERROR_CAPTION" 15 >/dev/null || fail "no error box on an 8-bit screen"
  kill -TERM "$GAME_PID"
  expect_exit 1 1
  window_gone "$ERROR_CAPTION" 1 || fail "SIGTERM left the box on the screen"
  [[ $(grep -c '^tessarok: the window could not be made: .' "$WORK/err") == 1 ]] ||
    fail "standard error does not say once why the window could not be made"
}

# ---- Keys where the layout and its group put them -----------------------------

# The picture of the 3D view as where anything is drawn, white on black,
# without the status line: it follows the camera, whatever colours the
# shimmer gives the tiles at that moment.
silhouette() {  # silhouette NAME
  shoot "$1"
  convert "$WORK/$1.png" -crop "${WIN_W}x$((WIN_H - 40))+$WIN_X+$WIN_Y" +repage \
    -colorspace gray -threshold 8% "$WORK/$1.mask.png" || fail "could not read $1"
}


# A key let go while Alt is down (Alt+Tab rolled over an arrow key) is
# let go: Right then turns the camera back as far as it goes, to the very
# picture Right gave before.
case_altroll() {
  start_xvfb 1280x1024x24
  start_game
  game_up
  park_pointer
  xdotool keydown Right
  wait_frames 25
  xdotool keyup Right
  silhouette right
  xdotool keydown Left keydown alt keyup Left keyup alt
  wait_frames 25
  silhouette rolled
  # 20 steps at most to the right-most view, wherever Left took it.
  xdotool keydown Right
  wait_frames 30
  xdotool keyup Right
  silhouette back
  local moved back
  moved=$(pixels_apart right.mask.png rolled.mask.png)
  back=$(pixels_apart right.mask.png back.mask.png)
  note "after the rolled release $moved pixels from the right-most view, after Right again $back"
  ((back <= 50)) || fail "Right did not bring the camera back: $back pixels apart"
  xdotool key Escape
  expect_exit 0 10
}

# shimmering: whether the tiles change colour over 20 frames. Looks at the
# screen at a time limit rather than a frame count: a still board may
# draw no frames.
shimmering() {
  wait_frames_upto 4 500
  import -window root "$WORK/shimmer1.png" || fail "screenshot failed"
  wait_frames_upto 20 1500
  import -window root "$WORK/shimmer2.png" || fail "screenshot failed"
  local crop="440x300+$((WIN_X + 100))+$((WIN_Y + 150))" d
  convert "$WORK/shimmer1.png" -crop "$crop" +repage "$WORK/shimmer1.crop.png"
  convert "$WORK/shimmer2.png" -crop "$crop" +repage "$WORK/shimmer2.crop.png"
  d=$(pixels_apart shimmer1.crop.png shimmer2.crop.png)
  note "tiles: $d pixels changed over 20 frames"
  ((d > 1000))
}

# With two layouts as XKB groups (as GNOME and KDE switch them), letters go
# by the group the keyboard is in at once: Caps Lock switches to AZERTY,
# where the key printing Q is the US A. A key typed in the first group
# comes before the switch, as in play (SDL keeps the group it saw then).
# The keys go through XTEST by key code (xtest_keys), so the group stays
# where Caps Lock put it.
case_groups() {
  start_xvfb 1280x1024x24
  setxkbmap -layout us,fr -option grp:caps_toggle || fail "setxkbmap failed"
  start_game
  game_up
  park_pointer
  shimmering || fail "no shimmer at the start"
  "$XTEST_KEYS" 40 || fail "could not press D"  # D in both groups: no command
  wait_frames 10
  "$XTEST_KEYS" 66  # Caps Lock
  toggle_gap
  "$XTEST_KEYS" 24  # the US Q, A in the fr group
  shimmering || fail "under fr the key printing A switched the shimmer off"
  toggle_gap
  "$XTEST_KEYS" 38  # the US A, Q in the fr group
  shimmering && fail "under fr the key printing Q left the shimmer on"
  "$XTEST_KEYS" 9
  expect_exit 0 10
}

# AZERTY's - lies on the 6 key: it is the main-row -, slower; its = is
# the main-row =, faster.
case_azerty() {
  start_xvfb 1280x1024x24
  setxkbmap -layout fr || fail "setxkbmap failed"
  start_game
  game_up
  park_pointer
  shoot speed0
  "$XTEST_KEYS" 15
  shoot slower
  status_differs speed0 slower || fail "the AZERTY - left the speed as it was"
  "$XTEST_KEYS" 21
  shoot back
  status_differs speed0 back && fail "the AZERTY = did not bring the speed back"
  "$XTEST_KEYS" 9
  expect_exit 0 10
}

# caps:swapescape: the key that prints Escape (key code 66, labelled Caps
# Lock) quits; the key labelled Esc prints Caps Lock and does nothing.
case_swapescape() {
  start_xvfb 1280x1024x24
  setxkbmap -layout us -option caps:swapescape || fail "setxkbmap failed"
  start_game
  game_up
  "$XTEST_KEYS" 9
  # Longer than the fade-out takes: the game plays on.
  wait_frames 60
  "$XTEST_KEYS" 66
  expect_exit 0 10
}

declare -F "case_$CASE" >/dev/null || fail "unknown case $CASE"
"case_$CASE"
echo "PASS: $CASE"
