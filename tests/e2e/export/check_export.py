#!/usr/bin/env python3
"""Reads ZOLK's export files back as another program would and checks them.

usage: check_export.py DIR [--expect-functions N]

For every <name>.function.json in DIR beside a <name>.frequency.csv, the gain and the
phase are computed again from the exported coefficients (numpy, in the sampling mode the
JSON names) and compared with the CSV; a <name>.olk beside them must hold the same
numbers in its frequency-response table, to the digits it prints. Every SVG must be valid
XML; it is rendered with rsvg-convert and the curve is looked for, in the picture, where
the CSV (or the JSON's roots) put it. Exits 77 (skipped) when numpy, Pillow or
rsvg-convert is missing.
"""
import argparse
import csv
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SKIPPED = 77
GAIN_TOLERANCE = 1e-9   # dB
PHASE_TOLERANCE = 1e-7  # degrees
# The program's factors for 10/ln 10 and 180/pi, to ten digits: the exported gains and
# phases were made with these.
DB_PER_LN_SQUARE = 4.342944819
DEG_PER_RAD = 57.29577951
SVG = "{http://www.w3.org/2000/svg}"
DARK = 110      # a grey level below this is ink (the grid and the band are lighter)

try:
    import numpy as np
    from PIL import Image
except ImportError as missing:
    print(f"skipped: {missing.name} is not installed (Debian python3-numpy, python3-pil)")
    sys.exit(SKIPPED)


class Failures:
    def __init__(self):
        self.items = []
        self.checks = 0

    def check(self, ok, message):
        self.checks += 1
        if not ok:
            self.items.append(message)


def read_csv(path):
    with open(path, newline="") as f:
        rows = list(csv.reader(f))
    return rows[0], rows[1:]


def column(header, rows, name):
    k = header.index(name)
    return np.array([float(r[k]) for r in rows])


def network_value(function, theta):
    """T at the angles theta, with the factor of the sampling mode."""
    n = function["phases"]
    g = np.array(function["numerator"]["coefficients"], dtype=float)
    d = np.array(function["denominator"]["coefficients"], dtype=float)
    w = np.exp(1j * theta / n)
    z = np.exp(1j * theta)
    t = np.polyval(g[::-1], w) / np.polyval(d[::-1], z)
    x = theta / n
    safe = np.where(x == 0, 1.0, x)
    hold = np.where(x == 0, 1.0 / n, (np.sin(safe) + 1j * (np.cos(safe) - 1)) / (safe * n))
    mode = function["sampling_mode"]
    if mode == "impulse":
        return t / n
    if mode == "sample/hold":
        return t * hold
    if mode == "none":
        # Equal degrees in w leave a direct path b that is not held.
        b = g[-1] if (len(d) - 1) * n == len(g) - 1 else 0.0
        return (t - b) * hold * np.exp(1j * x) + b / n
    raise ValueError(f"unknown sampling mode {mode!r}")


def check_function(name, directory, failures):
    with open(os.path.join(directory, name + ".function.json")) as f:
        function = json.load(f)
    header, rows = read_csv(os.path.join(directory, name + ".frequency.csv"))
    failures.check(len(rows) > 1, f"{name}: no rows in the frequency CSV")
    hertz = header[0] == "frequency_Hz"
    f = column(header, rows, header[0])
    theta = f / function["sampling_frequency_hz"] * (2 * math.pi if hertz else 1.0)
    t = network_value(function, theta)
    gain = DB_PER_LN_SQUARE * np.log(t.real ** 2 + t.imag ** 2)
    phase = DEG_PER_RAD * np.arctan2(t.imag, t.real)
    csv_gain = column(header, rows, "gain_dB")
    csv_phase = column(header, rows, "phase_deg")
    worst_gain = np.max(np.abs(gain - csv_gain))
    worst_phase = np.max(np.abs((phase - csv_phase + 180) % 360 - 180))
    failures.check(worst_gain <= GAIN_TOLERANCE,
                   f"{name}: gain from the coefficients differs by {worst_gain:.3g} dB")
    failures.check(worst_phase <= PHASE_TOLERANCE,
                   f"{name}: phase from the coefficients differs by {worst_phase:.3g} deg")
    return function, header, rows


def report_table(path, title, skip):
    """The rows of the last table of a report under the line `title`, `skip` lines on."""
    with open(path, newline="") as f:
        lines = f.read().split("\r\n")
    starts = [i for i, line in enumerate(lines) if line == title]
    if not starts:
        return None
    table = []
    for line in lines[starts[-1] + skip:]:
        words = line.split()
        if not words:
            break
        # The report writes an infinite gain (a pole on the unit circle) as "unbounded".
        table.append([math.inf if w == "unbounded" else float(w) for w in words])
    return table


