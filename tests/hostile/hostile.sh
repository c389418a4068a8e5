#!/usr/bin/env bash
# The game in hostile surroundings: hostile.sh CASE GAME CUES-DIR GAME_PROBE
# Every case is a row of the table below. The game must keep running where
# it can (it draws and answers V, then Esc, with exit code 0) and say on
# standard error, once, what is missing.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e/harness.sh
source "$here/../e2e/harness.sh" "$1" "$2" "$4"

CUES=$(realpath "$3")

# The last two columns are regular expressions: what standard error says on
# exactly one line, and what that line and the one after it say together
# (\n for the line break). @NAME@ there stands for the game's text NAME
# (tests/e2e/harness.sh), to be matched as it is.
# case       | X screen   | environment                 | cue files | exit | says once | with the next line
readonly TABLE="
no_audio     | 640x600x24 | SDL_AUDIODRIVER=nonexistent | all       | 0    | [Aa]udio|[Ss]ound |
no_waves     | 640x600x24 |                             | none      | 0    | 0\\.wav |
empty_wave   | 640x600x24 |                             | empty     | 0    | 0\\.wav |
garbage_wave | 640x600x24 |                             | garbage   | 0    | 0\\.wav |
no_font      | 640x600x24 | FONTCONFIG_FILE=@EMPTYFC@   | all       | 0    | [Ff]ont |
no_font_libs | 640x600x24 | game:LD_LIBRARY_PATH=@BADLIBS@ | all    | 0    | [Ff]ont |
depth16      | 640x600x16 |                             | all       | 0    | |
fifo_record  | 640x600x24 | record:fifo                 | all       | 0    | |
no_card      | 640x600x24 | SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=@NOCARD@ err:one-line | all | 0 | no audio device, playing without sound |
no_display   | none       |                             | all       | 1    | @REGISTER_CLASS_FAILED@ | @ERROR_CAPTION@: @REGISTER_CLASS_FAILED@\\ntessarok: no display to open \\(DISPLAY is not set\\):[ ]
"

