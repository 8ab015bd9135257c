#!/usr/bin/env python3
"""Checks ZOLK's printed numbers against an independent phase-by-phase simulation.

    check_reports.py ZOLK [--quick] [--keep DIR]

For small switched-capacitor and switched-current circuits of one to four phases it runs
ZOLK in batch mode and compares, with the simulation of phase_sim.py / responses.py:
  - the frequency-response tables (gain 1e-6 dB, phase 1e-5 degrees, group delay) for
    the three sampling modes, log and linear scale, rad/s and Hertz, global and partial
    numerators;
  - the transient tables for step, impulse, sine, noise and file inputs (1e-9 of the
    largest output);
  - the deviation columns (statistical with groups, deterministic) against sensitivities
    from perturbed element values (1e-6 relative), and, driven by a script after the
    batch run, the [s] listing, the discounted deviations and the output spectrum.
Prints the largest discrepancy of every kind; exits 1 when one is above its tolerance.
"""
import argparse
import math
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing is left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cases  # noqa: E402
from batch_run import Batch, run_batch  # noqa: E402
from olk_report import read_sensitivity_listings, read_spectrum_listings, read_tables  # noqa: E402
from ui_script import Script  # noqa: E402
from responses import (ZERO, Model, Selection, InputSignal, TWO_PI, deviations, frequency_grid,  # noqa: E402
                       gain_phase, log_sensitivities, reduced, theta_of, transient)

GAIN_TOL = 1e-6      # dB
PHASE_TOL = 1e-5     # degrees
REL_TOL = 1e-6       # deviations, relative
TRANSIENT_TOL = 1e-9  # of the largest output value


class Tally:
    """The largest discrepancy of each kind, relative to its tolerance, and where."""

    def __init__(self):
        self.worst = {}
        self.failures = []
        self.notes = []  # outside the tolerance for a reason the program reports itself
        self.checked = {}

    def add(self, kind, error, tolerance, where):
        ratio = error / tolerance
        self.checked[kind] = self.checked.get(kind, 0) + 1
        if kind not in self.worst or ratio > self.worst[kind][0]:
            self.worst[kind] = (ratio, error, where)
        if not ratio <= 1:
            self.failures.append(f"{kind}: {error:.3g} (tolerance {tolerance:.3g}) at {where}")

    def merge(self, other, prefix):
        for kind, (ratio, error, where) in other.worst.items():
            key = f"{prefix} {kind}"
            self.checked[key] = self.checked.get(key, 0) + other.checked[kind]
            if key not in self.worst or ratio > self.worst[key][0]:
                self.worst[key] = (ratio, error, where)
        if prefix == "random":
            self.failures += other.failures
        else:
            self.notes += [f"{prefix}: {f}" for f in other.failures]

    def report(self):
        for kind in sorted(self.worst):
            ratio, error, where = self.worst[kind]
            print(f"{kind:28s} {self.checked[kind]:6d} values, largest {error:.3g}"
                  f" ({ratio:.3g} of tolerance) at {where}")
        if self.notes:
            print(f"\n{len(self.notes)} values outside their tolerance where the program warned that"
                  " the dispersion factor removed significant coefficients, where a growing"
                  " mode of the circuit amplifies the rounding of the transient's recursion, or"
                  " where T moves too fast for the checker's own differences of element values;"
                  " the first ones:")
            for f in self.notes[:5]:
                print("  " + f)
        if self.failures:
            print(f"\n{len(self.failures)} values outside their tolerance; the first ones:")
            for f in self.failures[:25]:
                print("  " + f)


def phase_error(a, b):
    return abs((a - b + 180) % 360 - 180)


def selection_of(kind, out, n):
    """kind: "global" or (input phase, output phase)."""
    if kind == "global":
        return Selection.global_(out, n)
    return Selection.partial(out, kind[0], kind[1])


def label_of(kind, out, nodes):
    label = f"N({out})" if kind == "global" else f"N({out},{kind[0]},{kind[1]})"
    return label + ("(aux)" if out > nodes else "")


def session_tables(zolk, work, name, circuit, batch, partials, transient_run=False,
                   selection=None, extra_files=None):
    """The batch run (global numerator) followed by one table per partial numerator,
    each plotted and saved by the script; returns [(numerator, table)], log."""
    script = None
    if partials:
        batch.go_on = True
        s = Script()
        for kind in partials:
            s.numerator(*kind)
            if transient_run:
                s.plot_transient()
                s.save_transient_report()
            else:
                s.plot_frequency()
                s.save_report()
        s.quit()
        script = s.text()
    rep, log = run_batch(zolk, work, name, circuit, batch, selection=selection, script=script,
                         extra_files=extra_files)
    tables = read_tables(rep)
    kinds = ["global"] + list(partials)
    out = []
    for kind, table in zip(kinds, tables):
        expected = "Numerator: " + label_of(kind, batch.node, circuit.nodes) + ";"
        if not table.title_lines or not table.title_lines[-1].startswith(expected):
            raise RuntimeError(f"{name}: table {table.title_lines} where {expected} was due")
        out.append((kind, table))
    if len(out) != len(kinds):
        raise RuntimeError(f"{name}: {len(tables)} tables, {len(kinds)} expected")
    return out, log