def check_report(name, directory, header, rows, failures, transient=False):
    """The CSV holds the numbers of the report's table of the same run, to its digits."""
    path = os.path.join(directory, name + ".olk")
    if not os.path.exists(path):
        return
    if transient:
        table = report_table(path, "Transient response:", 6)
        rows = [r[:3] for r in rows]  # the phase step and the clock phase are the CSV's own
    else:
        table = report_table(path, "Frequency response", 5)
    if table is None:
        return
    failures.check(len(table) == len(rows),
                   f"{name}: {len(table)} report rows, {len(rows)} CSV rows")
    for i, (printed, exported) in enumerate(zip(table, rows)):
        failures.check(len(printed) == len(exported), f"{name}: row {i} has other columns")
        for k, (p, e) in enumerate(zip(printed, exported)):
            e = float(e)
            if math.isinf(p) or math.isinf(e):
                failures.check(p == e, f"{name}: row {i} column {header[k]}: report {p!r}, CSV {e!r}")
                continue
            # 15 decimals, or the 12 significant digits of the delay's exponent form;
            # reading either text back may round to the neighbouring 8-byte real.
            limit = 0.5e-11 * abs(e) if k == 3 and not transient else 0.5e-15
            limit = limit * (1 + 1e-9) + 4 * math.ulp(e)
            failures.check(abs(p - e) <= limit,
                           f"{name}: row {i} column {header[k]}: report {p!r}, CSV {e!r}")


def check_noise(name, directory, path, failures):
    """The noise CSV holds the numbers of the report's noise block: frequency, dB, and the
    output and input-referred densities the report prints with 12 significant digits."""
    header, rows = read_csv(path)
    report = os.path.join(directory, name + ".olk")
    table = report_table(report, "Output noise", 5) if os.path.exists(report) else None
    failures.check(table is not None, f"{name}: no noise block in the report")
    if table is None:
        return
    failures.check(len(table) == len(rows), f"{name}: {len(table)} noise rows, {len(rows)} CSV rows")
    for i, (printed, exported) in enumerate(zip(table, rows)):
        for p, e in ((printed[0], float(exported[0])), (printed[2], float(exported[1]))):
            failures.check(abs(p - e) <= 0.5e-15 * (1 + 1e-9) + 4 * math.ulp(e),
                           f"{name}: noise row {i}: report {p!r}, CSV {e!r}")
        failures.check(len(exported) == 4, f"{name}: noise row {i}: {len(exported)} columns")
        for p, e in zip((printed[1], printed[3]), (float(x) for x in exported[2:4])):
            failures.check(p == e or abs(p - e) <= 0.5e-11 * (1 + 1e-6) * abs(e),
                           f"{name}: noise density row {i}: report {p!r}, CSV {e!r}")


class Rendered:
    """An SVG parsed as XML and rendered to grey levels."""

    def __init__(self, path, work, failures):
        self.root = ET.parse(path).getroot()  # raises on a file that is not XML
        failures.check(self.root.tag == SVG + "svg", f"{path}: root element {self.root.tag}")
        png = os.path.join(work, os.path.basename(path) + ".png")
        subprocess.run(["rsvg-convert", "-z", "3", "-o", png, path], check=True)
        self.image = np.asarray(Image.open(png).convert("L"), dtype=int)
        self.scale = self.image.shape[1] / float(self.root.get("width"))

    def panel(self, ident):
        for rect in self.root.iter(SVG + "rect"):
            if rect.get("id") == ident:
                return Panel(rect)
        return None

    def darkest(self, x, y, radius):
        """The darkest grey level within `radius` user units of (x, y)."""
        px, py, r = x * self.scale, y * self.scale, radius * self.scale
        x0, x1 = int(math.floor(px - r)), int(math.ceil(px + r)) + 1
        y0, y1 = int(math.floor(py - r)), int(math.ceil(py + r)) + 1
        h, w = self.image.shape
        window = self.image[max(y0, 0):min(y1, h), max(x0, 0):min(x1, w)]
        return int(window.min()) if window.size else 255


class Panel:
    def __init__(self, rect):
        self.x, self.y = float(rect.get("x")), float(rect.get("y"))
        self.w, self.h = float(rect.get("width")), float(rect.get("height"))
        self.xmin, self.xmax = map(float, rect.get("data-x-range").split())
        self.ymin, self.ymax = map(float, rect.get("data-y-range").split())
        self.log = rect.get("data-x-scale") == "log"

    def inside(self, xv, yv, margin=0.03):
        fx, fy = self.fx(xv), (yv - self.ymin) / (self.ymax - self.ymin)
        return margin < fx < 1 - margin and margin < fy < 1 - margin

    def fx(self, xv):
        if self.log:
            return math.log(xv / self.xmin) / math.log(self.xmax / self.xmin)
        return (xv - self.xmin) / (self.xmax - self.xmin)

    def at(self, xv, yv):
        return (self.x + self.fx(xv) * self.w,
                self.y + self.h - (yv - self.ymin) / (self.ymax - self.ymin) * self.h)


