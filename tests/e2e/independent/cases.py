"""The circuits the checker runs: small switched-capacitor and switched-current filters of
one to four phases, each with the output node it is looked at."""
from circuit import Circuit


def sc_lowpass():
    # Damped SC integrator: C1 samples the input in phase 1, C3 the output; both give
    # their charge to the virtual ground in phase 2.
    return Circuit("sclp", 5, 2, [
        ("V", "V1", 1, 0, 1.0), ("S", "S1", 1, 2, [1]), ("C", "C1", 2, 0, 1.0),
        ("S", "S2", 2, 3, [2]), ("C", "C2", 3, 4, 4.0), ("O", "O", 3, 0, 4),
        ("C", "C3", 5, 0, 1.0), ("S", "S3", 5, 4, [1]), ("S", "S4", 5, 3, [2])]), 4


def sc_biquad():
    # Two-integrator loop, two phases. C1 samples the input in phase 1 and gives its
    # charge to the first integrator (virtual ground 3, output 4) in phase 2; the
    # unswitched C0 brings the input to node 3 directly, so the output follows the input
    # within a phase. C2 carries the first output to the second integrator (6, 7), C3
    # feeds the second output back without inversion (both plates switched), C5 damps
    # the second integrator.
    return Circuit("scbq", 10, 2, [
        ("V", "V1", 1, 0, 1.0), ("C", "C0", 1, 3, 0.3),
        ("S", "S1", 1, 2, [1]), ("C", "C1", 2, 0, 0.8), ("S", "S2", 2, 3, [2]),
        ("C", "CA", 3, 4, 2.0), ("O", "O1", 3, 0, 4),
        ("S", "S3", 4, 5, [1]), ("C", "C2", 5, 0, 1.1), ("S", "S4", 5, 6, [2]),
        ("C", "CB", 6, 7, 3.0), ("O", "O2", 6, 0, 7),
        ("S", "S5", 7, 8, [1]), ("S", "S9", 10, 0, [1]), ("C", "C3", 8, 10, 0.6),
        ("S", "S6", 8, 0, [2]), ("S", "S10", 10, 3, [2]),
        ("S", "S7", 7, 9, [1]), ("C", "C5", 9, 0, 0.8), ("S", "S8", 9, 6, [2])]), 7


def passive_three_phase():
    # Charge passed along a ladder of capacitors in three phases, with a bridging
    # capacitor and a leak to the input through a resistor-free path.
    return Circuit("pas3", 5, 3, [
        ("V", "V1", 1, 0, 1.0),
        ("S", "S1", 1, 2, [1]), ("C", "C1", 2, 0, 1.0),
        ("S", "S2", 2, 3, [2]), ("C", "C2", 3, 0, 2.0),
        ("S", "S3", 3, 4, [3]), ("C", "C3", 4, 0, 1.5),
        ("C", "C4", 3, 4, 0.5), ("C", "C5", 4, 5, 0.7), ("C", "C6", 5, 0, 1.2),
        ("S", "S4", 5, 2, [1, 3])]), 4


def cap_divider():
    # One phase: the input reaches node 2 through a capacitive divider; C3 shares node
    # 2's charge with node 3, which an amplifier (E) copies to the output node 4 through
    # a resistive divider. Node 2 follows the input directly.
    return Circuit("cdiv", 5, 1, [
        ("V", "V1", 1, 0, 1.0), ("C", "C1", 1, 2, 1.0), ("C", "C2", 2, 0, 3.0),
        ("C", "C3", 2, 3, 0.5), ("C", "C4", 3, 0, 2.0), ("C", "C5", 3, 1, 0.25),
        ("E", "E1", 5, 0, 3, 0, 2.0), ("R", "R1", 5, 4, 1.0), ("R", "R2", 4, 0, 3.0)]), 4


def four_phase():
    # Four phases: a sampled input, an op-amp integrator with a transconductor feeding a
    # resistive node, a single-ended amplifier (A) and a current source input.
    return Circuit("ph4", 7, 4, [
        ("V", "V1", 1, 0, 1.0),
        ("S", "S1", 1, 2, [1, 3]), ("C", "C1", 2, 0, 1.0),
        ("S", "S2", 2, 3, [2]), ("S", "S3", 2, 0, [4]),
        ("C", "C2", 3, 4, 2.5), ("O", "O1", 3, 0, 4),
        ("A", "A1", 0, 4, 5, -0.5),
        ("G", "G1", 6, 0, 5, 0, 2.0), ("R", "R1", 6, 0, 0.5), ("I", "I1", 6, 0, 0.2),
        ("S", "S4", 6, 7, [3]), ("C", "C3", 7, 0, 1.0),
        ("S", "S5", 7, 3, [4])]), 4