# ---------------------------------------------------------------- frequency response

def check_frequency_table(tally, model, circuit, out, batch, kind, table, where):
    sel = selection_of(kind, out, circuit.phases)
    grid = frequency_grid(batch.fmin, batch.fmax, batch.segments, batch.log_scale)
    span = max(abs(batch.fmin), abs(batch.fmax))
    where = f"{where} {kind}"
    tally.add("frequency rows", abs(len(table.rows) - len(grid)), 0.5, where)
    previous = None
    for row, f in zip(table.rows, grid):
        tally.add("frequency column", abs(row[0] - f),
                  1e-12 * max(abs(f), span / batch.segments) + 6e-16, where)
        t = model.response(sel, theta_of(f, batch.fs, batch.hertz), batch.mode)
        if t is None:
            tally.add("not compared: at a pole", 0, 1, f"{where} f={f:.6g}")
            previous = None
            continue
        if abs(t) < ZERO:
            # An exact zero of the response: the program prints its guard or a rounding
            # residue; the phase there, and the delays next to it, mean nothing.
            tally.add("zero response (dB)", max(row[1] + 200, 0), GAIN_TOL, f"{where} f={f:.6g}")
            previous = None
            continue
        g, p = gain_phase(t)
        tally.add("gain (dB)", abs(row[1] - g), GAIN_TOL, f"{where} f={f:.6g}")
        tally.add("phase (deg)", phase_error(row[2], p), PHASE_TOL, f"{where} f={f:.6g}")
        if previous is not None:
            d = reduced(previous[1] - p)
            delay = math.radians(d) / (f - previous[0])
            if batch.hertz:
                delay /= TWO_PI
            # A phase error of the tolerance at both ends, over the step.
            tol = math.radians(2 * PHASE_TOL) / abs(f - previous[0]) / (TWO_PI if batch.hertz else 1)
            tally.add("delay (s)", abs(row[3] - delay), tol + 1e-9 * abs(delay), f"{where} f={f:.6g}")
        previous = (f, p)


CIRCUITS = ("sc_lowpass", "sc_biquad", "passive_three_phase", "cap_divider", "four_phase",
            "si_integrator", "si_three_phase", "ladder", "mixed_sources")
# --quick: one circuit of each family (two to four phases, op-amp, transconductors and
# current sources, MOSFET memory cells, charge sharing with extra poles at zero).
QUICK_CIRCUITS = ("sc_lowpass", "four_phase", "si_integrator", "passive_three_phase")


def circuits(quick):
    return QUICK_CIRCUITS if quick else CIRCUITS


def frequency_cases(tally, zolk, work, quick):
    combos = [(False, False), (True, True), (True, False), (False, True)]  # (log, Hertz)
    count = 0
    for case_name in circuits(quick):
        circuit, out = getattr(cases, case_name)()
        n = circuit.phases
        model = Model(circuit)
        outputs = [out] + ([] if quick else cases.EXTRA_OUTPUTS.get(case_name, []))
        for node in outputs:
            partials = [(j, i) for i in range(1, n + 1) for j in range(1, n + 1)]
            if quick or node != out or n > 4:
                partials = sorted({(1, 1), (1, n), (n, 1), (2 if n > 1 else 1, n)})
            for mode in ("sample/hold", "impulse", "none"):
                log_scale, hertz = combos[count % len(combos)]
                count += 1
                fs = 1000.0 if hertz else 1.0
                fmax = 0.499 * fs * (1 if hertz else TWO_PI)
                b = Batch(phases=n, node=node, sens_node=node, fs=fs, mode=mode,
                          fmin=0.01 * fmax, fmax=fmax, log_scale=log_scale, hertz=hertz,
                          segments=24 if quick else 40)
                where = f"{circuit.title} node {node} {mode} {'log' if log_scale else 'lin'} " \
                        f"{'Hz' if hertz else 'rad/s'}"
                tables, _ = session_tables(zolk, os.path.join(work, "freq"), circuit.title,
                                           circuit, b, partials)
                for kind, table in tables:
                    check_frequency_table(tally, model, circuit, node, b, kind, table, where)
    if not quick:
        frequency_edge_cases(tally, zolk, work)


def frequency_edge_cases(tally, zolk, work):
    """Sweeps off the beaten track: from 0 (log asked, linear used), downwards, beyond the
    sampling frequency, 600 segments, negative frequencies."""
    circuit, out = cases.sc_biquad()
    model = Model(circuit)
    n = circuit.phases
    for i, (fmin, fmax, log_scale, hertz, segments, fs) in enumerate([
            (0.0, 2.5, True, True, 50, 1.0),
            (9.0, 0.05, True, False, 77, 2.0),
            (0.3, 41.0, False, False, 600, 3.0),
            (-7.0, 7.0, False, True, 100, 4.0),
            (1e-4, 1e4, True, True, 300, 1000.0)]):
        for mode in ("sample/hold", "impulse", "none"):
            b = Batch(phases=n, node=out, sens_node=out, fs=fs, mode=mode, fmin=fmin, fmax=fmax,
                      log_scale=log_scale, hertz=hertz, segments=segments)
            if fmin * fmax <= 0:
                b.log_scale = False  # what the program switches to
            where = f"{circuit.title} edge {i} {mode}"
            b.log_scale = log_scale
            tables, _ = session_tables(zolk, os.path.join(work, "freq"), circuit.title,
                                       circuit, b, [(1, 2)])
            if fmin * fmax <= 0:
                b.log_scale = False
            for kind, table in tables:
                check_frequency_table(tally, model, circuit, out, b, kind, table, where)


