// The plots as SVG figures for papers: the frequency response (gain, phase and group
// delay in panels of their own over one frequency axis), the pole-zero plot, the
// transient response and the output spectrum. Each is drawn from the data the screen
// draws (the curve arrays, the root tables, the spectrum components) with the ranges of
// the plot window, sized for a paper column and readable in black and white.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "reports/export_json.h"
#include "responses/output_spectrum.h"

namespace zolk {

// The title lines of every figure: circuit and numerator; sampling mode and frequency.
struct FigureTitle {
  std::string circuit;         // the circuit's title
  std::string numeratorLabel;  // N(4)
  std::string samplingMode;    // "sample/hold", "impulse", "none"
  double samplingFrequency = 1;
  std::string note;            // appended to the second line ("statistical deviation, V=0.01")
};
std::vector<std::string> TitleLines(const FigureTitle& title);

// One curve of the frequency figure: `count` points of gain, phase and delay over the
// figure's frequencies, or over its own (a retained curve of an earlier grid).
struct ResponseCurve {
  std::string label;
  const double* gain = nullptr;
  const double* phase = nullptr;
  const double* delay = nullptr;
  int count = 0;
  const double* frequencies = nullptr;  // nullptr: the figure's
  std::string id;                       // of its polylines' class; "reference<r>" when empty
};

struct FrequencyFigure {
  FigureTitle title;
  std::string unitText;  // "rad/s" or "Hz"
  double minimumFrequency = 0.01, maximumFrequency = 3;
  bool logarithmic = false;
  double minimumGain = -80, maximumGain = 10;
  double minimumDelay = -10, maximumDelay = 40;
  bool showPhase = true, showDelay = true;
  const double* frequencies = nullptr;  // shared by every curve
  ResponseCurve current;
  // Dashed, curve r with pattern r: the references, then the curves a retained plot
  // keeps under the current one.
  std::vector<ResponseCurve> references;
  // The deviation band around the gain (and the phase): the edges, `current.count` points.
  bool band = false;
  std::string bandLabel;
  std::vector<double> gainLow, gainHigh, phaseLow, phaseHigh;
};
std::string FrequencyFigureSvg(const FrequencyFigure& figure);

struct PoleZeroFigure {
  FigureTitle title;
  int phaseCount = 1;  // the plane is that of z^(1/N)
  // The view of the plot window: real from rmin, imaginary from imin, both over h.
  double realMinimum = -2, imagMinimum = -2, height = 4;
  std::optional<std::vector<RootValue>> poles, zeros;
};
std::string PoleZeroFigureSvg(const PoleZeroFigure& figure);

struct TransientCurve {
  std::string label;
  const double* time = nullptr;
  const double* value = nullptr;
  int count = 0;
};

struct TransientFigure {
  FigureTitle title;
  double startTime = 0, endTime = 1;            // the shown phase steps
  double minimumVoltage = -1, maximumVoltage = 3;
  TransientCurve output;
  bool showInput = true;
  TransientCurve input;
  std::vector<TransientCurve> references;  // outputs kept, dashed
};
std::string TransientFigureSvg(const TransientFigure& figure);

struct SpectrumFigure {
  FigureTitle title;
  std::string unitText;
  double inputFrequency = 1;
  double minimumFrequency = 0.01, maximumFrequency = 3;
  bool logarithmic = false;
  double minimumGain = -80, maximumGain = 10;
  std::vector<SpectralComponent> components;
  // The gain response the lines are drawn over (count 0: none).
  const double* frequencies = nullptr;
  const double* gain = nullptr;
  int count = 0;
};
std::string SpectrumFigureSvg(const SpectrumFigure& figure);

}  // namespace zolk
