#!/usr/bin/env python3
"""Second route for the noise analysis: the same circuits in plain node voltages (modified
nodal analysis with branch currents for sources and op-amp outputs, every closed switch a
resistance), white noise currents, and the covariance stepped through time by backward
Euler with Richardson extrapolation, phase after phase until the periodic steady state.

Prints, for each case, the netlist it used and the rms of the output at the end of every
phase; the C++ test reads this and compares with the analysis.
"""
import numpy as np

K_T = 1.380649e-23 * 300.0
GAMMA = 0.6667

CASES = [
    # name, phases, output node, switch resistance, netlist
    ("damped_integrator", 2, 5, 1.0,
     "7\nV1 1 0 1\nS1 1 2 1\nS2 3 0 1\nS3 2 0 2\nS4 3 4 2\nC1 2 3 1\nO1 4 0 5\n"
     "C2 4 5 4\nC3 6 7 1\nS5 6 0 1\nS6 7 0 1\nS7 6 5 2\nS8 7 4 2\n"),
    ("transconductor_stage", 1, 2, 1.0,
     "2\nG1 1 0 2 0 1\nC1 1 0 1\nC2 2 0 2\nS1 1 2 1\n"),
    ("memory_cell", 2, 2, 3.0,
     "2\nI1 0 1 1\nM1 1 2 0 1 0.2\nS1 1 2 1\n"),
    ("three_phase_gm_chain", 3, 4, 0.5,
     "4\nV1 1 0 1\nS1 1 2 1\nC1 2 0 1\nS2 2 3 2\nC2 3 0 2\nR1 3 0 5\nG1 4 0 3 0 1\n"
     "C3 4 0 1\nR2 4 0 2\nS3 4 3 3\nC4 3 4 0.5\n"),
]


def parse(netlist):
    lines = netlist.strip().split("\n")
    nodes = int(lines[0].split()[0])
    elements = []
    for line in lines[1:]:
        f = line.split()
        elements.append((f[0].upper(), [float(x) for x in f[1:]]))
    return nodes, elements


def mna(nodes, elements, phase, ron):
    """E x' + G x = B w for one phase; x = node voltages 1..n, then branch currents."""
    branches = [e for e in elements if e[0][0] in "VO"]
    size = nodes + len(branches)
    E = np.zeros((size, size))
    G = np.zeros((size, size))
    noise = []  # (node a, node b, two-sided intensity)

    def idx(n):
        return int(n) - 1 if int(n) > 0 else None

    def pair(m, a, b, c, d, value):
        for r, sr in ((idx(a), 1), (idx(b), -1)):
            for k, sk in ((idx(c), 1), (idx(d), -1)):
                if r is not None and k is not None:
                    m[r, k] += sr * sk * value

    extra = nodes
    for name, f in elements:
        kind = name[0]
        if kind == "R":
            pair(G, f[0], f[1], f[0], f[1], 1 / f[2])
            noise.append((f[0], f[1], 2 * K_T / abs(f[2])))
        elif kind == "C":
            pair(E, f[0], f[1], f[0], f[1], f[2])
        elif kind == "G":
            pair(G, f[0], f[1], f[2], f[3], f[4])
        elif kind == "M":  # d g s gm gds: Gm_, Rd_ (noiseless), unit Cgs, channel noise
            d, g, s, gm, gds = f
            pair(G, d, s, g, s, gm)
            if gds:
                pair(G, d, s, d, s, gds)
            pair(E, g, s, g, s, 1.0)
            noise.append((d, s, 2 * K_T * GAMMA * gm))
        elif kind == "S":
            if phase in [int(p) for p in f[2:]]:
                pair(G, f[0], f[1], f[0], f[1], 1 / ron)
                noise.append((f[0], f[1], 2 * K_T / ron))
        elif kind == "V":  # v(+) - v(-) = 0, its current leaves + and enters -
            j = extra
            extra += 1
            for n, sgn in ((idx(f[0]), 1), (idx(f[1]), -1)):
                if n is not None:
                    G[n, j] += sgn
                    G[j, n] += sgn
        elif kind == "O":  # in1 = in2, the output current free at vo
            j = extra
            extra += 1
            for n, sgn in ((idx(f[0]), 1), (idx(f[1]), -1)):
                if n is not None:
                    G[j, n] += sgn
            if idx(f[2]) is not None:
                G[idx(f[2]), j] += 1
    B = np.zeros((size, len(noise)))
    Q = np.zeros(len(noise))
    for k, (a, b, q) in enumerate(noise):
        if idx(a) is not None:
            B[idx(a), k] += 1
        if idx(b) is not None:
            B[idx(b), k] -= 1
        Q[k] = q
    return E, G, B, Q


def phase_step(E, G, B, Q, h, doublings):
    """Backward Euler over 2^doublings steps of h: P -> M P M^T + W."""
    A = np.linalg.inv(E + h * G)
    M = A @ E
    W = A @ B @ np.diag(Q * h) @ B.T @ A.T
    for _ in range(doublings):
        W = M @ W @ M.T + W
        M = M @ M
    return M, W


def steady_rms(nodes, elements, phases, out, ron, h, doublings):
    steps = [phase_step(*mna(nodes, elements, p, ron), h, doublings) for p in range(1, phases + 1)]
    size = steps[0][0].shape[0]
    P = np.zeros((size, size))
    last = None
    for _ in range(20000):
        rms = []
        for M, W in steps:
            P = M @ P @ M.T + W
            rms.append(P[out - 1, out - 1])
        if last is not None and max(abs(a - b) for a, b in zip(rms, last)) <= 1e-15 * max(rms):
            break
        last = rms
    return np.array(rms)


def main():
    for name, phases, out, ron, netlist in CASES:
        nodes, elements = parse(netlist)
        # Steps well below the fastest time constant (about 0.5 here), phases of about 1000,
        # far beyond the slowest (about 25), so that every phase settles to 1e-17; Richardson
        # on h, h/2, h/4 removes the O(h) and O(h²) errors. Smaller steps would lose more
        # to rounding in E + hG than they gain.
        h = 0.002
        v1 = steady_rms(nodes, elements, phases, out, ron, h, 19)
        v2 = steady_rms(nodes, elements, phases, out, ron, h / 2, 20)
        v4 = steady_rms(nodes, elements, phases, out, ron, h / 4, 21)
        r12 = 2 * v2 - v1
        r24 = 2 * v4 - v2
        v = (4 * r24 - r12) / 3
        print("case %s %d %d %r" % (name, phases, out, ron))
        print(netlist.strip())
        print("end")
        for p in range(phases):
            print("rms %d %.15e" % (p + 1, np.sqrt(v[p])))


if __name__ == "__main__":
    main()
