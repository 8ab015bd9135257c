#!/usr/bin/env python3
"""Writes the golden reports of the two batch examples, sc_lowpass.olk and
sc_integrator.olk, from network functions derived by hand (charge conservation), without
any of ZOLK's code. Run it from this folder; the e2e test compares ZOLK's reports with
these files, numbers within a tolerance and text exactly.

Both circuits: C1 takes the input in phase 1 (S1), and gives its charge to the virtual
ground, node 3, of the op-amp in phase 2 (S2); C2 integrates between node 3 and the
output, node 4. In the low-pass, C3 takes the output in phase 1 (S3) and gives its charge
to node 3 in phase 2 (S4). Charge at node 3 when phase 2 closes:
    C2 (v4(2) - v4(1)) = -(C1 vin(1) + C3 v4(1))
    v4(2) = (1 - C3/C2) v4(1) - (C1/C2) vin(1)
and in phase 1 the output holds the value of the phase 2 before. With each output at its
own time (phase 2 half a period after phase 1) the global network function, in powers of
w = z^(1/2), is
    T(z) = -(C1/C2) (1 + w) / (z - (1 - C3/C2))
and its sensitivities dlnT/dlnx:
    S(C1) = 1,  S(C2) = -C2 (z - 1) / (C2 (z - 1) + C3),  S(C3) = -C3 / (C2 (z - 1) + C3).
The sweep, the sampling factor, the delay and the deviations follow the program's
definitions (with its constants), applied here to T.
"""
import cmath
import math

C1, C2, C3 = 1.0, 4.0, 1.0
HEADER = "*====* ZOLK *====* Version 1.7 of 04/07/2004 *====* <any> <any> *====*"


def fixed(x):
    return f"{x:.15f}".rjust(21)


def scientific(x):
    """Width 20, 12 significant digits, four exponent digits."""
    if x == 0:
        return " 0.00000000000E+0000"
    mantissa, exponent = f"{x:.11E}".split("E")
    sign = "-" if mantissa.startswith("-") else " "
    e = int(exponent)
    return sign + mantissa.lstrip("-") + "E" + ("-" if e < 0 else "+") + f"{abs(e):04d}"


def header(title, nodes, phases):
    return [HEADER, "", "Title: " + title, "", f"Nodes: {nodes}; Phases: {phases}"]


def gain_and_phase(t):
    gain = 4.342944819 * math.log(t.real ** 2 + t.imag ** 2)
    phase = 57.29577951 * math.atan(t.imag / t.real)
    if t.real < 0:
        phase += 180 if t.imag > 0 else -180
    return gain, phase


def lowpass_report():
    fs, n = 1000.0, 2
    fmin, fmax, segments, variability = 1.0, 500.0, 100, 0.01
    factor = math.exp(math.log(fmax / fmin) / segments)
    lines = header("sc_lowpass", 5, 2)
    lines += ["", "Frequency response",
              "Numerator: N(4); Sw. frequency=1000 Hz; Output: sample/hold; "
              "Statistical dev.; Var=0.01", ""]
    lines.append("".join(h.rjust(21) for h in (
        "Freq. (Hz)", "Gain (dB)", "Phase (deg)", "Delay (s)", "DevG (dB)", "DevP (deg)",
        "Gain-DevG (dB)", "Gain+DevG (dB)")))
    lines.append("")
    f, previous = fmin, None
    for i in range(segments + 1):
        theta = f / fs * 6.283185307179586
        z, w = cmath.exp(1j * theta), cmath.exp(1j * theta / n)
        t = -(C1 / C2) * (1 + w) / (z - (1 - C3 / C2))
        x = theta / n
        t *= complex(math.sin(x) / (x * n), (math.cos(x) - 1) / (x * n))
        gain, phase = gain_and_phase(t)
        delay = 0.0
        if previous is not None:
            d = previous[1] - phase
            while d > 170:
                d -= 180
            while d < -170:
                d += 180
            delay = 0.017453292519943295 * d / (f - previous[0]) / 6.283185307179586
        s = [1, -C2 * (z - 1) / (C2 * (z - 1) + C3), -C3 / (C2 * (z - 1) + C3)]
        dev_g = 8.685889638 * math.sqrt(sum(complex(v).real ** 2 for v in s))
        dev_p = 57.29577951 * math.sqrt(sum(complex(v).imag ** 2 for v in s))
        vg = variability * dev_g
        lines.append(fixed(f) + fixed(gain) + fixed(phase) + " " + scientific(delay) + fixed(vg) +
                     fixed(variability * dev_p) + fixed(gain - vg) + fixed(gain + vg))
        previous = (f, phase)
        f *= factor
    return lines


def integrator_report():
    fs, n, steps = 1000.0, 2, 40
    dt = 1 / (n * fs)
    lines = header("sc_integrator", 4, 2)
    lines += ["", "Transient response:", "Input: 1 A step", "Numerator: N(4); Sw. frequency=1000 Hz",
              ""]
    lines.append("".join(h.rjust(21) for h in ("Time (s)", "Vi (V)", "Vo (V)")))
    lines.append("")
    for k in range(steps):
        # Phase 2 of period p (step k = 2p + 1) takes -C1/C2 more; phase 1 holds it.
        y = 0.0 - (C1 / C2) * ((k + 1) // 2)
        for time in (k * dt, (k + 1) * dt):  # the held output: two points a step
            lines.append(fixed(time) + fixed(1.0) + fixed(y))
    return lines


def write(name, lines):
    with open(name, "w", newline="") as out:
        out.write("".join(line + "\r\n" for line in lines))


if __name__ == "__main__":
    write("sc_lowpass.olk", lowpass_report())
    write("sc_integrator.olk", integrator_report())