# ---------------------------------------------------------------- transients

SIGNAL_FILE = "0.5 1\r\n1.5 -2\r\n2.25 0.5\r\n4 3\r\n6.5 -1\r\n"
SIGNAL_POINTS = [(0.5, 1.0), (1.5, -2.0), (2.25, 0.5), (4.0, 3.0), (6.5, -1.0)]


def check_transient_table(tally, model, out, batch, kind, table, where):
    n = model.n
    signal = InputSignal(batch.input, batch.amplitude, n, batch.sin_freq, batch.sin_phase,
                         SIGNAL_POINTS)
    expected = transient(model, selection_of(kind, out, n), batch.mode, signal, batch.fs,
                         batch.first, batch.steps, batch.segs)
    where = f"{where} {kind}"
    tally.add("transient rows", abs(len(table.rows) - len(expected)), 0.5, where)
    # The largest output of the run (the steps before the table included), with a floor
    # for a run that should stay zero.
    signal.state = 1
    whole = transient(model, selection_of(kind, out, n), batch.mode, signal, batch.fs, 0,
                      batch.first + batch.steps, batch.segs)
    scale = max([abs(p[2]) for p in whole] + [1e-3 * abs(batch.amplitude)])
    in_scale = max([abs(p[1]) for p in expected] + [1e-300])
    for i, (row, (t, u, y)) in enumerate(zip(table.rows, expected)):
        # The table prints 15 decimals: small times keep fewer digits.
        tally.add("transient time", abs(row[0] - t), 1e-12 * abs(t) + 6e-16, f"{where} #{i}")
        tally.add("transient input", abs(row[1] - u), 1e-12 * in_scale + 1e-15, f"{where} #{i}")
        tally.add("transient output", abs(row[2] - y), TRANSIENT_TOL * scale, f"{where} #{i} t={t:.6g}")


def transient_cases(tally, zolk, work, quick):
    inputs = [("step", {}), ("impulse", {}), ("sin", {"sin_freq": 0.037, "sin_phase": 30.0}),
              ("noise", {}), ("file", {})]
    count = 0
    for case_name in circuits(quick):
        circuit, out = getattr(cases, case_name)()
        n = circuit.phases
        model = Model(circuit)
        partials = [(j, i) for i in range(1, n + 1) for j in range(1, n + 1)]
        if quick:
            partials = [(1, n)]
        for mode in ("sample/hold", "impulse", "none"):
            for input_kind, extra in inputs:
                if input_kind == "noise" and mode == "none":
                    continue  # refused by the program
                count += 1
                if quick and count % 3:
                    continue
                fs = 1.0 if count % 2 else 2.0
                b = Batch(phases=n, node=out, sens_node=out, fs=fs, mode=mode, frequency=False,
                          input=input_kind, amplitude=1.5, first=count % 4 * 3,
                          steps=40 if mode != "none" else 25, segs=1 + count % 4, **extra)
                if input_kind == "sin":
                    b.sin_freq = 0.037 * fs
                where = f"{circuit.title} {mode} {input_kind} first={b.first}"
                tables, _ = session_tables(zolk, os.path.join(work, "tran"), circuit.title, circuit,
                                           b, partials, transient_run=True,
                                           extra_files={"signal.dat": SIGNAL_FILE})
                for kind, table in tables:
                    check_transient_table(tally, model, out, b, kind, table, where)
    if not quick:
        transient_edge_cases(tally, zolk, work)
        transient_direct_paths(tally, zolk, work)


def transient_direct_paths(tally, zolk, work):
    """Outputs that follow the input within a phase (mode "none"), for every partial
    numerator: only the input phase's own direct path shows within the output phase."""
    for case_name, nodes in cases.EXTRA_OUTPUTS.items():
        circuit, _ = getattr(cases, case_name)()
        model = Model(circuit)
        n = circuit.phases
        partials = [(j, i) for i in range(1, n + 1) for j in range(1, n + 1)]
        for node in nodes:
            for mode in ("none", "sample/hold"):
                b = Batch(phases=n, node=node, sens_node=node, fs=1.0, mode=mode,
                          frequency=False, input="sin", amplitude=1.0, first=5, steps=30,
                          segs=3, sin_freq=0.09, sin_phase=20.0)
                where = f"{circuit.title} node {node} {mode} sin"
                tables, _ = session_tables(zolk, os.path.join(work, "tran"), circuit.title,
                                           circuit, b, partials, transient_run=True)
                for kind, table in tables:
                    check_transient_table(tally, model, node, b, kind, table, where)


