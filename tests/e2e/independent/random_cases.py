"""Random small switched circuits for the checker: a voltage or current input, capacitors,
switches closed in random phases, resistors, transconductors, amplifiers and op-amps on
random nodes. A circuit that the model finds singular is drawn again; one that ZOLK
refuses (a forbidden circuit, a determinant below its minimum) is skipped by the caller.
"""
import random

from circuit import Circuit
from phase_sim import phase_maps


def random_circuit(rng, index):
    while True:
        n = rng.randint(3, 7)
        phases = rng.randint(1, 5)
        lines = []
        if rng.random() < 0.75:
            lines.append(("V", "V1", 1, 0, 1.0))
        else:
            lines.append(("I", "I1", 0, 1, 1.0))
            lines.append(("R", "RI", 1, 0, round(rng.uniform(0.5, 2), 3)))

        def node(ground=True):
            return rng.randint(0 if ground else 1, n)

        def value(lo=0.3, hi=3.0):
            return round(rng.uniform(lo, hi), 3)

        counts = {"C": 0, "S": 0, "R": 0, "G": 0, "E": 0, "O": 0}

        def name(kind):
            counts[kind] += 1
            return f"{kind}{counts[kind]}"

        for _ in range(rng.randint(3, 8)):
            a, b = node(False), node()
            if a != b:
                lines.append(("C", name("C"), a, b, value()))
        for _ in range(rng.randint(2, 7)):
            a, b = node(), node(False)
            if a != b:
                chosen = sorted(rng.sample(range(1, phases + 1), rng.randint(1, phases)))
                lines.append(("S", name("S"), a, b, chosen))
        if rng.random() < 0.5:
            lines.append(("R", name("R"), node(False), node(), value()))
        if rng.random() < 0.4:
            lines.append(("G", name("G"), node(False), node(), node(), node(), value(-2, 2)))
        if rng.random() < 0.3:
            lines.append(("E", name("E"), node(False), node() if rng.random() < 0.3 else 0,
                          node(False), node(), value(-3, 3)))
        if rng.random() < 0.2:
            lines.append(("A", "A" + str(index % 10), node(), node(False), node(False), value(-3, 3)))
        if rng.random() < 0.5:
            lines.append(("O", name("O"), node(False), 0 if rng.random() < 0.7 else node(False),
                          node(False)))
        circuit = Circuit(f"rnd{index}", n, phases, [l for l in lines if not _bad(l)])
        try:
            phase_maps(circuit)
        except (ZeroDivisionError, ValueError):
            continue
        return circuit, rng.randint(1, n)


def _bad(line):
    kind = line[0]
    if kind == "O":
        return line[4] == 0 or line[2] == line[3]
    if kind in "GE":
        return False
    return False
