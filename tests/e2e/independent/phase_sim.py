"""Time-domain model of a switched circuit, one clock phase at a time.

At the end of every phase the network has settled: nodes joined by closed switches share
one voltage; a group of joined nodes with a current terminal of a resistor,
transconductor, current source, voltage source or amplifier output obeys Kirchhoff's
current law (capacitors carry no current once settled); a group touched only by
capacitors keeps its charge from the end of the previous phase (the charge a capacitor
terminal holds is C·(v(own) - v(other)), at the voltages of that moment). An ideal
op-amp holds its two inputs at one voltage and takes whatever current (or charge) its
output group needs. Independent sources are scaled by the input u of the step.

Written from those rules alone, with its own unknowns (one voltage per group, one flow
per source, amplifier and op-amp) and a plain Gaussian elimination; nothing here is
taken from ZOLK.

The model of one phase p is affine: v(end of p) = M_p v(end of the phase before) + b_p u.
"""


def solve(a, b):
    """Solves a x = b (lists, real or complex) by Gaussian elimination with partial
    pivoting; b may be a list of columns (list of lists, column-major)."""
    n = len(a)
    # Every row divided by its largest entry (rows in amperes and in coulombs side by
    # side); then a pivot at rounding level is a singular system.
    m, cols = [], [col[:] for col in b]
    for i, row in enumerate(a):
        size = max([abs(x) for x in row] + [0.0])
        if size == 0:
            raise ZeroDivisionError("empty row")
        m.append([x / size for x in row])
        for c in cols:
            c[i] /= size
    floor = 1e-12
    for k in range(n):
        p = max(range(k, n), key=lambda i: abs(m[i][k]))
        if abs(m[p][k]) <= floor:
            raise ZeroDivisionError("singular phase system")
        if p != k:
            m[k], m[p] = m[p], m[k]
            for c in cols:
                c[k], c[p] = c[p], c[k]
        pivot = m[k][k]
        for i in range(k + 1, n):
            f = m[i][k] / pivot
            if f != 0:
                row_i, row_k = m[i], m[k]
                for j in range(k, n):
                    row_i[j] -= f * row_k[j]
                for c in cols:
                    c[i] -= f * c[k]
    for c in cols:
        for i in range(n - 1, -1, -1):
            s = c[i] - sum(m[i][j] * c[j] for j in range(i + 1, n))
            c[i] = s / m[i][i]
    return cols


class PhaseModel:
    """The equations of phase p (1-based) of a circuit.Circuit."""

    def __init__(self, circuit, p):
        n = circuit.nodes
        self.n = n
        parent = list(range(n + 1))

        def find(x):
            while parent[x] != x:
                parent[x] = parent[parent[x]]
                x = parent[x]
            return x

        for a, b, phases in circuit.switches:
            if p in phases:
                ra, rb = find(a), find(b)
                if ra == rb:
                    raise ValueError("switch loop")
                parent[max(ra, rb)] = min(ra, rb)
        ground = find(0)
        index = {}
        for node in range(1, n + 1):
            r = find(node)
            if r != ground and r not in index:
                index[r] = len(index)
        self.group = [None if find(node) == ground else index[find(node)] for node in range(n + 1)]
        groups = len(index)

        # Groups with a current terminal of anything but a capacitor are current-law groups.
        resistive = set()
        for e in circuit.elements:
            if e.kind == "C":
                continue
            terminals = e.nodes[:2]
            for t in terminals:
                if self.group[t] is not None:
                    resistive.add(self.group[t])

        flows = [e for e in circuit.elements if e.kind in "VE"]
        size = groups + len(flows) + len(circuit.opamps)
        self.size = size
        a = [[0.0] * size for _ in range(size)]
        prev = [[0.0] * (n + 1) for _ in range(size)]  # coefficients of v(previous phase)
        src = [0.0] * size                              # coefficients of u

        def col(node):
            return self.group[node]

        def add(row, node, value):
            c = col(node)
            if row is not None and c is not None:
                a[row][c] += value

        for e in circuit.elements:
            if e.kind == "R":
                x, y = e.nodes
                g = 1.0 / e.value
                for row, sign in ((col(x), 1), (col(y), -1)):
                    if row is not None and row in resistive:
                        add(row, x, sign * g)
                        add(row, y, -sign * g)
            elif e.kind == "G":
                ip, im, vp, vm = e.nodes
                for row, sign in ((col(ip), 1), (col(im), -1)):
                    if row is not None:
                        add(row, vp, sign * e.value)
                        add(row, vm, -sign * e.value)
            elif e.kind == "I":
                ip, im = e.nodes
                if col(ip) is not None:
                    src[col(ip)] -= e.value
                if col(im) is not None:
                    src[col(im)] += e.value
            elif e.kind == "C":
                x, y = e.nodes
                for node, other, sign in ((x, y, 1), (y, x, -1)):
                    row = col(node)
                    if row is None or row in resistive:
                        continue
                    add(row, x, sign * e.value)
                    add(row, y, -sign * e.value)
                    prev[row][x] += sign * e.value
                    prev[row][y] -= sign * e.value
        row = groups
        for e in flows:
            f = row  # the flow's column and the constraint's row share the index
            op, om = e.nodes[:2]
            if col(op) is not None:
                a[col(op)][f] += 1.0
            if col(om) is not None:
                a[col(om)][f] -= 1.0
            if e.kind == "V":
                add(row, op, 1.0)
                add(row, om, -1.0)
                src[row] += e.value
            else:
                ip, im = e.nodes[2:]
                add(row, op, 1.0)
                add(row, om, -1.0)
                add(row, ip, -e.value)
                add(row, im, e.value)
            row += 1
        for in1, in2, vo in circuit.opamps:
            f = row
            if col(vo) is None:
                raise ValueError("op-amp output at ground")
            a[col(vo)][f] += 1.0
            add(row, in1, 1.0)
            add(row, in2, -1.0)
            row += 1
        assert row == size
        self.a, self.prev, self.src = a, prev, src
        self.resistive = resistive

    def affine_map(self):
        """(M, b): node voltages (index 0..n, 0 = ground) at the end of this phase as
        M·v_before + b·u."""
        n = self.n
        columns = [[self.prev[r][m] for r in range(self.size)] for m in range(n + 1)]
        columns.append(self.src[:])
        solutions = solve(self.a, columns)
        voltages = []
        for x in solutions:
            voltages.append([0.0] + [0.0 if self.group[node] is None else x[self.group[node]]
                                     for node in range(1, n + 1)])
        m = [[voltages[c][r] for c in range(n + 1)] for r in range(n + 1)]
        return m, voltages[n + 1]


def phase_maps(circuit):
    """[(M_p, b_p) for p = 1..N]."""
    return [PhaseModel(circuit, p).affine_map() for p in range(1, circuit.phases + 1)]


def apply(m, v, b, u):
    return [sum(mr[c] * v[c] for c in range(len(v))) + br * u for mr, br in zip(m, b)]
