"""What the report prints, derived from the phase-by-phase model of phase_sim.py.

Time is counted in phase steps (Δt = 1/(N fs)); step m belongs to phase (m mod N) + 1.
The input u is sampled at the start of each step ("sample/hold" and "impulse") or taken
continuously ("none"; the settled network follows it within the step). A partial
numerator from input phase j to output phase i is the output seen in the steps of phase
i when the input reaches the circuit in the steps of phase j only; the global numerator
has the input in every phase and looks at the output in every phase. The output waveform
is held through the step ("sample/hold"), a spike of area Δt at the start of the step
("impulse"), or the settled voltage itself ("none").

Frequency response: the component of the output waveform at the input frequency, for
the input e^(jωt), in the periodic steady state (the state after one clock period is the
state before it times e^(jωT)); the output spectrum is the other components of the same
steady state. Transients: the same model marched step by step from rest.
"""
import cmath
import math

from phase_sim import apply, phase_maps

TWO_PI = 6.283185307179586


class Selection:
    """The numerator: output node, output phases, input phases (1-based). A pseudo node
    (the row of a source, above the node count) has no voltage of its own: its output
    is 0 in every phase."""

    def __init__(self, node, out_phases, in_phases):
        self.node, self.out_phases, self.in_phases = node, set(out_phases), set(in_phases)

    @staticmethod
    def global_(node, n):
        return Selection(node, range(1, n + 1), range(1, n + 1))

    @staticmethod
    def partial(node, input_phase, output_phase):
        return Selection(node, [output_phase], [input_phase])


def _step_integral(a, m):
    """∫ from m to m + 1 of e^(-j a τ) dτ."""
    if a == 0:
        return 1.0
    return cmath.exp(-1j * a * m) * (1 - cmath.exp(-1j * a)) / (1j * a)


class SteadyState:
    """The periodic steady state of the circuit for the input e^(j x τ) (x = ω Δt)."""

    def __init__(self, maps, n, selection, x, mode):
        self.maps, self.n, self.sel, self.x, self.mode = maps, n, selection, x, mode
        size = len(maps[0][1])
        lam = cmath.exp(1j * x * n)
        # u at the sampling instant of each step of one period, gated by the input phases.
        self.u = []
        for m in range(n):
            t = m + 1 if mode == "none" else m
            self.u.append(cmath.exp(1j * x * t) if (m + 1) in selection.in_phases else 0)
        # v(end of period) = Φ v(before) + c; in the steady state v(before) = v(end)/λ.
        phi = [[1.0 if r == c else 0.0 for c in range(size)] for r in range(size)]
        c = [0.0] * size
        for m in range(n):
            mm, b = maps[m]
            phi = [[sum(mm[r][k] * phi[k][col] for k in range(size)) for col in range(size)]
                   for r in range(size)]
            c = apply(mm, c, b, self.u[m])
        from phase_sim import solve
        lhs = [[(1.0 if r == col else 0.0) - phi[r][col] / lam for col in range(size)]
               for r in range(size)]
        # Row and column 0 (ground) are identity rows.
        end = solve(lhs, [c])[0]
        v = [e / lam for e in end]
        self.v, self.before = [], []
        for m in range(n):
            mm, b = maps[m]
            self.before.append(v)
            v = apply(mm, v, b, self.u[m])
            self.v.append(v)
        # The size of the node voltages: an output below it by the rounding of the solve
        # (near a pole on the unit circle) is an exact zero.
        self.scale = max(abs(x) for vm in self.v for x in vm)

    def output(self, m):
        """Output at the end of step m (0..N-1)."""
        if (m + 1) not in self.sel.out_phases or self.sel.node >= len(self.v[m]):
            return 0
        return self.v[m][self.sel.node]

    def direct(self, m):
        """d(output)/du within step m: the settled path from the input to the output."""
        if (m + 1) not in self.sel.out_phases or (m + 1) not in self.sel.in_phases \
                or self.sel.node >= len(self.v[m]):
            return 0.0
        return self.maps[m][1][self.sel.node]

    def component(self, k):
        """The Fourier coefficient of the output waveform at ω + k·2π/T (per unit input)."""
        n, x = self.n, self.x
        a = x + TWO_PI * k / n  # angle per step of the component
        total = 0
        for m in range(n):
            y = self.output(m)
            if self.mode == "sample/hold":
                total += y * _step_integral(a, m)
            elif self.mode == "impulse":
                total += y * cmath.exp(-1j * a * m)
            else:
                beta = self.direct(m)
                total += (y - beta * self.u[m]) * _step_integral(a, m)
                total += beta * _step_integral(a - x, m)
        return total / n