row=$(awk -F'|' -v c="$CASE" '{name = $1; gsub(/^ +| +$/, "", name)} name == c' <<<"$TABLE")
[[ -n $row ]] || fail "unknown case $CASE"
# The stderr pattern may hold a "|" of its own: it is all between the exit
# code and the last column.
IFS='|' read -r _ screen envs cues want_rc says <<<"$row"
with_next=${says##*|}
says=${says%|*}
trim() { local s=$1; s=${s#"${s%%[![:space:]]*}"}; echo "${s%"${s##*[![:space:]]}"}"; }
screen=$(trim "$screen")
envs=$(trim "$envs")
cues=$(trim "$cues")
want_rc=$(trim "$want_rc")
says=$(trim "$says")
with_next=$(trim "$with_next")
with_next=${with_next//\\n/$'\n'}
# A text of the game, as a regular expression that matches it alone.
literal() { sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$1"; }
for name in ERROR_CAPTION REGISTER_CLASS_FAILED; do
  says=${says//@$name@/"$(literal "${!name}")"}
  with_next=${with_next//@$name@/"$(literal "${!name}")"}
done

# The game runs from its own folder, away from the build folder, with the
# cue files the case asks for beside it.
RUNDIR=$WORK/run
mkdir -p "$RUNDIR"
cp "$GAME" "$RUNDIR/tessarok"
GAME=$RUNDIR/tessarok
for n in 0 1 2 3; do
  case $cues in
    all) cp "$CUES/$n.wav" "$RUNDIR/" ;;
    none) ;;
    empty) cp "$CUES/$n.wav" "$RUNDIR/"; [[ $n == 0 ]] && : >"$RUNDIR/0.wav" ;;
    garbage) cp "$CUES/$n.wav" "$RUNDIR/"; [[ $n == 0 ]] && head -c 4096 /dev/urandom >"$RUNDIR/0.wav" ;;
  esac
done

cat >"$WORK/empty-fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>@CACHE@</cachedir></fontconfig>
CONF
sed -i "s|@CACHE@|$WORK/fc-cache|" "$WORK/empty-fonts.conf"
# ALSA whose default device is a sound card that is not there, as on a
# machine with none (which SDL picks when no other sound system answers).
printf '<%s>\npcm.!default { type plug slave.pcm "hw:CARD=NoSuchCard" }\n' \
  /usr/share/alsa/alsa.conf >"$WORK/no-card.conf"
# FreeType and fontconfig as a broken installation leaves them: files
# that are no libraries.
mkdir -p "$WORK/bad-libs"
for lib in libfreetype.so.6 libfontconfig.so.1; do
  head -c 2048 /dev/urandom >"$WORK/bad-libs/$lib"
done
# Each run starts with nothing remembered from other runs; "game:" settings
# reach the game alone, not the X server and tools around it; "record:fifo"
# puts a FIFO where the font record lies, which nobody ever writes to;
# "err:one-line": standard error holds nothing but the line the case says. The GL
# driver's shader cache stays where it was (Mesa adds its mesa_shader_cache
# folder to the one named): in an empty folder every run would compile its
# shaders anew, which a loaded machine takes seconds over.
export MESA_SHADER_CACHE_DIR=${MESA_SHADER_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}}
export XDG_CACHE_HOME=$WORK/cache
mkdir -p "$XDG_CACHE_HOME"
for kv in $envs; do
  kv=${kv//@EMPTYFC@/$WORK/empty-fonts.conf}
  kv=${kv//@BADLIBS@/$WORK/bad-libs}
  kv=${kv//@NOCARD@/$WORK/no-card.conf}
  case $kv in
    game:*) GAME_ENV+=("${kv#game:}") ;;
    err:one-line) ONE_LINE=1 ;;
    record:fifo)
      mkdir -p "$XDG_CACHE_HOME/tessarok"
      mkfifo "$XDG_CACHE_HOME/tessarok/font" || fail "could not make a FIFO"
      RECORD_FIFO=1 ;;
    *) export "$kv" ;;
  esac
done

if [[ $screen == none ]]; then
  unset DISPLAY WAYLAND_DISPLAY
else
  start_xvfb "$screen"
fi
start_game "$RUNDIR"

if [[ $want_rc == 0 ]]; then
  main_window
  park_pointer
  # Cues are wanted often: clicks on the board and a new game (the first
  # spawn has already asked for one at start).
  for rc in "4 4" "2 3" "6 2"; do
    # shellcheck disable=SC2086
    click_cell $rc
  done
  hold n
  wait_frames 30  # the new game's pieces have landed
  toggle_gap
  hold v
  shoot flat
  if [[ $screen == *x24 ]]; then
    board flat >"$WORK/flat.board"
    is_flat "$WORK/flat.board" || fail "the game does not draw its board: $(grep -c other "$WORK/flat.board") cells unexpected"
  else
    # Fewer colour bits: only ask for a board that is not black.
    read -r -a m <<<"$(region_mean flat 160 100 320 400)"
    ((m[0] + m[1] + m[2] > 60)) || fail "nothing drawn on a ${screen} screen: mean ${m[*]}"
  fi
  hold Escape
fi
wait_exit 20
((RC < 128)) || fail "the game died of signal $((RC - 128))"
[[ $RC == "$want_rc" ]] || fail "exit code $RC, expected $want_rc"
if [[ -n ${RECORD_FIFO:-} && ! -p $XDG_CACHE_HOME/tessarok/font ]]; then
  fail "the FIFO where the font record lies was replaced: $(ls -l "$XDG_CACHE_HOME/tessarok/font" 2>&1)"
fi

echo "--- standard error ($(wc -l <"$WORK/err") lines):"
cat "$WORK/err"
if [[ -n $says ]]; then
  n=$(grep -cE "$says" "$WORK/err")
  [[ $n == 1 ]] || fail "standard error should say it once (/$says/), says it $n times"
  if [[ -n $with_next ]]; then
    mapfile -t lines <"$WORK/err"
    found=""
    for ((i = 0; i < ${#lines[@]}; i++)); do
      [[ ${lines[i]} =~ $says && ${lines[i]}$'\n'${lines[i + 1]:-} =~ $with_next ]] && found=1
    done
    [[ -n $found ]] || fail "the line saying /$says/ and the next do not say /$with_next/"
  fi
fi
if [[ -n ${ONE_LINE:-} ]]; then
  n=$(wc -l <"$WORK/err")
  [[ $n == 1 ]] || fail "standard error should hold the game's one line, holds $n"
fi
# Whatever the game says, it says once.
dup=$(sort "$WORK/err" | uniq -d)
[[ -z $dup ]] || fail "repeated on standard error: $dup"
echo "PASS: $CASE"
