"""Reads the tables of a report file and the listings of a message-log transcript."""
import re


class Table:
    def __init__(self, kind, title_lines, header, rows):
        self.kind, self.title_lines, self.header, self.rows = kind, title_lines, header, rows


def _numbers(line):
    try:
        return [float(t) for t in line.split()]
    except ValueError:
        return None


def read_tables(text):
    """[Table] in file order; kind is "frequency" or "transient"."""
    lines = text.split("\r\n")
    tables = []
    i = 0
    while i < len(lines):
        line = lines[i]
        if line in ("Frequency response", "Transient response:"):
            kind = "frequency" if line == "Frequency response" else "transient"
            j = i + 1
            titles = []
            while j < len(lines) and lines[j] != "":
                titles.append(lines[j])
                j += 1
            header = lines[j + 1] if j + 1 < len(lines) else ""
            j += 3  # empty line, header, empty line
            rows = []
            while j < len(lines):
                nums = _numbers(lines[j]) if lines[j] else None
                if not nums:
                    break
                rows.append(nums)
                j += 1
            tables.append(Table(kind, titles, header, rows))
            i = j
        else:
            i += 1
    return tables


SENS_LINE = re.compile(r"^(\S+?):\s*(-?\d+\.\d+) +(-?\d+\.\d+)j$")
GROUP_LINE = re.compile(r"^Group ([a-z]):\s+(-?\d+\.\d+) +(-?\d+\.\d+)j$")
DEV_LINE = re.compile(r"^Deviation:\s*(-?\d+\.\d+) dB,\s*(-?\d+\.\d+) deg$")
SPEC_LINE = re.compile(
    r"^f\((-?\d+),\s*(-?\d+)\):\s*(-?\d+\.\d+) (\S+)\s*(-?\d+\.\d+) dB\s*(-?\d+\.\d+) deg$")


def read_sensitivity_listings(log):
    """[{'frequency': f, 'elements': {name: complex}, 'groups': {...}, 'deviation': (dB, deg)}]"""
    lines = log.replace("\r\n", "\n").split("\n")
    out = []
    i = 0
    while i < len(lines):
        if lines[i] == "Selected sensitivities dLnT(jw)/dLn(x):":
            f = float(lines[i + 1].split(":")[1].split()[0])
            entry = {"frequency": f, "elements": {}, "groups": {}, "deviation": None}
            j = i + 2
            while j < len(lines):
                m = DEV_LINE.match(lines[j])
                if m:
                    entry["deviation"] = (float(m.group(1)), float(m.group(2)))
                    break
                m = GROUP_LINE.match(lines[j])
                if m:
                    entry["groups"][m.group(1)] = complex(float(m.group(2)), float(m.group(3)))
                else:
                    m = SENS_LINE.match(lines[j])
                    if m:
                        entry["elements"][m.group(1)] = complex(float(m.group(2)), float(m.group(3)))
                j += 1
            out.append(entry)
            i = j
        i += 1
    return out


def read_spectrum_listings(log):
    """[{'input': f, 'components': [(k, s, f, gain, phase)]}]"""
    lines = log.replace("\r\n", "\n").split("\n")
    out = []
    for i, line in enumerate(lines):
        if line.startswith("Output spectrum for "):
            entry = {"input": float(lines[i + 1].split(":")[1].split()[0]), "components": []}
            for other in lines[i + 2:]:
                m = SPEC_LINE.match(other)
                if not m:
                    break
                entry["components"].append((int(m.group(1)), int(m.group(2)), float(m.group(3)),
                                            float(m.group(5)), float(m.group(6))))
            out.append(entry)
    return out
