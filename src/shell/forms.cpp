// The eleven parameter forms: every field with its label, type, default, limits, width,
// position and action, in the order the program builds them.
#include "shell/commands.h"
#include "shell/field_actions.h"
#include "shell/form_builder.h"
#include "shell/program_state.h"
#include "shell/sensitivity_commands.h"
#include "ui/objects.h"

namespace zolk {

namespace {

// Bound for integer fields without a narrower range; negated, it is also the lower bound of the
// sensitivity node.
constexpr int kNoLimit = 32767;

void BuildFrequencyForm(Program& p) {
  Ui& ui = p.ui;
  ScreenObjects& s = p.screen;
  s.FrequencyForm = &NewWindow(ui, "Frequency Response Parameters", 100, 100, 319, 174,
                               s.MainMenu);
  // Only fields that change the computed curve get this action; Run's result is copied into each
  // of them.
  Callback invalidate = Run(p, InvalidateFrequencyResponse);
  s.minimumFrequency = &NewRealField(ui, "Minimum frequency", 0, 0, 0.01L, 20, invalidate);
  s.maximumFrequency = &NewRealField(ui, "Maximum frequency", 0, 15, 3, 20, invalidate);
  // The gain and delay limits only set the visible range, so they have no action and a stored
  // curve stays valid when they are edited.
  s.minimumGain = &NewRealField(ui, "Minimum gain", 0, 30, -80, 20);
  s.maximumGain = &NewRealField(ui, "Maximum gain", 0, 45, 10, 20);
  s.minimumDelay = &NewRealField(ui, "Minimum g. delay", 0, 60, -10, 20);
  s.maximumDelay = &NewRealField(ui, "Maximum g. delay", 0, 75, 40, 20);
  s.scale = &NewChoice(ui, "Scale", 0, 90, kScaleOptions, 2, invalidate);
  s.frequencyUnit = &NewChoice(ui, "Frequency unit", 0, 105, kUnitOptions, 1, invalidate);
  s.segments = &NewIntegerField(ui, "Segments", 0, 120, 150, 1, 600, 7, invalidate);
  // Run cannot wrap this command, which takes a caller and returns a bool. The null caller marks a
  // request by the user, so a refusal is written to the message log; the plot area's own drawing
  // stays silent.
  s.frequencyPlotButton =
      &NewButton(ui, "Plot", 0, 135, [&p](UiObject&) { FrequencyResponseCommand(p, nullptr); });
  // The call names no object, so its effect can depend only on what has been built so far. Keep
  // its place among the calls: in some forms more objects follow it.
  SetPointerTarget(ui);
}

void BuildSpectrumForm(Program& p) {
  Ui& ui = p.ui;
  ScreenObjects& s = p.screen;
  // The minimum height is given because the default of 99 would exceed this window's height of 55.
  s.SpectrumForm = &NewWindow(ui, "Spectrum Parameters", 150, 150, 319, 55, s.MainMenu, 55);
  s.inputFrequency = &NewRealField(ui, "Input frequency", 0, 0, 1, 20);
  // One procedure serves both buttons; the button pressed chooses the listing or the plot.
  Callback spectrum = [&p](UiObject& button) {
    // The List button does not exist yet when this callback is made. That works because its
    // pointer is read through p when a button is pressed, not captured here: Plot then passes
    // false and List passes true.
    SpectrumCommand(p, &button == p.screen.spectrumListButton);
  };
  s.spectrumPlotButton = &NewButton(ui, "Plot", 0, 15, spectrum);
  SetPointerTarget(ui);
  s.spectrumListButton = &NewButton(ui, "List", 42, 15, spectrum);
}

void BuildTransientForm(Program& p) {
  Ui& ui = p.ui;
  ScreenObjects& s = p.screen;
  s.TransientForm = &NewWindow(ui, "Transient Response Parameters", 200, 200, 339, 174,
                               s.MainMenu);
  Callback invalidate = Run(p, InvalidateTransient);
  // The voltage limits belong to the drawing alone and leave the stored response valid.
  s.minimumVoltage = &NewRealField(ui, "Minimum voltage", 0, 0, -1, 20);
  s.maximumVoltage = &NewRealField(ui, "Maximum voltage", 0, 15, 3, 20);
  s.firstPhaseStep = &NewIntegerField(ui, "First phase step", 0, 30, 0, 0, 30000, 5, invalidate);
  s.phaseSteps = &NewIntegerField(ui, "Phase steps", 180, 30, 79, 1, 600, 4, invalidate);
  s.segmentsPerPhase = &NewIntegerField(ui, "Segments/phase", 0, 45, 3, 1, 600, 4, invalidate);
  s.input = &NewChoice(ui, "Input", 0, 60, kTransientInputOptions, 1,
                       invalidate);
  // Choosing whether the input is plotted does not mark the response stale, unlike the choice of
  // the input itself.
  s.plotInput = &NewChoice(ui, "Plot", 240, 60, kYesNoOptions, 1);
  s.inputFile = &NewTextField(ui, "Input file", 0, 75, "signal.dat", 20, invalidate);
  s.amplitude = &NewRealField(ui, "Amplitude (A)", 0, 90, 1, 20, invalidate);
  s.sinFrequency = &NewRealField(ui, "Sin freq. (Hz)", 0, 105, 0.1L, 20, invalidate);
  s.sinPhase = &NewRealField(ui, "Sin phase", 0, 120, 0, 20, invalidate);
  s.transientPlotButton = &NewButton(ui, "Plot", 0, 135, Run(p, TransientCommand));
  SetPointerTarget(ui);
}

void BuildPoleZeroForm(Program& p) {
  Ui& ui = p.ui;
  ScreenObjects& s = p.screen;
  s.PoleZeroForm = &NewWindow(ui, "Poles and Zeros Parameters", 300, 300, 319, 144,
                              s.MainMenu);
  Callback invalidate = Run(p, InvalidateRoots);
  // These four fields are the ones CurrentRootParameters reads, so a change makes the computed
  // roots stale.
  s.errorTolerance = &NewRealField(ui, "Error tolerance", 0, 0, 1e-11L, 20, invalidate);
  s.magnitudeTolerance = &NewRealField(ui, "Magnitude tol. ", 0, 15, 1e-11L, 20, invalidate);
  s.realApprox = &NewRealField(ui, "Real approx.", 0, 30, 0.9L, 20, invalidate);
  s.imagApprox = &NewRealField(ui, "Imag approx.", 0, 45, 0.1L, 20, invalidate);
  // The view fields have no action: moving or scaling the picture keeps the roots already found.
  s.plotRealMinimum = &NewRealField(ui, "Plot real minimum", 0, 60, -2, 20);
  s.plotImagMinimum = &NewRealField(ui, "Plot imag minimum", 0, 75, -2, 20);
  s.plotHeight = &NewRealField(ui, "Plot height", 0, 90, 4, 20);
  s.rootsListButton = &NewButton(ui, "List", 0, 105, Run(p, ListRootsFormCommand));
  s.rootsPlotButton = &NewButton(ui, "Plot", 45, 105, Run(p, PlotRootsCommand));
  SetPointerTarget(ui);
}

void BuildNetlistForm(Program& p, const std::string& filename) {
  Ui& ui = p.ui;
  ScreenObjects& s = p.screen;
  s.NetlistForm = &NewWindow(ui, "Netlist File", 6, 23, 255, 55, s.MainMenu, 55);
  // Neither the filename nor the number of phases has an action, so editing them clears no
  // validity flag; the Read button starts the command.
  s.filename = &NewTextField(ui, "Filename", 0, 0, filename, 21);
  SetPointerTarget(ui);
  s.numberOfPhases = &NewIntegerField(ui, "Number of phases", 0, 15, 2, 1, 16, 7);
  s.readButton = &NewButton(ui, "Read", 204, 15, Run(p, ReadNetlistCommand));
}

void BuildAnalysisForm(Program& p) {
  Ui& ui = p.ui;
  ScreenObjects& s = p.screen;
  s.AnalysisForm = &NewWindow(ui, "Analysis and Sampling Parameters", 0, 0, 319, 144,
                              s.MainMenu);
  // Shared by the fields that affect the analysis itself; the sampling fields below use a weaker
  // rule, and the sensitivity node has its own action.
  Callback invalidate = Run(p, InvalidateAnalysis);
  // CopySensitivityNode first copies the node into the numerator's output node and then
  // invalidates the analysis, so the plain action is not needed here as well.
  s.sensitivityNode = &NewIntegerField(ui, "Output node for sensitivity", 0, 0, 1, -kNoLimit,
                                       kNoLimit, 7, Run(p, CopySensitivityNode));
  s.circleRadius = &NewRealField(ui, "Interpolation circle radius", 0, 15, 1.1L, 7, invalidate);
  s.dispersionFactor = &NewRealField(ui, "Polynomial dispersion factor", 0, 30, 1000000, 7,
                                     invalidate);
  // This value is also read through CurrentMinimum when a numerator is composed and when roots are
  // searched, so it matters beyond the analysis run.
  s.minimumNonZero = &NewRealField(ui, "Minimum non zero value", 0, 45, 1e-10L, 7, invalidate);
  s.estimatedOrder = &NewIntegerField(ui, "Estimated complexity order", 0, 60, 0, 0, kNoLimit,
                                      7, invalidate);
  // The sampling frequency sets the time step of the transient as well as the angle of
  // every frequency point: both stored responses become stale.
  s.samplingFrequency = &NewRealField(ui, "Sampling frequency (Hz)", 0, 75, 1, 13,
                                      Run(p, InvalidateResponses));
  // The mode goes into both the transient parameters and the frequency function, so it shares the
  // action of the sampling frequency.
  s.samplingMode = &NewChoice(ui, "Sampling mode", 0, 90, kSamplingModeOptions,
                              1, Run(p, InvalidateResponses));
  s.analyzeButton = &NewButton(ui, "Analyze", 0, 105, Run(p, RunAnalysis));
  SetPointerTarget(ui);
}

void BuildNumeratorForm(Program& p) {
  Ui& ui = p.ui;
  ScreenObjects& s = p.screen;
  s.NumeratorForm = &NewWindow(ui, "Numerator Parameters", 0, 0, 319, 115, s.MainMenu);
  Callback invalidate = Run(p, InvalidateNumerator);
  // The default equals that of the sensitivity node, so the two match from the start. Editing this
  // field does not write back to the sensitivity node; if they differ, DeviationsEnabledFor
  // returns false.
  s.outputNode = &NewIntegerField(ui, "Output node", 0, 0, 1, 1, kNoLimit, 7, invalidate);
  s.numeratorType = &NewChoice(ui, "Type", 0, 15, kNumeratorTypeOptions, 2, invalidate);
  s.inputPhase = &NewIntegerField(ui, "Partial numerator input phase ", 0, 30, 1, 1, kNoLimit,
                                  7, invalidate);
  s.outputPhase = &NewIntegerField(ui, "Partial numerator output phase", 0, 45, 1, 1,
                                   kNoLimit, 7, invalidate);
  s.network = &NewChoice(ui, "Network", 0, 60, kNetworkOptions, 1, invalidate);
  s.numeratorListButton = &NewButton(ui, "List", 0, 75, Run(p, ListNumeratorCommand));
  SetPointerTarget(ui);
}

void BuildSensitivityForm(Program& p) {
  Ui& ui = p.ui;
  ScreenObjects& s = p.screen;
  s.SensitivityForm = &NewWindow(ui, "Sensitivity Analysis Parameters", 0, 0, 319, 239,
                                 s.MainMenu);
  // Selections count from 1 with "yes" first, so the default of 2 is "no" and no deviations are
  // computed until the user asks for them.
  s.doSensitivity = &NewChoice(ui, "Do sensitivity analysis", 0, 0, kYesNoOptions, 2,
                               Run(p, SensitivityChoiceAction));
  // Switching the kind of deviation makes the stored frequency response stale, so the next plot
  // computes it again.
  s.deviation = &NewChoice(ui, "Deviation", 0, 15, kDeviationOptions, 1,
                           Run(p, InvalidateFrequencyResponse));
  // Variability has no action because it is read afresh whenever the plot is drawn or the cursor
  // moves.
  s.variability = &NewRealField(ui, "Variability", 0, 30, 0.05L, 7);
  s.selectionReadButton = &NewButton(ui, "Read", 273, 0, Run(p, ReadSelection));
  s.selectionWriteButton = &NewButton(ui, "Write", 265, 15, Run(p, WriteSelection));
  // Both procedures receive the area itself as well as the program, which is why lambdas are used
  // instead of Run.
  s.GroupSelectionArea =
      &NewArea(ui, 0, 45, [&p](UiObject& area) { DrawGroupSelectionArea(p, area); },
               [&p](UiObject& area) { GroupSelectionAreaEvents(p, area); });
  SetPointerTarget(ui);
  // The discount has no action either: it is looked up when the cursor moves and after
  // sensitivities are listed, where "on" causes the curve to be computed again.
  s.gainDiscount = &NewChoice(ui, "Gain discount", 160, 30, kGainDiscountOptions, 2);
}

void BuildReportForm(Program& p) {
  Ui& ui = p.ui;
  ScreenObjects& s = p.screen;
  // This is the one form created without the main menu as its context menu.
  s.ReportForm = &NewWindow(ui, "Report File", 100, 100, 255, 60, nullptr, 60);
  s.reportFilename = &NewTextField(ui, "Filename", 0, 0, "", 21);
  s.openButton = &NewButton(ui, "Open", 0, 15, Run(p, OpenReport));
  SetPointerTarget(ui);
}

void BuildDirectoryWindow(Program& p) {
  Ui& ui = p.ui;
  ScreenObjects& s = p.screen;
  s.DirectoryWindow = &NewWindow(ui, "Directory", 6, 79, 255, 159, s.MainMenu);
  // The mask field and the area below call the same procedure, each passing itself, so finishing
  // the mask and drawing the area both lead to ListDirectory.
  s.mask = &NewTextField(ui, "Mask", 0, 0, "*.net", 24,
                         [&p](UiObject& field) { ListDirectory(p, field); });
  SetPointerTarget(ui);
  s.DirectoryArea = &NewArea(ui, 0, 15, [&p](UiObject& area) { ListDirectory(p, area); },
                             Run(p, PickFile));
}

void BuildMosfetForm(Program& p) {
  Ui& ui = p.ui;
  ScreenObjects& s = p.screen;
  s.MosfetForm = &NewWindow(ui, "MOSFET Parameters", 64, 63, 255, 101, s.MainMenu, 55);
  // The action belongs to the window, not to a field, and runs when it is closed. It may open
  // other windows, which code that closes windows in a loop has to expect.
  s.MosfetForm->ActionCallback = Run(p, MosfetFormClosed);
  // MOSFET values are parameters of the netlist reader, so a change counts as a change of the
  // netlist and not merely of the analysis.
  Callback invalidate = Run(p, InvalidateNetlist);
  s.cgsCgd = &NewChoice(ui, "Cgs,Cgd", 0, 0, kMosfetCapacitanceOptions, 1, invalidate);
  s.cgsPerGm = &NewRealField(ui, "Cgs for Gm=1", 0, 15, 1, 6, invalidate);
  s.cgdPerGm = &NewRealField(ui, "Cgd for Gm=1", 0, 30, 0.01L, 6, invalidate);
  s.gds = &NewChoice(ui, "Gds", 0, 45, kMosfetConductanceOptions, 1, invalidate);
  s.gdsPerGm = &NewRealField(ui, "Gds for Gm=1", 0, 60, 0.01L, 6, invalidate);
}

}  // namespace

// Expects s.MainMenu to be set already, since its pointer is handed to the windows as they are
// created. The callbacks keep a reference to the program, which must outlive the forms. Actions
// also reach across forms: the sensitivity node on AnalysisForm writes to the output node on
// NumeratorForm, which is built later. No action should therefore run before this function
// returns.
void BuildForms(Program& program, const std::string& filename) {
  BuildFrequencyForm(program);
  BuildSpectrumForm(program);
  BuildTransientForm(program);
  BuildPoleZeroForm(program);
  BuildNetlistForm(program, filename);
  BuildAnalysisForm(program);
  BuildNumeratorForm(program);
  BuildSensitivityForm(program);
  BuildReportForm(program);
  BuildDirectoryWindow(program);
  BuildMosfetForm(program);
}

}  // namespace zolk