def probe_curve(picture, panel, xs, ys, what, failures, first=0):
    """The curve is ink at sampled points of the CSV, and mostly not ink well away."""
    if panel is None:
        failures.check(False, f"{what}: no panel")
        return
    points = [(x, y) for x, y in list(zip(xs, ys))[first:] if panel.inside(x, y)]
    points = points[:: max(1, len(points) // 12)]
    failures.check(len(points) >= 3, f"{what}: fewer than 3 points inside the view")
    for x, y in points:
        px, py = panel.at(x, y)
        failures.check(picture.darkest(px, py, 1.0) < DARK,
                       f"{what}: no curve at ({x:.6g}, {y:.6g}), grey {picture.darkest(px, py, 1.0)}")
    away = [panel.at(x, y) for x, y in points]
    light = sum(picture.darkest(px, py + 0.3 * panel.h if py < panel.y + panel.h / 2 else py - 0.3 * panel.h, 1.0) >= DARK
                for px, py in away)
    failures.check(light >= 0.6 * len(away), f"{what}: ink almost everywhere, the probe proves nothing")


def check_figures(name, directory, work, function, failures):
    path = lambda what: os.path.join(directory, f"{name}.{what}")
    if os.path.exists(path("frequency.svg")):
        header, rows = read_csv(path("frequency.csv"))
        f = column(header, rows, header[0])
        picture = Rendered(path("frequency.svg"), work, failures)
        probe_curve(picture, picture.panel("gain-panel"), f, column(header, rows, "gain_dB"),
                    f"{name} gain", failures)
        if picture.panel("phase-panel") is not None:
            probe_curve(picture, picture.panel("phase-panel"), f, column(header, rows, "phase_deg"),
                        f"{name} phase", failures)
        if picture.panel("delay-panel") is not None:
            probe_curve(picture, picture.panel("delay-panel"), f,
                        column(header, rows, "group_delay_s"), f"{name} delay", failures, first=1)
    if os.path.exists(path("pole-zero.svg")):
        picture = Rendered(path("pole-zero.svg"), work, failures)
        panel = picture.panel("pole-zero-panel")
        roots = (function.get("poles") or []) + (function.get("zeros") or [])
        shown = [r for r in roots if panel.inside(r[0], r[1], 0)]
        failures.check(len(shown) > 0 or not roots, f"{name}: no root inside the pole-zero view")
        for re, im in shown:
            px, py = panel.at(re, im)
            failures.check(picture.darkest(px, py, 4.5) < DARK,
                           f"{name}: no mark at root {re:.6g}{im:+.6g}j")
    if os.path.exists(path("transient.svg")):
        header, rows = read_csv(path("transient.csv"))
        picture = Rendered(path("transient.svg"), work, failures)
        probe_curve(picture, picture.panel("transient-panel"), column(header, rows, "time_s"),
                    column(header, rows, "output_V"), f"{name} transient output", failures)
    if os.path.exists(path("spectrum.svg")):
        header, rows = read_csv(path("spectrum.csv"))
        picture = Rendered(path("spectrum.svg"), work, failures)
        panel = picture.panel("spectrum-panel")
        for f, g in zip(column(header, rows, header[2]), column(header, rows, "gain_dB")):
            if panel.inside(f, g, 0.01):
                px, py = panel.at(f, g)
                failures.check(picture.darkest(px, py, 1.5) < DARK,
                               f"{name}: no spectral line top at ({f:.6g} , {g:.6g})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("directory")
    parser.add_argument("--expect-functions", type=int, default=1)
    args = parser.parse_args()
    if shutil.which("rsvg-convert") is None:
        print("skipped: rsvg-convert is not installed (Debian librsvg2-bin)")
        return SKIPPED
    failures = Failures()
    names = sorted(n[: -len(".function.json")] for n in os.listdir(args.directory)
                   if n.endswith(".function.json"))
    failures.check(len(names) >= args.expect_functions,
                   f"{len(names)} network functions, expected {args.expect_functions}")
    with tempfile.TemporaryDirectory() as work:
        for svg in sorted(n for n in os.listdir(args.directory) if n.endswith(".svg")):
            Rendered(os.path.join(args.directory, svg), work, failures)
        for name in names:
            with open(os.path.join(args.directory, name + ".function.json")) as f:
                function = json.load(f)
            if os.path.exists(os.path.join(args.directory, name + ".frequency.csv")):
                function, header, rows = check_function(name, args.directory, failures)
                check_report(name, args.directory, header, rows, failures)
            transient = os.path.join(args.directory, name + ".transient.csv")
            if os.path.exists(transient):
                header, rows = read_csv(transient)
                check_report(name, args.directory, header, rows, failures, transient=True)
            noise = os.path.join(args.directory, name + ".noise.csv")
            if os.path.exists(noise):
                check_noise(name, args.directory, noise, failures)
            check_figures(name, args.directory, work, function, failures)
    for message in failures.items[:40]:
        print("FAIL", message)
    print(f"{failures.checks} checks, {len(failures.items)} failed, {len(names)} functions")
    return 1 if failures.items else 0


if __name__ == "__main__":
    sys.exit(main())
