"""Scripted input for ZOLK after a batch run (line 22 = 1): the few forms and keys the
checker needs, by their positions on the 640 x 480 screen. A form's client area starts
5 pixels right and 22 below its window; a field's value or a choice's options start
after its label (8 pixels a character plus 4), an option is 8 pixels a character plus 5
wide."""


def _label(text):
    return 8 * len(text) + 4


def _option_x(label, options, index):
    """x of the middle of option `index` (1-based) relative to the choice list."""
    x = _label(label)
    for o in options[:index - 1]:
        x += 8 * len(o) + 5
    return x + (8 * len(options[index - 1]) + 5) // 2


PLOT_X, PLOT_Y = 330, 300  # a point inside the frequency plot, below the message window


class Script:
    def __init__(self):
        self.lines = []

    def text(self):
        return "\n".join(self.lines) + "\n"

    def main_menu(self, item):
        # The main menu pops up on the title bar of the messages (or main) window.
        self.lines += ["click 360 8 right", f"click 370 {8 * item + 19}"]

    def field(self, form_x, form_y, fx, fy, label, value):
        x = form_x + 5 + fx + _label(label) + 12
        self.lines += [f"click {x} {form_y + 22 + fy + 4}", f"type {value}", "key Enter"]

    def choice(self, form_x, form_y, fx, fy, label, options, index):
        x = form_x + 5 + fx + _option_x(label, options, index)
        self.lines.append(f"click {x} {form_y + 22 + fy + 4}")

    def numerator(self, input_phase, output_phase):
        """Partial numerator from input_phase to output_phase (Numerator Parameters at 0, 0)."""
        self.main_menu(4)
        self.choice(0, 0, 0, 15, "Type", ["Partial", "Global"], 1)
        self.field(0, 0, 0, 30, "Partial numerator input phase ", input_phase)
        self.field(0, 0, 0, 45, "Partial numerator output phase", output_phase)

    def sensitivity(self, deterministic=None, discount=None):
        """Sensitivity Analysis Parameters at 0, 0: "Deviation" and "Gain discount"."""
        self.main_menu(12)
        if deterministic is not None:
            self.choice(0, 0, 0, 15, "Deviation", ["statistic", "deterministic"],
                        2 if deterministic else 1)
        if discount is not None:
            self.choice(0, 0, 160, 30, "Gain discount", ['"s"', "0"], 1 if discount else 2)

    def plot_frequency(self):
        """Frequency Response Parameters (100, 100): "Plot" at 0, 135."""
        self.main_menu(6)
        self.lines.append("click 115 262")

    def plot_transient(self):
        """Transient Response Parameters (200, 200): "Plot" at 0, 135."""
        self.main_menu(7)
        self.lines.append("click 215 362")

    def raise_main(self):
        """A click on the main window's title bar brings it (and the plot) to the top:
        keys reach the plot only then."""
        self.lines.append("click 300 8")

    def frequency_keys(self, *keys):
        # A message brings the message window up: the plot is raised first.
        self.raise_main()
        self.lines.append(f"move {PLOT_X} {PLOT_Y}")
        self.lines += [f"key {k}" for k in keys]

    def save_report(self, x=PLOT_X, y=PLOT_Y):
        """Plot menu of the plot under (x, y): "save in report file"."""
        self.lines += [f"click {x} {y} right", f"click {x + 10} {y + 8 * 3 + 11}"]

    def save_transient_report(self):
        self.save_report(480, 330)

    def quit(self):
        self.main_menu(15)