class Model:
    def __init__(self, circuit):
        self.circuit = circuit
        self.n = circuit.phases
        self.maps = phase_maps(circuit)

    def growth(self):
        """The largest factor by which a state grows over one clock period: the spectral
        radius of the period's map, as ||Φ^64||^(1/64). Above 1 the circuit has a growing
        mode, whether the output shows it or not."""
        size = len(self.maps[0][1])
        a = [[1.0 if r == c else 0.0 for c in range(size)] for r in range(size)]
        for mm, _ in self.maps:
            a = [[sum(mm[r][k] * a[k][c] for k in range(size)) for c in range(size)]
                 for r in range(size)]
        log_scale = 0.0  # a = Φ^p / e^log_scale
        for _ in range(6):
            norm = max(sum(abs(x) for x in row) for row in a)
            if norm == 0:
                return 0.0
            a = [[x / norm for x in row] for row in a]
            log_scale += math.log(norm)
            a = [[sum(a[r][k] * a[k][c] for k in range(size)) for c in range(size)]
                 for r in range(size)]
            log_scale *= 2
        norm = max(sum(abs(x) for x in row) for row in a)
        return 0.0 if norm == 0 else math.exp((log_scale + math.log(norm)) / 64)

    def response(self, selection, theta, mode):
        """The printed network value at θ = ωT (one clock period); 0 where it is zero to
        the rounding of the node voltages."""
        return self.spectrum_component(selection, theta, mode, 0)

    def spectrum_component(self, selection, theta, mode, k):
        """None where the input frequency meets a pole on the unit circle: there is no
        steady state (the program prints its guards there)."""
        try:
            state = SteadyState(self.maps, self.n, selection, theta / self.n, mode)
        except ZeroDivisionError:
            return None
        value = state.component(k)
        return 0j if abs(value) < 1e-9 * state.scale else value


ZERO = 1e-13  # below this a response of these circuits (values near 1) is exactly zero


def gain_phase(t):
    """dB and degrees (principal value) with the program's constants. An exact zero is
    printed as the program's guard makes it: 1e-11 j, then the real part 1e-11 of that."""
    if abs(t) < ZERO:
        t = complex(1e-22, 1e-11)
    elif t.real == 0:
        t = complex(1e-11 * t.imag, t.imag)
    gain = 4.342944819 * math.log(t.real ** 2 + t.imag ** 2)
    phase = 57.29577951 * math.atan(t.imag / t.real)
    if t.real < 0:
        phase += 180 if t.imag > 0 else -180
    return gain, phase


def exact_gain_phase(t):
    return 20 * math.log10(abs(t)), math.degrees(cmath.phase(t))


def reduced(d):
    while d > 170:
        d -= 180
    while d < -170:
        d += 180
    return d


def frequency_grid(fmin, fmax, segments, log_scale):
    if fmin * fmax <= 0:
        log_scale = False
    f, out = fmin, []
    if log_scale:
        factor = math.exp(math.log(fmax / fmin) / segments)
        for _ in range(segments + 1):
            out.append(f)
            f *= factor
    else:
        step = (fmax - fmin) / segments
        for _ in range(segments + 1):
            out.append(f)
            f += step
    return out


def theta_of(f, fs, hertz):
    return f / fs * (TWO_PI if hertz else 1.0)


# ---------------------------------------------------------------- sensitivities

def log_sensitivities(circuit, index, value_at, h=1e-3, spread=None):
    """dLn T/dLn x of stored element `index` for every value value_at(model) returns (a
    list of T), by central differences of ln T over ln x with Richardson extrapolation
    (error of order h^4). Where T moves so fast that the step h is too coarse (the two
    estimates at h and h/4 disagree), their h^4 terms are extrapolated away as well. The
    largest relative disagreement is appended to `spread` when it is a list: where it is
    large, T moves too fast for differences in 8-byte arithmetic to reach the tolerance."""
    coarse = _log_sensitivities(circuit, index, value_at, h)
    fine = _log_sensitivities(circuit, index, value_at, h / 4)
    if spread is not None:
        spread.append(max((abs(a - b) / (abs(b) + 1) for a, b in zip(coarse, fine)), default=0))
    return [a if abs(a - b) <= 1e-8 * (abs(b) + 1) else (256 * b - a) / 255
            for a, b in zip(coarse, fine)]


def _log_sensitivities(circuit, index, value_at, h):
    e = circuit.elements[index]
    t0 = value_at(Model(circuit))

    def f(step):
        t = value_at(Model(circuit.with_element(index, e.scaled(math.exp(step)))))
        # Where T is zero the log-sensitivity has no value: it counts as 0.
        return [cmath.log(a / b) if abs(b) >= ZERO else 0 for a, b in zip(t, t0)]

    plus1, minus1, plus2, minus2 = f(h), f(-h), f(2 * h), f(-2 * h)
    return [(4 * (a - b) / (2 * h) - (c - d) / (4 * h)) / 3
            for a, b, c, d in zip(plus1, minus1, plus2, minus2)]