def si_integrator():
    # Lossy switched-current integrator from two memory cells (MOSFETs with gate
    # capacitances), two phases.
    return Circuit("siint", 5, 2, [
        ("I", "I1", 0, 1, 1.0),
        ("M", "M1", 1, 2, 0, 1.0, 0.01), ("S", "S1", 1, 2, [1]), ("S", "S2", 1, 3, [2]),
        ("M", "M2", 3, 4, 0, 1.0, 0.01), ("S", "S3", 3, 4, [2]),
        ("G", "G1", 1, 0, 4, 0, 0.9), ("G", "G2", 5, 0, 4, 0, 1.0), ("R", "R1", 5, 0, 1.0)]), 5


def si_three_phase():
    # Switched-current delay line in three phases: each memory cell samples the current
    # of the one before it.
    return Circuit("si3", 6, 3, [
        ("I", "I1", 0, 1, 1.0), ("R", "R0", 1, 0, 2.0),
        ("M", "M1", 2, 3, 0, 1.0, 0.05), ("S", "S1", 1, 2, [1]), ("S", "S2", 2, 3, [1]),
        ("M", "M2", 4, 5, 0, 0.8, 0.02), ("S", "S3", 2, 4, [2]), ("S", "S4", 4, 5, [2]),
        ("G", "G1", 6, 0, 5, 0, 1.2), ("R", "R1", 6, 0, 1.0),
        ("G", "G2", 1, 0, 5, 0, 0.3)]), 6


def ladder(phases=8, stages=7):
    # Charge handed along a ladder of capacitors, one stage a phase, with a bridging
    # capacitor back to the first stage: a long recursion (many phases, high order).
    lines = [("V", "V1", 1, 0, 1.0)]
    for s in range(1, stages + 1):
        lines.append(("S", f"S{s}", s, s + 1, [(s - 1) % phases + 1]))
        lines.append(("C", f"C{s}", s + 1, 0, 1.0 + 0.37 * s))
    lines.append(("C", "CX", stages + 1, 2, 0.45))
    lines.append(("S", "SX", stages + 1, 3, [phases]))
    return Circuit("lad", stages + 1, phases, lines), stages + 1


def mixed_sources():
    # A floating voltage source in a resistive network, a floating amplifier output, a
    # current source between two nodes, a MOSFET without drain conductance driven by a
    # switched-capacitor node, two phases.
    return Circuit("mix", 9, 2, [
        ("V", "V1", 1, 2, 1.0), ("R", "R1", 2, 0, 2.0), ("R", "R2", 1, 3, 1.0),
        ("R", "R3", 3, 0, 3.0),
        ("E", "E1", 4, 5, 3, 0, 1.5), ("R", "R4", 5, 0, 0.5), ("R", "R5", 4, 6, 2.0),
        ("I", "I1", 6, 5, 0.4), ("R", "R6", 6, 0, 1.0),
        ("S", "S1", 6, 7, [1]), ("C", "C1", 7, 0, 1.0), ("S", "S2", 7, 8, [2]),
        ("C", "C2", 8, 0, 2.0), ("C", "C3", 8, 6, 0.3),
        ("M", "M1", 9, 8, 0, 0.5, 0.0), ("R", "R7", 9, 0, 1.5)]), 9


# Further output nodes looked at: a resistive node the input reaches directly, a node
# grounded in one phase, the pseudo node of a source (its voltage is not an unknown).
EXTRA_OUTPUTS = {
    "four_phase": [6, 2, 8],
    "sc_biquad": [4],
    "si_integrator": [1],
    "passive_three_phase": [5],
}


def physical(make, farad=1e-12, siemens=1e-4):
    """The circuit of `make` in physical units: capacitors in picofarads, conductances
    (resistors, transconductances, current sources, MOSFET gm and gds) scaled by
    `siemens`. Voltage responses stay those of the normalised circuit."""
    circuit, out = make()
    lines = []
    for line in circuit.lines:
        kind = line[0]
        if kind == "C":
            line = line[:4] + (line[4] * farad,)
        elif kind == "R":
            line = line[:4] + (line[4] / siemens,)
        elif kind == "I":
            line = line[:4] + (line[4] * siemens,)
        elif kind == "G":
            line = line[:6] + (line[6] * siemens,)
        elif kind == "M":
            line = line[:5] + (line[5] * siemens, line[6] * siemens)
        lines.append(line)
    return Circuit(circuit.title + "p", circuit.nodes, circuit.phases, lines), out
