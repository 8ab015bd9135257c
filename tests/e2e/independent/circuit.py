"""Circuits of the independent checker: the elements as the netlist states them, the
netlist text written for ZOLK, and the stored elements (MOSFETs expanded) in the order
the selection file and the deviation analysis see them.

Nothing here reads ZOLK's code: the netlist syntax is the documented one, and the model
is rebuilt from the element list by phase_sim.py.
"""


class Element:
    """One stored element. kind is one of R C I V E G (A lines become E with vo- = 0,
    MOSFETs become G, R and C parts). nodes: R C I V (a, b); E (vo+, vo-, vi+, vi-);
    G (i+, i-, v+, v-)."""

    def __init__(self, kind, name, nodes, value):
        self.kind, self.name, self.nodes, self.value = kind, name, tuple(nodes), float(value)

    def scaled(self, factor):
        return Element(self.kind, self.name, self.nodes, self.value * factor)


class Circuit:
    """nodes: node count; phases: N; lines: the netlist lines as tuples
    ('R'|'C'|'I'|'V', name, a, b, value), ('E', name, o+, o-, i+, i-, gain),
    ('A', name, vi-, vi+, vo, gain), ('G', name, i+, i-, v+, v-, gm),
    ('M', name, d, g, s, gm, gds), ('S', name, a, b, [phases]), ('O', name, in1, in2, vo)."""

    def __init__(self, title, nodes, phases, lines):
        self.title, self.nodes, self.phases, self.lines = title, nodes, phases, list(lines)
        self.elements = []      # stored elements, in netlist order
        self.switches = []      # (a, b, set of phases)
        self.opamps = []        # (in1, in2, vo)
        for line in self.lines:
            kind, name = line[0], line[1]
            if kind in "RCIV":
                self.elements.append(Element(kind, name, line[2:4], line[4]))
            elif kind == "E":
                self.elements.append(Element("E", name, line[2:6], line[6]))
            elif kind == "A":
                vi_minus, vi_plus, vo, gain = line[2:6]
                self.elements.append(Element("E", name, (vo, 0, vi_plus, vi_minus), gain))
            elif kind == "G":
                self.elements.append(Element("G", name, line[2:6], line[6]))
            elif kind == "M":
                # Small-signal MOSFET with the default options: Gds as read, Cgs = 1, no Cgd.
                d, g, s, gm, gds = line[2:7]
                self.elements.append(Element("G", "Gm_" + name, (d, s, g, s), gm))
                if gds != 0:
                    self.elements.append(Element("R", "Rd_" + name, (d, s), 1.0 / gds))
                self.elements.append(Element("C", "Cgs" + name, (g, s), 1.0))
            elif kind == "S":
                self.switches.append((line[2], line[3], set(line[4])))
            elif kind == "O":
                self.opamps.append(tuple(line[2:5]))
            else:
                raise ValueError("unknown element " + kind)

    def with_element(self, index, element):
        """A copy whose stored element `index` (0-based) is replaced."""
        other = Circuit.__new__(Circuit)
        other.__dict__.update(self.__dict__)
        other.elements = list(self.elements)
        other.elements[index] = element
        return other

    def netlist(self):
        out = [f"{self.nodes}   {self.title}"]
        for line in self.lines:
            kind, name = line[0], line[1]
            assert len(name) <= 5 and name[0] == kind
            if kind == "S":
                out.append(f"{name} {line[2]} {line[3]} " + " ".join(str(p) for p in line[4]))
            elif kind == "O":
                out.append(f"{name} {line[2]} {line[3]} {line[4]}")
            else:
                fields = [str(x) if isinstance(x, int) else repr(float(x)) for x in line[2:]]
                out.append(name + " " + " ".join(fields))
        return "\r\n".join(out) + "\r\n"

    def selection_file(self, marks):
        """marks: {element name: group letter} for the selected elements."""
        lines = []
        for e in self.elements:
            if e.name in marks:
                lines.append(marks[e.name] + "+" + e.name)
            else:
                lines.append("*-" + e.name)
        return "\r\n".join(lines) + "\r\n"