def deviations(sens, groups, statistical, stored=None):
    """(DevG dB, DevP deg) for variability 1. sens: {name: S}; groups: {name: letter};
    stored: {name: Re S stored by [s]} to discount, or None."""
    sum_re = sum_im = 0.0
    group_re, group_im = {}, {}
    for name, s in sens.items():
        re, im = s.real, s.imag
        if stored is not None:
            re -= stored[name]
        if not statistical:
            sum_re += re
            sum_im += im
        elif groups[name] == "*":
            sum_re += re * re
            sum_im += im * im
        else:
            g = groups[name]
            group_re[g] = group_re.get(g, 0.0) + re
            group_im[g] = group_im.get(g, 0.0) + im
    if statistical:
        for g in sorted(group_re):
            sum_re += group_re[g] ** 2
            sum_im += group_im[g] ** 2
        sum_re, sum_im = math.sqrt(sum_re), math.sqrt(sum_im)
    return 8.685889638 * sum_re, 57.29577951 * sum_im


# ---------------------------------------------------------------- transients

class InputSignal:
    def __init__(self, kind, amplitude, n, sin_freq=0.0, sin_phase=0.0, file_points=None):
        self.kind, self.a, self.n = kind, amplitude, n
        self.sin_freq, self.sin_phase = sin_freq, sin_phase
        self.file_points = file_points or []
        self.state = 1

    def value(self, t, k):
        if self.kind == "step":
            u = 1.0
        elif self.kind == "impulse":
            u = 1.0 if k < self.n else 0.0
        elif self.kind == "sin":
            u = math.sin(TWO_PI * self.sin_freq * t + self.sin_phase * math.pi / 180)
        elif self.kind == "noise":
            self.state = (self.state * 134775813 + 1) % 2 ** 32
            u = 2 * (((self.state + 2 ** 31) % 2 ** 32) / 2 ** 32) - 1
        else:
            ta, va = 0.0, 0.0
            u = 0.0
            for tb, vb in self.file_points:
                if tb >= t:
                    # A line at the time of the one before it gives its own value.
                    u = vb if tb == ta else va + (vb - va) / (tb - ta) * (t - ta)
                    break
                ta, va = tb, vb
        return self.a * u


def transient(model, selection, mode, signal, fs, first, steps, segments):
    """The stored points [(time, input, output)] of the transient table."""
    n = model.n
    dt = 1.0 / (n * fs)
    size = len(model.maps[0][1])
    v = [0.0] * size
    points = []
    for k in range(first + steps):
        p = k % n + 1
        mm, b = model.maps[k % n]
        t = k * dt
        x = signal.value(t + dt if mode == "none" else t, k)
        gate = 1.0 if p in selection.in_phases else 0.0
        before = v
        v = apply(mm, v, b, x * gate)
        shown = p in selection.out_phases and selection.node < size
        y = v[selection.node] if shown else 0.0
        if k < first:
            continue
        if mode == "sample/hold":
            points += [(t, x, y), (t + dt, x, y)]
        elif mode == "impulse":
            points += [(t, x, y), (t, x, 0.0), (t + dt, x, 0.0)]
        else:
            for r in range(segments + 1):
                time = (k + r / segments) * dt
                u = signal.value(time, k)
                if shown:
                    out = apply(mm, before, b, u * gate)[selection.node]
                else:
                    out = 0.0
                points.append((time, u, out))
    return points


def marched_component(model, selection, x, mode, k, periods=400, slices=64):
    """The same Fourier coefficient as SteadyState.component, by marching the circuit
    from rest through `periods` clock periods of the input e^(j x τ) and integrating the
    last period's output waveform numerically (midpoint rule, `slices` per step). A
    check of the steady-state algebra for stable circuits."""
    n = model.n
    size = len(model.maps[0][1])
    v = [0.0] * size
    a = x + TWO_PI * k / n
    total = 0
    last = (periods - 1) * n
    for m in range(periods * n):
        p = m % n + 1
        mm, b = model.maps[m % n]
        gate = 1.0 if p in selection.in_phases else 0.0
        t = m + 1 if mode == "none" else m
        before = v
        v = apply(mm, v, b, cmath.exp(1j * x * t) * gate)
        if m < last:
            continue
        shown = p in selection.out_phases
        y = v[selection.node] if shown else 0
        if mode == "impulse":
            total += y * cmath.exp(-1j * a * m)
            continue
        for r in range(slices):
            tau = m + (r + 0.5) / slices
            if mode == "none" and shown:
                y = apply(mm, before, b, cmath.exp(1j * x * tau) * gate)[selection.node]
            total += y * cmath.exp(-1j * a * tau) / slices
    # Over the last period the steady state is e^(j x last) times the one from 0, and the
    # kernel e^(-j a τ) contributes e^(-j a last): with a - x a multiple of 2π/N and
    # `last` a multiple of N the two cancel.
    return total / n
