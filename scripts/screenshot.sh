#!/usr/bin/env bash
# Makes docs/screenshot.png: starts the real program on a virtual X server of its own, makes a
# small drawing through its windows with real key presses and clicks, and captures the main
# window. Run it again after the interface changes.
#
#   bash scripts/screenshot.sh [--lang en|zh] [--build-dir DIR] [--out FILE]
#
# --lang is handed to the program; without it the program starts in its default language.
# The program is built in DIR (default build/, Release) first. Needs xvfb, xdotool, openbox and
# imagemagick; run as root, it installs what is missing. SCREENSHOT_DISPLAY=:N picks the X
# display; by default Xvfb takes a free one.
set -euo pipefail
cd "$(dirname "$0")/.."

lang=
build_dir=build
out=docs/screenshot.png
while (($#)); do
  case "$1" in
  --lang) lang=${2:?--lang needs en or zh}; shift 2 ;;
  --build-dir) build_dir=${2:?--build-dir needs a folder}; shift 2 ;;
  --out) out=${2:?--out needs a file name}; shift 2 ;;
  *) sed -n '6,11p' "$0" >&2; exit 2 ;;
  esac
done

missing=()
for tool in Xvfb xdotool openbox convert import; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing: ${missing[*]}. Run this script as root, or:" >&2
    echo "  sudo apt-get install xvfb xdotool openbox imagemagick" >&2
    exit 1
  fi
  bash scripts/install-deps.sh --screenshot
fi

# Built from the sources as they are, so the picture shows the current interface.
if [[ ! -f $build_dir/CMakeCache.txt ]]; then
  bash scripts/install-deps.sh
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIVARO_BUILD_TESTS=OFF
fi
cmake --build "$build_dir" --target mivaro
program=$(realpath "$build_dir/bin/mivaro")

work=$(mktemp -d "${TMPDIR:-/tmp}/mivaro-screenshot.XXXXXX")
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A screen of its own, so nothing of the user's desktop shows or is touched.
screen=1280x800x24
if [[ -n ${SCREENSHOT_DISPLAY:-} ]]; then
  if DISPLAY=$SCREENSHOT_DISPLAY xdotool getdisplaygeometry >/dev/null 2>&1; then
    echo "Display $SCREENSHOT_DISPLAY is taken; choose another or leave SCREENSHOT_DISPLAY unset." >&2
    exit 1
  fi
  Xvfb "$SCREENSHOT_DISPLAY" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=$SCREENSHOT_DISPLAY
else
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
  export DISPLAY=:$(head -n1 "$work/display")
fi
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
if ! kill -0 "${pids[0]}" 2>/dev/null || ! xdotool getdisplaygeometry >/dev/null; then
  echo "The virtual X server did not start." >&2
  exit 1
fi

# A private home: the program's settings, its file types and the window manager's files go there.
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$HOME" "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8
unset LC_ALL LC_MESSAGES LANGUAGE

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

# The windows are found by their captions, which follow the interface's language.
record_caption='^绘图记录$'
[[ $lang == en ]] && record_caption='^Drawing record$'
lang_args=()
[[ -n $lang ]] && lang_args=(--lang "$lang")

fail() {
  echo "$1" >&2
  [[ -s $work/program.log ]] && sed 's/^/  program: /' "$work/program.log" >&2
  exit 1
}

start_program() {
  "$program" "${lang_args[@]}" "$@" >"$work/program.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  main=$(timeout 60 xdotool search --sync --onlyvisible --name '^MivaroIV - ' | head -n1 || true)
  [[ -n $main ]] || fail "The main window did not appear."
  sleep 2
}

quit_program() {
  xdotool windowactivate --sync "$main" key ctrl+q
  for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || return 0; sleep 0.1; done
  fail "The program did not quit."
}