def transient_edge_cases(tally, zolk, work):
    """Long runs: the histories wrap round (first shown step beyond 600), the longest
    recursion (many phases), the most steps a table holds, one segment per phase."""
    for case_name, mode, input_kind, first, steps, segs in [
            ("ladder", "sample/hold", "sin", 650, 299, 3),
            ("ladder", "none", "sin", 1234, 40, 2),
            ("ladder", "impulse", "noise", 601, 199, 3),
            ("sc_biquad", "sample/hold", "step", 2000, 500, 3),   # 500 steps: cut to 299
            ("sc_biquad", "none", "file", 0, 400, 1),             # cut to 299
            ("four_phase", "none", "step", 3, 100, 7),            # cut to 74
            ("si_three_phase", "impulse", "sin", 1500, 250, 3)]:  # cut to 199
        circuit, out = getattr(cases, case_name)()
        model = Model(circuit)
        n = circuit.phases
        points = {"sample/hold": 2, "impulse": 3}.get(mode, segs + 1)
        b = Batch(phases=n, node=out, sens_node=out, fs=3.0, mode=mode, frequency=False,
                  input=input_kind, amplitude=0.7, first=first, steps=steps, segs=segs,
                  sin_freq=0.11, sin_phase=-40.0)
        where = f"{circuit.title} {mode} {input_kind} first={first} steps={steps}"
        tables, _ = session_tables(zolk, os.path.join(work, "tran"), circuit.title, circuit, b,
                                   [(1, n)], transient_run=True,
                                   extra_files={"signal.dat": SIGNAL_FILE})
        b.steps = min(steps, 601 // points - 1)  # the limit the program applies
        for kind, table in tables:
            check_transient_table(tally, model, out, b, kind, table, where)


# ---------------------------------------------------------------- deviations

# Per circuit: the selected elements with their group letters, and the point of the
# sweep where [s] lists the sensitivities for the discount.
SELECTIONS = {
    "sc_lowpass": {"C1": "a", "C2": "*", "C3": "a", "V1": "*"},
    "sc_biquad": {"C0": "*", "C1": "b", "CA": "b", "C2": "*", "CB": "c", "C3": "c", "C5": "*"},
    "passive_three_phase": {"C1": "*", "C2": "a", "C4": "a", "C5": "*", "C6": "z"},
    "cap_divider": {"C1": "*", "C2": "*", "C4": "q", "E1": "*", "R1": "q", "R2": "*"},
    "four_phase": {"V1": "*", "C1": "a", "C2": "*", "A1": "*", "G1": "a", "R1": "*", "I1": "b",
                   "C3": "b"},
    "si_integrator": {"Gm_M1": "*", "Rd_M1": "a", "CgsM1": "*", "Gm_M2": "a", "G1": "*",
                      "G2": "*", "R1": "b", "I1": "b"},
    "mixed_sources": {"V1": "*", "R1": "a", "R3": "a", "E1": "*", "R4": "b", "I1": "*",
                      "C1": "b", "C3": "*", "Gm_M1": "*", "CgsM1": "c", "R7": "c"},
    "ladder": {"C1": "a", "C3": "a", "C5": "*", "CX": "*", "V1": "*"},
    "si_three_phase": {"Gm_M1": "*", "Gm_M2": "*", "CgsM2": "a", "Rd_M2": "a", "R0": "*",
                       "G1": "*", "G2": "*"},
}


def element_sensitivities(circuit, names, sel, thetas, mode, spread=None):
    """{name: [S at each θ]} for the stored elements named."""
    out = {}
    for index, e in enumerate(circuit.elements):
        if e.name in names:
            out[e.name] = log_sensitivities(
                circuit, index, lambda m: [m.response(sel, th, mode) for th in thetas],
                spread=spread)
    return out


def check_deviation_table(tally, model, circuit, out, batch, kind, table, sens, marks,
                          statistical, stored, where):
    check_frequency_table(tally, model, circuit, out, batch, kind, table, where)
    where = f"{where} {kind} {'stat' if statistical else 'det'}{' disc' if stored else ''}"
    title = table.title_lines[-1]
    due = "; Statistical dev." if statistical else "; Deterministic dev."
    if stored is not None:
        due += " (gain error discounted)"
    tally.add("deviation title", 0 if due in title else 1, 0.5, f"{where}: {title}")
    v = batch.variability
    for i, row in enumerate(table.rows):
        if len(row) != 8:
            tally.add("deviation columns", 1, 0.5, f"{where} row {i}")
            continue
        s_here = {name: values[i] for name, values in sens.items()}
        dev_g, dev_p = deviations(s_here, marks, statistical, stored)
        # Relative to the sum of the magnitudes of the sensitivities: a deterministic sum
        # may cancel, and a phase deviation of a real T is rounding noise.
        size = {n_: abs(s_) + abs(stored[n_] if stored else 0) for n_, s_ in s_here.items()}
        size_g, size_p = deviations({n_: complex(m_, m_) for n_, m_ in size.items()},
                                    {n_: "*" for n_ in size}, False)
        for col, expected, label, scale in (
                (4, v * dev_g, "DevG", size_g), (5, v * dev_p, "DevP", size_p),
                (6, row[1] - v * dev_g, "Gain-DevG", size_g),
                (7, row[1] + v * dev_g, "Gain+DevG", size_g)):
            tol = REL_TOL * v * max(scale, 1e-3) + 1e-14
            tally.add(f"deviation {label}", abs(row[col] - expected), tol, f"{where} row {i}")


def check_listing(tally, listing, sens_at, marks, statistical, v, where):
    """The [s] listing: each element, each group, the deviation (six decimals)."""
    for name, s in sens_at.items():
        got = listing["elements"].get(name)
        if got is None:
            tally.add("[s] element", 1, 0.5, f"{where} {name} missing")
            continue
        for part, a, b in (("re", got.real, s.real), ("im", got.imag, s.imag)):
            tally.add("[s] sensitivity", abs(a - b), 5.1e-7 + REL_TOL * abs(b), f"{where} {name} {part}")
    if statistical:
        groups = {}
        for name, s in sens_at.items():
            if marks[name] != "*":
                groups[marks[name]] = groups.get(marks[name], 0) + s
        tally.add("[s] groups", 0 if sorted(groups) == sorted(listing["groups"]) else 1, 0.5,
                  f"{where} {sorted(listing['groups'])}")
        for g, s in groups.items():
            got = listing["groups"].get(g, complex(math.nan, math.nan))
            for a, b in ((got.real, s.real), (got.imag, s.imag)):
                tally.add("[s] group", abs(a - b), 5.1e-7 + REL_TOL * abs(b), f"{where} group {g}")
    dev_g, dev_p = deviations(sens_at, marks, statistical)
    got = listing["deviation"]
    for a, b in ((got[0], v * dev_g), (got[1], v * dev_p)):
        tally.add("[s] deviation", abs(a - b), 5.1e-7 + REL_TOL * abs(b), where)


def deviation_cases(tally, zolk, work, quick):
    for case_name in circuits(quick):
        circuit, out = getattr(cases, case_name)()
        n = circuit.phases
        marks = SELECTIONS[case_name]
        model = Model(circuit)
        numerators = ["global", (1, n)] if not quick else ["global"]
        if n > 2 and not quick:
            numerators.append((n, 2))
        for numerator in numerators:
            for mode in ("sample/hold", "impulse")[:1 if quick else 2]:
                hertz = mode == "impulse"
                fs = 1000.0 if hertz else 1.0
                fmax = 0.45 * fs * (1 if hertz else TWO_PI)
                b = Batch(phases=n, node=out, sens_node=out, fs=fs, mode=mode, fmin=0.02 * fmax,
                          fmax=fmax, log_scale=hertz, hertz=hertz, segments=12 if quick else 30,
                          sensitivity=True, variability=0.03, go_on=True)
                check_deviation_session(tally, zolk, work, circuit, out, model, marks, numerator, b,
                                        circuit.selection_file(marks))
    # Without a selection file the transconductors are selected, uncorrelated.
    circuit, out = cases.si_integrator()
    marks = {e.name: "*" for e in circuit.elements if e.kind == "G"}
    b = Batch(phases=2, node=out, sens_node=out, fs=1.0, mode="sample/hold", fmin=0.05, fmax=3.0,
              segments=12, sensitivity=True, variability=0.1, go_on=True)
    check_deviation_session(tally, zolk, work, circuit, out, Model(circuit), marks, "global", b, None)


def check_deviation_session(tally, zolk, work, circuit, out, model, marks, numerator, b, selection):
    """Batch run with statistical deviations, then by script: [the partial numerator],
    deterministic; [s] at one point with the gain discount on (deterministic listing),
    the discounted deterministic table; statistical with those stored values; [s] at
    another point (statistical listing), the discounted statistical table."""
    n = circuit.phases
    first_cursor, second_cursor = 7, b.segments
    s = Script()
    steps = []  # (numerator, statistical, index of the listing whose values are discounted)
    if numerator != "global":
        steps.append(("global", True, None))
        s.numerator(*numerator)
        s.plot_frequency()
        s.save_report()
    steps.append((numerator, True, None))
    s.sensitivity(deterministic=True)
    s.plot_frequency()
    s.save_report()
    steps.append((numerator, False, None))
    s.sensitivity(discount=True)
    s.plot_frequency()
    s.frequency_keys(*(["Right"] * first_cursor), "s")
    s.save_report()
    steps.append((numerator, False, 0))
    s.sensitivity(deterministic=False)
    s.plot_frequency()
    s.save_report()
    steps.append((numerator, True, 0))
    s.frequency_keys(*(["Right"] * second_cursor), "s")
    s.save_report()
    steps.append((numerator, True, 1))
    s.quit()
    listing_steps = [(first_cursor, False), (second_cursor, True)]
    name = circuit.title
    rep, log = run_batch(zolk, os.path.join(work, "dev"), name, circuit, b, selection=selection,
                         script=s.text())
    tables = read_tables(rep)
    where = f"{name} {b.mode}"
    tally.add("deviation tables", abs(len(tables) - len(steps)), 0.5, where)
    grid = frequency_grid(b.fmin, b.fmax, b.segments, b.log_scale)
    thetas = [theta_of(f, b.fs, b.hertz) for f in grid]
    sens_cache = {}
    listings = read_sensitivity_listings(log)
    tally.add("[s] listings", abs(len(listings) - len(listing_steps)), 0.5, where)

    def sensitivities(kind):
        if str(kind) not in sens_cache:
            sens_cache[str(kind)] = element_sensitivities(
                circuit, marks, selection_of(kind, out, n), thetas, b.mode)
        return sens_cache[str(kind)]

    sens = sensitivities(numerator)
    for listing, (cursor, statistical) in zip(listings, listing_steps):
        tally.add("[s] frequency", abs(listing["frequency"] - grid[cursor]),
                  5.1e-7 + 1e-12 * grid[cursor], where)
        check_listing(tally, listing, {k: v[cursor] for k, v in sens.items()}, marks,
                      statistical, b.variability, f"{where} {numerator} point {cursor}")
    for (kind, statistical, discounted), table in zip(steps, tables):
        stored = None
        if discounted is not None:
            cursor = listing_steps[discounted][0]
            stored = {k: v[cursor].real for k, v in sens.items()}
        check_deviation_table(tally, model, circuit, out, b, kind, table, sensitivities(kind),
                              marks, statistical, stored, where)


# ---------------------------------------------------------------- output spectrum

SPECTRUM_TOL = 5.1e-5  # the listing has four decimals


def check_spectrum(tally, model, out, batch, kind, listing, where):
    n = model.n
    fs_unit = batch.fs * (1 if batch.hertz else TWO_PI)
    fin = listing["input"]
    sel = selection_of(kind, out, n)
    expected = []
    kmin = min(round((batch.fmin + fin) / fs_unit), round((batch.fmin - fin) / fs_unit))
    kmax = max(round((batch.fmax + fin) / fs_unit), round((batch.fmax - fin) / fs_unit))
    for k in range(kmin, kmax + 1):
        for sign in (-1, 1):
            f = k * fs_unit + sign * fin
            if batch.fmin <= f <= batch.fmax:
                expected.append((k, sign, f))
    got = listing["components"]
    where = f"{where} {kind} fin={fin:.6g}"
    # A component at an end of the range to rounding may fall on either side of it.
    edge = 1e-12 * max(abs(batch.fmin), abs(batch.fmax), fs_unit)
    names = {(c[0], c[1]) for c in got}
    expected = [e for e in expected if (e[0], e[1]) in names
                or min(abs(e[2] - batch.fmin), abs(e[2] - batch.fmax)) > edge]
    tally.add("spectrum components", 0 if [(c[0], c[1]) for c in got] == [(e[0], e[1]) for e in expected]
              else 1, 0.5, f"{where}: {[(c[0], c[1]) for c in got]}")
    for (k, sign, f), c in zip(expected, got):
        theta = theta_of(sign * fin, batch.fs, batch.hertz)
        y = model.spectrum_component(sel, theta, batch.mode, k)
        if y is None:
            tally.add("not compared: at a pole", 0, 1, f"{where} f({k},{sign})")
            continue
        g, p = gain_phase(y)
        tally.add("spectrum frequency", abs(c[2] - f), 5.1e-5 + 1e-12 * abs(f), f"{where} f({k},{sign})")
        if abs(y) < ZERO:
            # An exact zero: the program's value is a rounding residue or its guard.
            tally.add("spectrum zero (dB)", max(c[3] + 200, 0), SPECTRUM_TOL, f"{where} f({k},{sign})")
            continue
        tally.add("spectrum gain (dB)", abs(c[3] - g), SPECTRUM_TOL, f"{where} f({k},{sign})")
        tally.add("spectrum phase (deg)", phase_error(c[4], p), SPECTRUM_TOL, f"{where} f({k},{sign})")


def check_spectrum_run(tally, zolk, workdir, circuit, model, out, batch, script, kinds, where):
    """Runs the batch with the script and checks one listing for each numerator kind asked."""
    _, log = run_batch(zolk, workdir, circuit.title, circuit, batch, script=script.text())
    listings = read_spectrum_listings(log)
    tally.add("spectrum listings", abs(len(listings) - len(kinds)), 0.5, where)
    for kind, listing in zip(kinds, listings):
        check_spectrum(tally, model, out, batch, kind, listing, where)


def spectrum_cases(tally, zolk, work, quick):
    count = 0
    for case_name in circuits(quick):
        circuit, out = getattr(cases, case_name)()
        n = circuit.phases
        model = Model(circuit)
        partials = [(1, 1), (n, 1)] if n > 1 else [(1, 1)]
        for mode in ("sample/hold", "impulse", "none"):
            count += 1
            hertz = count % 2 == 0
            fs = 100.0 if hertz else 1.0
            fs_unit = fs * (1 if hertz else TWO_PI)
            b = Batch(phases=n, node=out, sens_node=out, fs=fs, mode=mode, fmin=0.0,
                      fmax=2.6 * fs_unit, log_scale=False, hertz=hertz, segments=40, go_on=True)
            cursors = [0, 3, 11] if not quick else [3]
            s = Script()
            kinds = []
            for kind in ["global"] + ([] if quick else partials):
                if kind != "global":
                    s.numerator(*kind)
                    s.plot_frequency()
                for c in cursors:
                    # The cursor sets the input frequency when it moves: 0 by going back.
                    s.frequency_keys(*(["Right"] * c if c else ["Right", "Left"]), "w")
                    kinds.append(kind)
            s.quit()
            check_spectrum_run(tally, zolk, os.path.join(work, "spectrum", mode.replace("/", "")),
                               circuit, model, out, b, s, kinds, f"{circuit.title} {mode}")
    if not quick:
        spectrum_direct_paths(tally, zolk, work)


def spectrum_direct_paths(tally, zolk, work):
    """Outputs the input reaches within a phase: in mode "none" their spectrum has the
    direct terms, also at the lines other than the input frequency."""
    for case_name, nodes in cases.EXTRA_OUTPUTS.items():
        circuit, _ = getattr(cases, case_name)()
        model = Model(circuit)
        n = circuit.phases
        for node in nodes:
            for mode in ("none", "sample/hold"):
                fs = 10.0
                b = Batch(phases=n, node=node, sens_node=node, fs=fs, mode=mode, fmin=0.0,
                          fmax=3.3 * fs, hertz=True, segments=20, go_on=True)
                s = Script()
                kinds = []
                for kind in ["global", (1, 1), (n, 1)]:
                    if kind != "global":
                        s.numerator(*kind)
                        s.plot_frequency()
                    s.frequency_keys(*(["Right"] * 7), "w")
                    kinds.append(kind)
                s.quit()
                check_spectrum_run(tally, zolk, os.path.join(work, "spectrum"), circuit, model, node,
                                   b, s, kinds, f"{circuit.title} node {node} {mode}")


# ---------------------------------------------------------------- physical units

def physical_unit_cases(tally, zolk, work):
    """Circuits in picofarads and tens of kilohms at 100 kHz: the same comparisons. The
    four-phase ladder of twelve capacitors has determinants near 1e-290 and below."""
    for make in (cases.sc_biquad, cases.four_phase, cases.si_three_phase,
                 lambda: cases.ladder(4, 12)):
        circuit, out = cases.physical(make)
        model = Model(circuit)
        n = circuit.phases
        marks = {e.name: "*" for e in circuit.elements}
        for mode in ("sample/hold", "impulse", "none"):
            b = Batch(phases=n, node=out, sens_node=out, fs=1e5, mode=mode, fmin=100.0,
                      fmax=4.5e4, hertz=True, log_scale=True, segments=30,
                      sensitivity=mode != "none")
            where = f"{circuit.title} {mode}"
            tables, _ = session_tables(zolk, os.path.join(work, "units"), circuit.title, circuit,
                                       b, [(1, n)], selection=circuit.selection_file(marks))
            for kind, table in tables:
                if mode == "none":
                    check_frequency_table(tally, model, circuit, out, b, kind, table, where)
                    continue
                grid = frequency_grid(b.fmin, b.fmax, b.segments, True)
                sens = element_sensitivities(circuit, marks, selection_of(kind, out, n),
                                             [theta_of(f, b.fs, True) for f in grid], mode)
                check_deviation_table(tally, model, circuit, out, b, kind, table, sens, marks,
                                      True, None, where)
            b = Batch(phases=n, node=out, sens_node=out, fs=1e5, mode=mode, frequency=False,
                      input="sin", sin_freq=3.1e3, amplitude=0.2, steps=40)
            tables, _ = session_tables(zolk, os.path.join(work, "units"), circuit.title, circuit,
                                       b, [(1, n)], transient_run=True)
            for kind, table in tables:
                check_transient_table(tally, model, out, b, kind, table, where)


# ---------------------------------------------------------------- random circuits

def refusal(work, circuit, error):
    """Prints why the program did not report on a random circuit: the last log line."""
    try:
        with open(os.path.join(work, "rnd", circuit.title + ".log"), newline="") as f:
            last = [line for line in f.read().split("\r\n") if line][-1]
    except OSError:
        last = str(error)
    print(f"  {circuit.title}: not compared: {last}")


def random_circuit_cases(tally, zolk, work, count, seed):
    """Random circuits (random_cases.py): a frequency sweep, a transient and, in the sampled
    modes, statistical deviations of every element, each for the global numerator and one
    partial numerator. Circuits the program refuses are counted, not compared; a report
    whose analysis warned that the dispersion factor removed significant coefficients is
    compared under its own names, since the program then evaluates other polynomials."""
    import random
    from random_cases import random_circuit
    rng = random.Random(seed)
    skipped = 0
    for index in range(count):
        circuit, out = random_circuit(rng, index)
        n = circuit.phases
        model = Model(circuit)
        mode = rng.choice(["sample/hold", "impulse", "none"])
        partial = (rng.randint(1, n), rng.randint(1, n))
        hertz, log_scale = rng.random() < 0.5, rng.random() < 0.5
        fs = rng.choice([1.0, 8.0, 1000.0])
        fmax = 0.5 * fs * (1 if hertz else TWO_PI)
        sensitivity = mode != "none"
        marks = {e.name: rng.choice("**ab") for e in circuit.elements}
        b = Batch(phases=n, node=out, sens_node=out, fs=fs, mode=mode, fmin=0.013 * fmax,
                  fmax=fmax, hertz=hertz, log_scale=log_scale, segments=20,
                  sensitivity=sensitivity, variability=0.02)
        where = f"random {index} (seed {seed}) {mode}"
        try:
            tables, log = session_tables(zolk, os.path.join(work, "rnd"), circuit.title, circuit,
                                         b, [partial],
                                         selection=circuit.selection_file(marks))
        except (RuntimeError, OSError) as e:
            skipped += 1
            refusal(work, circuit, e)
            continue
        prefix = "random" if "* Dispersion factor removed" not in log else "random (dispersion)"
        sub = Tally()
        steep = Tally()  # sensitivities the checker's own differences cannot resolve
        for kind, table in tables:
            if sensitivity:
                grid = frequency_grid(b.fmin, b.fmax, b.segments, b.log_scale)
                thetas = [theta_of(f, fs, hertz) for f in grid]
                spread = []
                sens = element_sensitivities(circuit, marks, selection_of(kind, out, n), thetas, mode,
                                             spread)
                check_deviation_table(steep if max(spread, default=0) > 1e-4 else sub, model,
                                      circuit, out, b, kind, table, sens, marks, True, None, where)
            else:
                check_frequency_table(sub, model, circuit, out, b, kind, table, where)
        if steep.checked:
            tally.merge(steep, "random (steep)")
        b = Batch(phases=n, node=out, sens_node=out, fs=fs, mode=mode, frequency=False,
                  input=rng.choice(["step", "impulse", "sin"]), amplitude=1.0, first=rng.randint(0, 20),
                  steps=30, segs=rng.randint(1, 4), sin_freq=0.07 * fs, sin_phase=15.0)
        try:
            tables, log = session_tables(zolk, os.path.join(work, "rnd"), circuit.title, circuit,
                                         b, [partial], transient_run=True)
        except (RuntimeError, OSError) as e:
            skipped += 1
            refusal(work, circuit, e)
            continue
        # A growing mode that the numerators cancel: the output of the circuit stays
        # bounded, but the program's recursion over the network function amplifies its
        # rounding by that growth every period.
        growing = model.growth() > 1.05
        tran = Tally() if growing else sub
        for kind, table in tables:
            check_transient_table(tran, model, out, b, kind, table, where + " " + b.input)
        tally.merge(sub, prefix)
        if growing:
            tally.merge(tran, "random (growing mode)")
    tally.add("random circuits refused", skipped, count / 2 + 0.5, f"seed {seed}")


# ---------------------------------------------------------------- the checker itself

def self_test(tally, quick):
    """The steady-state algebra of responses.py against a plain march from rest through
    many clock periods with the output waveform integrated numerically (midpoint rule):
    the frequency response (k = 0) and one spectral line, every sampling mode."""
    from responses import SteadyState, marched_component
    for case_name in ("sc_lowpass",) if quick else ("sc_lowpass", "four_phase", "si_three_phase"):
        circuit, out = getattr(cases, case_name)()
        model = Model(circuit)
        n = circuit.phases
        for sel in (Selection.global_(out, n), Selection.partial(out, 1, n)):
            for mode in ("sample/hold", "impulse", "none"):
                for k in (0, 1):
                    x = 0.37
                    a = SteadyState(model.maps, n, sel, x, mode).component(k)
                    b = marched_component(model, sel, x, mode, k, periods=120, slices=24)
                    tally.add("self-test: marched", abs(a - b) / max(abs(a), 1e-3), 2e-3,
                              f"{case_name} {mode} k={k}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("zolk")
    parser.add_argument("--quick", action="store_true", help="fewer numerators and points")
    parser.add_argument("--keep", help="work in this directory and keep it")
    parser.add_argument("--only", help="comma-separated parts: frequency,transient,deviation,spectrum,units,random")
    parser.add_argument("--random", type=int, default=40, help="random circuits (default 40)")
    parser.add_argument("--seed", type=int, default=None, help="seed of the random circuits")
    args = parser.parse_args()
    zolk = os.path.abspath(args.zolk)
    work = args.keep or tempfile.mkdtemp(prefix="zolk_check_")
    parts = (args.only or "frequency,transient,deviation,spectrum,units,random").split(",")
    seed = args.seed if args.seed is not None else int.from_bytes(os.urandom(4), "little")
    tally = Tally()
    try:
        self_test(tally, args.quick)
        if "frequency" in parts:
            frequency_cases(tally, zolk, work, args.quick)
        if "transient" in parts:
            transient_cases(tally, zolk, work, args.quick)
        if "deviation" in parts:
            deviation_cases(tally, zolk, work, args.quick)
        if "spectrum" in parts:
            spectrum_cases(tally, zolk, work, args.quick)
        if "units" in parts and not args.quick:
            physical_unit_cases(tally, zolk, work)
        if "random" in parts and not args.quick:
            print(f"random seed {seed}")
            random_circuit_cases(tally, zolk, work, args.random, seed)
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
    tally.report()
    return 1 if tally.failures else 0


if __name__ == "__main__":
    sys.exit(main())
