#!/usr/bin/env bash
# Start-up, memory and CPU of fatebook against a bare SDL2 program that shows one full-window
# picture, both under the same Xvfb, runs interleaved so that the machine's drift hits both alike.
#   bench/startup/run.sh [BUILD_DIR] [--size 1280x720] [--runs 7] [--seconds 20] [--no-particles]
#                        [--timeline] [--data DIR] [-- extra fatebook args]
# --data copies DIR (a data folder with installed story packs) as every run's data folder, so that
# "-- --warp n0001 --character FERRIK" measures a node with its pictures.
# Prints, per program, the median time to the first picture and to a settled screen (from the
# launch, by polling the X screen), the peak RSS, and the CPU used over the watch, then the ratios.
# "fatebook still" is the same with the visual effects switched off in the player's settings (no
# menu fog): the screen at rest, where the CPU is the idle cost.
# Then the particle effects in a window over the title picture (bench_startup_particles, the same
# renderer choice as the game's): the main menu's fog, a node's embers and smoke, and all ten effects
# of the demo story; CPU over the watch and frames painted per second, medians of the runs.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$top/build
size=1280x720 runs=7 seconds=20 extra=() particles=1 timeline=0 data=
[ $# -gt 0 ] && [ "${1#--}" = "$1" ] && { build=$(cd "$1" && pwd); shift; }
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --no-particles) particles=0; shift ;;
    --timeline) timeline=1; shift ;;
    --data) data=$(cd "$2" && pwd); shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
done
w=${size%x*} h=${size#*x}
picture=$build/resources/Sprites/013.png
for f in "$build/fatebook" "$build/bench/bench_startup_bare" "$build/bench/bench_startup_xpoll" \
         "$build/bench/bench_startup_particles" "$build/bench/bench_startup_still_prefs" "$picture"; do
  [ -e "$f" ] || { echo "missing $f (build with benchmarks on)" >&2; exit 2; }
done
work=$(mktemp -d)
# A display nobody holds (other benchmarks may run their own Xvfb at the same time).
n=$((50 + RANDOM % 200))
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((50 + RANDOM % 200)); done
display=:$n
Xvfb "$display" -screen 0 "${w}x${h}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || sleep 1

# Without a GPU device the game draws in software (platform/sdl); the yardstick does the same there,
# as SDL would otherwise make it a software GL context, which alone takes longer than its window.
bare_env=()
compgen -G "/dev/dri/card*" >/dev/null || compgen -G "/dev/dri/renderD*" >/dev/null ||
  bare_env=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)

clk_tck=$(getconf CLK_TCK)
# one run: prints "first settled peak_kib cpu_percent"; with $log set, the program's stderr goes
# there, after a first line with the launch instant on the wall clock (what the log's times are on)
measure() {
  local start real pid poll ticks0 ticks1
  read -r start real < <(python3 -c 'import time; print(time.clock_gettime_ns(time.CLOCK_MONOTONIC), time.time_ns())')
  if [ -n "${log:-}" ]; then
    echo "launch $real" > "$log"
    "$@" >/dev/null 2>>"$log" &
  else
    "$@" >/dev/null 2>&1 &
  fi
  pid=$!
  poll=$("$build/bench/bench_startup_xpoll" "$start" 15000 1500)
  ticks0=$(awk '{print $14+$15}' /proc/$pid/stat)
  sleep "$seconds"
  ticks1=$(awk '{print $14+$15}' /proc/$pid/stat)
  local peak
  peak=$(awk '/VmHWM/{print $2}' /proc/$pid/status)
  kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
  echo "${poll#first } $peak $(( (ticks1 - ticks0) * 100 * 100 / clk_tck / seconds ))" | sed 's/ settled / /'
}

# one particle run: prints "cpu_percent loop_frames_per_second painted_per_second busy_ms_per_frame"
# (after 2 s to settle)
measure_fx() {
  local pid ticks0 ticks1 a b
  "$build/bench/bench_startup_particles" "$w" "$h" "$@" > "$work/fx.out" 2>/dev/null &
  pid=$!
  sleep 2
  ticks0=$(awk '{print $14+$15}' /proc/$pid/stat); a=$(tail -1 "$work/fx.out")
  sleep "$seconds"
  ticks1=$(awk '{print $14+$15}' /proc/$pid/stat); b=$(tail -1 "$work/fx.out")
  kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
  echo "$(( (ticks1 - ticks0) * 100 * 100 / clk_tck / seconds )) $a $b" |
    awk '{d = ($6 - $2) / 1000; printf "%d %.1f %.1f %.2f\n", $1, ($7 - $3) / d, ($8 - $4) / d, ($9 - $5) / 1000 / ($7 - $3)}'
}
fx_names=(fog node all)
fx_args=("Menu/FogMainMenu" "embers smoke" "all")