# First start, with the tool windows floating as a new user sees them: the drawing is typed
# into the record grid, line by line, and saved through the file dialog.
start_program
record=$(timeout 30 xdotool search --sync --onlyvisible --name "$record_caption" | head -n1 || true)
[[ -n $record ]] || fail "No window is captioned ${record_caption//[\^\$]/}."
xdotool windowactivate --sync "$record"
# Tall enough to show every line typed, so none scrolls out of reach.
eval "$(xdotool getwindowgeometry --shell "$record")"
xdotool windowsize --sync "$record" "$WIDTH" 260
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$record")"
# Places inside the record window: the grid's lines are 20 pixels high under its heading; the
# buttons (添加, 删除, 绘制图像, 参数设置) sit in the bottom right corner.
line_y() { echo $((35 + 20 * ($1 - 1))); }
type_x=100
expression_x=380
add_x=$((WIDTH - 302))
add_y=$((HEIGHT - 17))

# entry LINE TYPE EXPRESSION [DOMAIN]: TYPE is the place in the type list (0 function,
# 1 figure, 2 parametric, 3 text); a new line is added first except for line 1.
typed_types=()
typed_expressions=()
entry() {
  typed_types+=("$(($2 + 1))")
  typed_expressions+=("$3")
  if (($1 > 1)); then
    xdotool mousemove --window "$record" "$add_x" "$add_y" click 1
    sleep 0.5
  fi
  if (($2 > 0)); then
    xdotool mousemove --window "$record" "$type_x" "$(line_y "$1")" click 1
    sleep 0.3
    xdotool key F2
    sleep 1
    for _ in $(seq "$2"); do xdotool key Down; done
    xdotool key Return
    sleep 0.3
  fi
  xdotool mousemove --window "$record" "$expression_x" "$(line_y "$1")" click 1
  sleep 0.3
  xdotool type --delay 15 "$3"
  xdotool key Return
  sleep 0.3
  if [[ -n ${4:-} ]]; then
    xdotool key Right
    xdotool type --delay 15 "$4"
    xdotool key Return
    sleep 0.3
  fi
}

entry 1 0 'f(x){#C0392B,2}=3*sin(x)'
entry 2 0 'g(x){#2471A3,2}=x^2/4-5' '[-8,8]'
entry 3 0 'h(x){#1E8449,2}=2*sqrt(x)' '[0,a)'
entry 4 1 'ELLIPSE(M,-14,-5,-7,-10,T,#F5B041)'
entry 5 1 'LEGEND(M,11,-6)'
entry 6 3 'Mivaro,M,-17,10,Liberation Sans,20,T,F,F,F,#284678'
xdotool key F5
sleep 2

document=$work/screenshot.mvr
xdotool key ctrl+s
sleep 2
xdotool type --delay 15 "$document"
xdotool key Return
sleep 1
[[ -s $document ]] || fail "Saving the drawing failed."
# A click that missed its place (after a change of the record window's layout) shows here.
dump=$("$(dirname "$program")/mivaro-cli" dump "$document")
types=$(grep -o '"type": [0-9]*' <<<"$dump" | grep -o '[0-9]*$' | paste -sd ' ')
[[ $types == "${typed_types[*]}" ]] ||
  fail "The saved drawing has entries of types ($types), not (${typed_types[*]}) as typed."
for expression in "${typed_expressions[@]}"; do
  grep -qF "\"expression\": \"$expression\"" <<<"$dump" ||
    fail "The saved drawing lacks the entry $expression."
done
quit_program

# Second start, with the tool windows docked to the main window so one capture shows the program
# whole: the colour and general option windows stay hidden to leave the canvas room.
config=$XDG_CONFIG_HOME/Mivaro/Mivaro.conf
sed -i -e 's/^docked=.*/docked=true/' -e '/^colourSelection\\visible=/d' \
  -e '/^generalOptions\\visible=/d' "$config"
sed -i -e '/^\[ToolWindows\]$/a colourSelection\\visible=false\ngeneralOptions\\visible=false' "$config"
start_program "$document"
xdotool windowactivate --sync "$main" key F5
sleep 3

mkdir -p "$(dirname "$out")"
import -window "$main" "$work/capture.png"
# A palette of 256 colours keeps the picture small and shows no difference on an interface.
convert "$work/capture.png" -strip -colors 256 -define png:compression-level=9 \
  -define png:compression-filter=5 "$out"
command -v optipng >/dev/null && optipng -quiet -o5 "$out"
quit_program
echo "$out"
