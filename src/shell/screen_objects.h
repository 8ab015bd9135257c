// Every named screen object of the program: the three menus, the sixteen windows, their
// drawing areas, and every parameter field and button, created once at start-up in the
// order the program builds them and never freed. Fields are named after their labels.
#pragma once
#include <string>

#include "ui/ui_object.h"

namespace zolk {

struct Program;

struct ScreenObjects {
  // Menus.
  UiObject* MainMenu = nullptr;
  UiObject* PlotMenu = nullptr;
  UiObject* MessageMenu = nullptr;

  // Windows with their areas.
  UiObject* MessagesWindow = nullptr;
  UiObject* MessageLogArea = nullptr;
  UiObject* MainWindow = nullptr;
  UiObject* FrequencyPlotArea = nullptr;
  UiObject* PoleZeroWindow = nullptr;
  UiObject* PoleZeroPlotArea = nullptr;
  UiObject* TransientWindow = nullptr;
  UiObject* TransientPlotArea = nullptr;

  // "Frequency Response Parameters".
  UiObject* FrequencyForm = nullptr;
  UiObject* minimumFrequency = nullptr;
  UiObject* maximumFrequency = nullptr;
  UiObject* minimumGain = nullptr;
  UiObject* maximumGain = nullptr;
  UiObject* minimumDelay = nullptr;
  UiObject* maximumDelay = nullptr;
  UiObject* scale = nullptr;
  UiObject* frequencyUnit = nullptr;
  UiObject* segments = nullptr;
  UiObject* frequencyPlotButton = nullptr;

  // "Spectrum Parameters".
  UiObject* SpectrumForm = nullptr;
  UiObject* inputFrequency = nullptr;
  UiObject* spectrumPlotButton = nullptr;
  UiObject* spectrumListButton = nullptr;

  // "Transient Response Parameters".
  UiObject* TransientForm = nullptr;
  UiObject* minimumVoltage = nullptr;
  UiObject* maximumVoltage = nullptr;
  UiObject* firstPhaseStep = nullptr;
  UiObject* phaseSteps = nullptr;
  UiObject* segmentsPerPhase = nullptr;
  UiObject* input = nullptr;
  UiObject* plotInput = nullptr;  // the "Plot" choice: whether the input curve is drawn
  UiObject* inputFile = nullptr;
  UiObject* amplitude = nullptr;
  UiObject* sinFrequency = nullptr;
  UiObject* sinPhase = nullptr;
  UiObject* transientPlotButton = nullptr;

  // "Poles and Zeros Parameters".
  UiObject* PoleZeroForm = nullptr;
  UiObject* errorTolerance = nullptr;
  UiObject* magnitudeTolerance = nullptr;
  UiObject* realApprox = nullptr;
  UiObject* imagApprox = nullptr;
  UiObject* plotRealMinimum = nullptr;
  UiObject* plotImagMinimum = nullptr;
  UiObject* plotHeight = nullptr;
  UiObject* rootsListButton = nullptr;
  UiObject* rootsPlotButton = nullptr;

  // "Netlist File".
  UiObject* NetlistForm = nullptr;
  UiObject* filename = nullptr;
  UiObject* numberOfPhases = nullptr;
  UiObject* readButton = nullptr;

  // "Analysis and Sampling Parameters".
  UiObject* AnalysisForm = nullptr;
  UiObject* sensitivityNode = nullptr;  // "Output node for sensitivity"
  UiObject* circleRadius = nullptr;
  UiObject* dispersionFactor = nullptr;
  UiObject* minimumNonZero = nullptr;
  UiObject* estimatedOrder = nullptr;
  UiObject* samplingFrequency = nullptr;
  UiObject* samplingMode = nullptr;
  UiObject* analyzeButton = nullptr;

  // "Numerator Parameters".
  UiObject* NumeratorForm = nullptr;
  UiObject* outputNode = nullptr;
  UiObject* numeratorType = nullptr;
  UiObject* inputPhase = nullptr;
  UiObject* outputPhase = nullptr;
  UiObject* network = nullptr;
  UiObject* numeratorListButton = nullptr;

  // "Sensitivity Analysis Parameters".
  UiObject* SensitivityForm = nullptr;
  UiObject* doSensitivity = nullptr;
  UiObject* deviation = nullptr;
  UiObject* variability = nullptr;
  UiObject* selectionReadButton = nullptr;
  UiObject* selectionWriteButton = nullptr;
  UiObject* GroupSelectionArea = nullptr;
  UiObject* gainDiscount = nullptr;

  // "Report File".
  UiObject* ReportForm = nullptr;
  UiObject* reportFilename = nullptr;
  UiObject* openButton = nullptr;

  // "Directory".
  UiObject* DirectoryWindow = nullptr;
  UiObject* mask = nullptr;
  UiObject* DirectoryArea = nullptr;

  // "MOSFET Parameters".
  UiObject* MosfetForm = nullptr;
  UiObject* cgsCgd = nullptr;
  UiObject* cgsPerGm = nullptr;
  UiObject* cgdPerGm = nullptr;
  UiObject* gds = nullptr;
  UiObject* gdsPerGm = nullptr;

  // "Noise Parameters".
  UiObject* NoiseForm = nullptr;
  UiObject* temperature = nullptr;
  UiObject* switchResistance = nullptr;
  UiObject* mosfetNoiseFactor = nullptr;
  UiObject* noiseListButton = nullptr;
};

// Creates the menus, the windows with their contents and the forms, in order, and
// wires every callback to its command. filename goes into the "Filename" field.
void BuildScreenObjects(Program& program, const std::string& filename);

}  // namespace zolk