: > "$work/game"; : > "$work/still"; : > "$work/bare"
for n in "${fx_names[@]}"; do : > "$work/fx_$n"; done
fresh_data() {
  rm -rf "$work/data"
  if [ -n "$data" ]; then cp -r "$data" "$work/data"; else mkdir -p "$work/data"; fi
}
for i in $(seq "$runs"); do
  fresh_data
  log=$work/log_game_$i measure "$build/fatebook" --data-dir "$work/data" --window "$size" "${extra[@]}" >> "$work/game"
  fresh_data; "$build/bench/bench_startup_still_prefs" "$work/data"
  log=$work/log_still_$i measure "$build/fatebook" --data-dir "$work/data" --window "$size" "${extra[@]}" >> "$work/still"
  log= measure env "${bare_env[@]}" "$build/bench/bench_startup_bare" "$picture" "$w" "$h" >> "$work/bare"
  if [ "$particles" = 1 ]; then
    for k in "${!fx_names[@]}"; do
      # shellcheck disable=SC2086
      measure_fx ${fx_args[$k]} >> "$work/fx_${fx_names[$k]}"
    done
  fi
  echo "run $i/$runs done" >&2
done

python3 - "$work/game" "$work/still" "$work/bare" "$size" <<'PY'
import statistics, sys
def load(p):
    rows = [list(map(float, l.split())) for l in open(p) if l.strip()]
    return [statistics.median(c) for c in zip(*rows)]
g, s, b = load(sys.argv[1]), load(sys.argv[2]), load(sys.argv[3])
print(f"size {sys.argv[4]}, medians of {sum(1 for _ in open(sys.argv[1]))} interleaved runs")
print(f"{'':15} {'first ms':>10} {'settled ms':>11} {'peak MiB':>9} {'CPU %':>7}")
for name, r in (("fatebook", g), ("fatebook still", s), ("bare SDL2", b)):
    print(f"{name:15} {r[0]:10.0f} {r[1]:11.0f} {r[2]/1024:9.1f} {r[3]/100:7.1f}")
for name, r in (("ratio", g), ("ratio still", s)):
    print(f"{name:15} {r[0]/b[0]:10.2f} {r[1]/b[1]:11.2f} {r[2]/b[2]:9.2f} {'':>7}")
PY
# The game's own log: every line's time from the launch (the first occurrence of each line, in the
# order of the first run), medians of the runs; the two frames the app marks are the budget's.
python3 - "$work" "$timeline" <<'PY'
import datetime, glob, re, statistics, sys
work, full = sys.argv[1], sys.argv[2] == "1"
line_re = re.compile(r"^\[(\d\d):(\d\d):(\d\d)\.(\d{3})\] \[[a-z]+\] (.*)$")
def offsets(path):
    rows = open(path, errors="replace").read().splitlines()
    launch = datetime.datetime.fromtimestamp(int(rows[0].split()[1]) / 1e9)
    day0 = launch.hour * 3600 + launch.minute * 60 + launch.second + launch.microsecond / 1e6
    seen = {}
    for r in rows[1:]:
        m = line_re.match(r)
        if not m:
            continue
        t = int(m[1]) * 3600 + int(m[2]) * 60 + int(m[3]) + int(m[4]) / 1000
        key = re.sub(r"\d+(\.\d+)?", "#", m[5])[:90]
        seen.setdefault(key, ((t - day0) % 86400) * 1000)
    return seen
for kind in ("game", "still"):
    runs = [offsets(p) for p in sorted(glob.glob(f"{work}/log_{kind}_*"))]
    if not runs:
        continue
    def med(key):
        v = [r[key] for r in runs if key in r]
        return statistics.median(v) if v else float("nan")
    first = med("App: first frame drawn")
    menu = med("App: first frame of the main menu drawn")
    print(f"fatebook{' still' if kind == 'still' else ''}: first frame drawn {first:.0f} ms, "
          f"first main-menu frame drawn {menu:.0f} ms (the game's log, from the launch)")
    if full and kind == "game":
        print("timeline (ms from the launch, medians):")
        for key in runs[0]:
            print(f"  {med(key):7.1f}  {key}")
PY
if [ "$particles" = 1 ]; then
  python3 - "$work" "${fx_names[@]}" <<'PY'
import statistics, sys
work = sys.argv[1]
print(f"{'particles':10} {'CPU %':>7} {'frames/s':>9} {'painted/s':>10} {'busy ms':>8}")
for n in sys.argv[2:]:
    rows = [list(map(float, l.split())) for l in open(f"{work}/fx_{n}") if l.strip()]
    cpu, fps, painted, busy = (statistics.median(c) for c in zip(*rows))
    print(f"{n:10} {cpu/100:7.1f} {fps:9.1f} {painted:10.1f} {busy:8.2f}")
PY
fi
