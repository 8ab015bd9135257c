#!/bin/sh
# The cost of whole runs of the zolk binary, side by side with `zolk --version` (the
# cost of starting at all): the headless batch run of examples/sc_lowpass.bat and of
# the Q = 30 biquad (hq_biquad.bat, 60 points), and ngspice on the same biquad when it
# is installed (one gear-integrated impulse run of 5,600 periods). Prints the mean of
# each and the ratios. Needs hyperfine (Debian package hyperfine).
#
#   bench/batch_cost.sh [ZOLK [BIQUAD_DIR [RUNS]]]
#     ZOLK        the binary (default build/release/zolk)
#     BIQUAD_DIR  where hq_biquad.net, .bat and hq_biquad_ngspice.cir are
#                 (default ../shared/perf, beside the checkout)
#     RUNS        runs of each command (default 200)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
zolk=$(realpath "${1:-$here/build/release/zolk}")
biquad=$(realpath -m "${2:-$here/../shared/perf}")
runs=${3:-200}
command -v hyperfine >/dev/null || { echo "needs hyperfine: apt-get install -y hyperfine" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here"/examples/sc_lowpass.net "$here"/examples/sc_lowpass.bat "$here"/examples/sc_lowpass.sgr "$work"/
have_biquad=0
if [ -f "$biquad/hq_biquad.bat" ]; then
  cp "$biquad"/hq_biquad.net "$biquad"/hq_biquad.bat "$work"/
  have_biquad=1
fi
cd "$work"
# No display: the headless runs are what is measured, whatever the session offers.
unset DISPLAY WAYLAND_DISPLAY || true
set -- "$zolk --version" "$zolk --video headless sc_lowpass.bat"
[ $have_biquad = 1 ] && set -- "$@" "$zolk --video headless hq_biquad.bat"
hyperfine -N -w 10 -r "$runs" --export-json times.json "$@" >/dev/null 2>log || { cat log; exit 1; }
if [ $have_biquad = 1 ] && command -v ngspice >/dev/null; then
  cp "$biquad"/hq_biquad_ngspice.cir .
  # ngspice ends with status 1 after a batch run without plots; the data are written.
  hyperfine -N -i -w 1 -r 5 --export-json spice.json "ngspice -b hq_biquad_ngspice.cir" >/dev/null 2>log ||
    { cat log; exit 1; }
fi
python3 - <<'PY'
import json, os
runs = json.load(open("times.json"))["results"]
if os.path.exists("spice.json"):
    runs += json.load(open("spice.json"))["results"]
mean = {r["command"].split("/")[-1]: r["mean"] * 1e3 for r in runs}
for name, ms in mean.items():
    print(f"{ms:10.3f} ms  {name}")
names = list(mean)
version, lowpass = mean[names[0]], mean[names[1]]
print(f"sc_lowpass batch / --version: {lowpass / version:.2f}")
biquad = [n for n in names if "hq_biquad.bat" in n]
spice = [n for n in names if n.startswith("ngspice")]
if biquad and spice:
    print(f"ngspice / hq_biquad batch:    {mean[spice[0]] / mean[biquad[0]]:.0f}")
PY
