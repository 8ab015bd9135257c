"""Writes a batch case (netlist, parameter file, selection file) and runs ZOLK on it."""
import os
import subprocess

MODES = {"sample/hold": 1, "impulse": 2, "none": 3}
INPUTS = {"step": 1, "impulse": 2, "sin": 3, "noise": 4, "file": 5}


class Batch:
    """The 22 values of a batch file, with the defaults of a plain frequency sweep."""

    def __init__(self, **kw):
        self.phases = 2
        self.sens_node = 1
        self.node = 1
        self.fs = 1.0
        self.mode = "sample/hold"
        self.fmin, self.fmax = 0.01, 3.0
        self.gmin, self.gmax = -80.0, 10.0
        self.dmin, self.dmax = -10.0, 40.0
        self.log_scale = False
        self.hertz = False
        self.segments = 60
        self.sensitivity = False
        self.variability = 0.05
        self.vmin, self.vmax = -1.0, 3.0
        self.first, self.steps, self.segs = 0, 40, 3
        self.input = "step"
        self.plot_input = True
        self.input_file = "signal.dat"
        self.amplitude, self.sin_freq, self.sin_phase = 1.0, 0.1, 0.0
        self.frequency = True
        self.go_on = False
        self.__dict__.update(kw)

    def text(self, title):
        v = self
        lines = [
            title,
            str(v.phases), str(v.sens_node), str(v.node), repr(float(v.fs)), str(MODES[v.mode]),
            f"{v.fmin!r} {v.fmax!r}", f"{v.gmin!r} {v.gmax!r}", f"{v.dmin!r} {v.dmax!r}",
            "1" if v.log_scale else "2", "2" if v.hertz else "1", str(v.segments),
            "1" if v.sensitivity else "2", repr(float(v.variability)),
            f"{v.vmin!r} {v.vmax!r}", f"{v.first} {v.steps} {v.segs}", str(INPUTS[v.input]),
            "1" if v.plot_input else "2", v.input_file,
            f"{float(v.amplitude)!r} {float(v.sin_freq)!r} {float(v.sin_phase)!r}",
            "1" if v.frequency else "2", "1" if v.go_on else "0",
        ]
        return "\r\n".join(lines) + "\r\n"


def run_batch(zolk, directory, name, circuit, batch, selection=None, script=None,
              extra_files=None):
    """Runs `zolk --video headless name.bat` in `directory`; returns (report text, log text)."""
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, name + ".net"), "w", newline="") as f:
        f.write(circuit.netlist())
    with open(os.path.join(directory, name + ".bat"), "w", newline="") as f:
        f.write(batch.text(name))
    sgr = os.path.join(directory, name + ".sgr")
    if selection is not None:
        with open(sgr, "w", newline="") as f:
            f.write(selection)
    elif os.path.exists(sgr):
        os.remove(sgr)
    for file_name, text in (extra_files or {}).items():
        with open(os.path.join(directory, file_name), "w", newline="") as f:
            f.write(text)
    report = os.path.join(directory, name + ".olk")
    log = os.path.join(directory, name + ".log")
    for path in (report, log):
        if os.path.exists(path):
            os.remove(path)
    args = [zolk, "--video", "headless", "--log", log, "--screenshot", os.path.join(directory, name + ".png")]
    if script is not None:
        with open(os.path.join(directory, name + ".script"), "w") as f:
            f.write(script)
        args += ["--script", name + ".script"]
    args.append(name + ".bat")
    done = subprocess.run(args, cwd=directory, capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise RuntimeError(f"{name}: zolk exit code {done.returncode}: {done.stderr}")
    with open(report, newline="") as f:
        report_text = f.read()
    with open(log, newline="") as f:
        log_text = f.read()
    return report_text, log_text
