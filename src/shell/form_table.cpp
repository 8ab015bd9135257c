// The twelve parameter forms: every window and every object in it, one row each, in the
// order the program builds them.
#include "shell/form_table.h"

#include <algorithm>

#include "shell/analysis_commands.h"
#include "shell/netlist_commands.h"
#include "shell/noise_commands.h"
#include "shell/frequency_commands.h"
#include "shell/menus.h"
#include "shell/pole_zero_commands.h"
#include "shell/report_commands.h"
#include "shell/spectrum_commands.h"
#include "shell/transient_commands.h"
#include "shell/program.h"
#include "shell/sensitivity_commands.h"

namespace zolk {

// Describes the parameter windows as plain data. Small factories fill the members one kind of
// object needs, and chained modifiers add what a change makes stale, what runs and where a batch
// file holds the value. A modifier changes a copy and returns it, so a whole row is one
// expression. One function per window gathers its rows into a FormSpec; Forms() runs them once and
// keeps the result, and BatchFields() hands out pointers into that stored table. Rows name their
// objects by pointer to member, so no screen object need exist while the table is built.
FormItem FormItem::Invalidates(Dependency changed) const {
  FormItem item = *this;
  item.invalidates = changed;
  return item;
}

// Sets the same member that Button and Area fill through this method, so chaining it onto one of
// those rows replaces its command or its drawing.
FormItem FormItem::Runs(ObjectCommand procedure) const {
  FormItem item = *this;
  item.command = procedure;
  return item;
}

FormItem FormItem::InBatch(int line, int position, BatchLine kind) const {
  FormItem item = *this;
  item.batch = {line, position, kind};
  return item;
}

// Nothing here checks for a second target in the same window: the rows below mark at most one, and
// MosfetForm marks none.
FormItem FormItem::TakesPointer() const {
  FormItem item = *this;
  item.pointerTarget = true;
  return item;
}

namespace {

// Members not named here keep the defaults of FormItem: no batch place, nothing made stale, limits
// of ±32767. Designated initialisers must follow the order in which the struct declares its
// members.
FormItem Item(ItemKind kind, ScreenSlot slot, const char* label, int x, int y) {
  return {.kind = kind, .slot = slot, .label = label, .x = x, .y = y};
}

}  // namespace

// Fractional defaults are written with the suffix L, since a plain 0.01 would be rounded to double
// before it is converted to Extended. The integer limits in the item are not set for a real field.
FormItem RealField(ScreenSlot slot, const char* label, int x, int y, Extended value, int width) {
  FormItem item = Item(ItemKind::RealField, slot, label, x, y);
  item.real = value;
  item.width = width;
  return item;
}

// The last four arguments are all int, so a swapped pair still compiles. "Segments" passes 150, 1,
// 600, 7: default 150, range 1 to 600, seven visible characters.
FormItem IntegerField(ScreenSlot slot, const char* label, int x, int y, int value, int minValue,
                      int maxValue, int width) {
  FormItem item = Item(ItemKind::IntegerField, slot, label, x, y);
  item.integer = value;
  item.minValue = minValue;
  item.maxValue = maxValue;
  item.width = width;
  return item;
}

// Only the pointer to the text is kept. It must outlive the table, as the string literals in the
// rows do.
FormItem TextField(ScreenSlot slot, const char* label, int x, int y, const char* text,
                   int width) {
  FormItem item = Item(ItemKind::TextField, slot, label, x, y);
  item.text = text;
  item.width = width;
  return item;
}

// The options are not copied either, so the array has to live as long as the table. The selected
// option goes into `integer`, the member that holds the default of an integer field.
FormItem Choice(ScreenSlot slot, const char* label, int x, int y, const ChoiceOption* options,
                std::size_t count, int selection) {
  FormItem item = Item(ItemKind::Choice, slot, label, x, y);
  item.options = options;
  item.optionCount = count;
  item.integer = selection;
  return item;
}

FormItem Button(ScreenSlot slot, const char* label, int x, int y, ObjectCommand command) {
  return Item(ItemKind::Button, slot, label, x, y).Runs(command);
}

// Both procedures have the same type, so exchanging them would compile and leave the area drawing
// on events. No size is passed.
FormItem Area(ScreenSlot slot, int x, int y, ObjectCommand draw, ObjectCommand events) {
  FormItem item = Item(ItemKind::Area, slot, "", x, y).Runs(draw);
  item.events = events;
  return item;
}

namespace {

using S = ScreenObjects;
using D = Dependency;
// Equals the default limits in FormItem; it is spelled out where a row must pass a bound, or needs
// only one side open.
constexpr int kNoLimit = 32767;

FormSpec FrequencyForm() {
  // The values after the title are x, y, width, height, main menu, minimum height and close
  // procedure: here at 100, 100, 319 by 174, with the menu, at least 99 high, and nothing run on
  // closing. The gain and delay limits only frame the picture and make nothing stale; the other
  // fields decide which points are computed. "Plot" passes nullptr as the caller, so refusals are
  // written to the log and the curve is exported.
  return {&S::FrequencyForm, "Frequency Response Parameters", 100, 100, 319, 174, true, 99,
          nullptr, {
      RealField(&S::minimumFrequency, "Minimum frequency", 0, 0, 0.01L, 20)
          .Invalidates(D::FrequencyParameters).InBatch(7, 0),
      RealField(&S::maximumFrequency, "Maximum frequency", 0, 15, 3, 20)
          .Invalidates(D::FrequencyParameters).InBatch(7, 1),
      RealField(&S::minimumGain, "Minimum gain", 0, 30, -80, 20).InBatch(8, 0),
      RealField(&S::maximumGain, "Maximum gain", 0, 45, 10, 20).InBatch(8, 1),
      RealField(&S::minimumDelay, "Minimum g. delay", 0, 60, -10, 20).InBatch(9, 0),
      RealField(&S::maximumDelay, "Maximum g. delay", 0, 75, 40, 20).InBatch(9, 1),
      Choice(&S::scale, "Scale", 0, 90, kScaleOptions, 2)
          .Invalidates(D::FrequencyParameters).InBatch(10),
      Choice(&S::frequencyUnit, "Frequency unit", 0, 105, kUnitOptions, 1)
          .Invalidates(D::FrequencyParameters).InBatch(11),
      IntegerField(&S::segments, "Segments", 0, 120, 150, 1, 600, 7)
          .Invalidates(D::FrequencyParameters).InBatch(12),
      Button(&S::frequencyPlotButton, "Plot", 0, 135,
             [](Program& p, UiObject&) { FrequencyResponseCommand(p, nullptr); })
          .TakesPointer(),
  }};
}

// "Output node for sensitivity" is copied into the numerator's "Output node"; the
// numerator form shows the copy the next time it is drawn.
void CopySensitivityNode(Program& p, UiObject&) {
  // A plain assignment to the field: the Invalidates of the "Output node" row plays no part in it.
  // The copy goes one way only. If "Output node" is edited afterwards the two nodes differ, and
  // deviations stay off until they agree again.
  p.screen.outputNode->edit.intValue = p.screen.sensitivityNode->edit.intValue;
}

// One procedure serves both buttons; the button pressed chooses the listing or the plot.
void SpectrumButton(Program& p, UiObject& button) {
  // The button is recognised by its address, and anything other than the list button gives the
  // plot.
  SpectrumCommand(p, &button == p.screen.spectrumListButton ? SpectrumOutput::List
                                                            : SpectrumOutput::Plot);
}

FormSpec SpectrumForm() {
  // "Input frequency" is also written by the frequency plot, which closes this window and stores
  // the frequency under its cursor whenever the cursor moves.
  return {&S::SpectrumForm, "Spectrum Parameters", 150, 150, 319, 55, true, 55, nullptr, {
      RealField(&S::inputFrequency, "Input frequency", 0, 0, 1, 20),
      Button(&S::spectrumPlotButton, "Plot", 0, 15, SpectrumButton).TakesPointer(),
      Button(&S::spectrumListButton, "List", 42, 15, SpectrumButton),
  }};
}

FormSpec TransientForm() {
  // Shared by the rows whose values enter the computed response. The voltage limits and the choice
  // to draw the input affect only the picture, so they leave it out.
  const D changed = D::TransientParameters;
  return {&S::TransientForm, "Transient Response Parameters", 200, 200, 339, 174, true, 99,
          nullptr, {
      RealField(&S::minimumVoltage, "Minimum voltage", 0, 0, -1, 20).InBatch(15, 0),
      RealField(&S::maximumVoltage, "Maximum voltage", 0, 15, 3, 20).InBatch(15, 1),
      IntegerField(&S::firstPhaseStep, "First phase step", 0, 30, 0, 0, 30000, 5)
          .Invalidates(changed).InBatch(16, 0),
      IntegerField(&S::phaseSteps, "Phase steps", 180, 30, 79, 1, 600, 4)
          .Invalidates(changed).InBatch(16, 1),
      IntegerField(&S::segmentsPerPhase, "Segments/phase", 0, 45, 3, 1, 600, 4)
          .Invalidates(changed).InBatch(16, 2),
      Choice(&S::input, "Input", 0, 60, kTransientInputOptions, 1)
          .Invalidates(changed).InBatch(17),
      // Whether the input curve is drawn.
      Choice(&S::plotInput, "Plot", 240, 60, kYesNoOptions, 1).InBatch(18),
      TextField(&S::inputFile, "Input file", 0, 75, "signal.dat", 20)
          .Invalidates(changed).InBatch(19),
      RealField(&S::amplitude, "Amplitude (A)", 0, 90, 1, 20).Invalidates(changed).InBatch(20, 0),
      RealField(&S::sinFrequency, "Sin freq. (Hz)", 0, 105, 0.1L, 20)
          .Invalidates(changed).InBatch(20, 1),
      RealField(&S::sinPhase, "Sin phase", 0, 120, 0, 20).Invalidates(changed).InBatch(20, 2),
      Button(&S::transientPlotButton, "Plot", 0, 135, Call<TransientCommand>).TakesPointer(),
  }};
}

FormSpec PoleZeroForm() {
  const D changed = D::RootParameters;
  // The first four values make the stored roots stale. The last three only place the plot, so
  // changing them keeps the roots.
  return {&S::PoleZeroForm, "Poles and Zeros Parameters", 300, 300, 319, 144, true, 99,
          nullptr, {
      RealField(&S::errorTolerance, "Error tolerance", 0, 0, 1e-11L, 20).Invalidates(changed),
      RealField(&S::magnitudeTolerance, "Magnitude tol. ", 0, 15, 1e-11L, 20)
          .Invalidates(changed),
      RealField(&S::realApprox, "Real approx.", 0, 30, 0.9L, 20).Invalidates(changed),
      RealField(&S::imagApprox, "Imag approx.", 0, 45, 0.1L, 20).Invalidates(changed),
      RealField(&S::plotRealMinimum, "Plot real minimum", 0, 60, -2, 20),
      RealField(&S::plotImagMinimum, "Plot imag minimum", 0, 75, -2, 20),
      RealField(&S::plotHeight, "Plot height", 0, 90, 4, 20),
      Button(&S::rootsListButton, "List", 0, 105, Call<ListRootsFormCommand>),
      Button(&S::rootsPlotButton, "Plot", 45, 105, Call<PlotRootsCommand>).TakesPointer(),
  }};
}

// "Filename" receives the name given on the command line when the forms are built.
FormSpec NetlistForm() {
  return {&S::NetlistForm, "Netlist File", 6, 23, 255, 55, true, 55, nullptr, {
      TextField(&S::filename, "Filename", 0, 0, "", 21).TakesPointer(),
      IntegerField(&S::numberOfPhases, "Number of phases", 0, 15, 2, 1, 16, 7).InBatch(2),
      Button(&S::readButton, "Read", 204, 15, Call<ReadNetlistCommand>),
  }};
}

FormSpec AnalysisForm() {
  return {&S::AnalysisForm, "Analysis and Sampling Parameters", 0, 0, 319, 144, true, 99,
          nullptr, {
      IntegerField(&S::sensitivityNode, "Output node for sensitivity", 0, 0, 1, -kNoLimit,
                   kNoLimit, 7)
          .Invalidates(D::Analysis).Runs(CopySensitivityNode).InBatch(3),
      RealField(&S::circleRadius, "Interpolation circle radius", 0, 15, 1.1L, 7)
          .Invalidates(D::Analysis),
      RealField(&S::dispersionFactor, "Polynomial dispersion factor", 0, 30, 1000000, 7)
          .Invalidates(D::Analysis),
      RealField(&S::minimumNonZero, "Minimum non zero value", 0, 45, 1e-10L, 7)
          .Invalidates(D::Analysis),
      IntegerField(&S::estimatedOrder, "Estimated complexity order", 0, 60, 0, 0, kNoLimit, 7)
          .Invalidates(D::Analysis),
      // The sampling frequency sets the time step of the transient as well as the angle of
      // every frequency point: both stored responses become stale.
      RealField(&S::samplingFrequency, "Sampling frequency (Hz)", 0, 75, 1, 13)
          .Invalidates(D::Sampling).InBatch(5),
      Choice(&S::samplingMode, "Sampling mode", 0, 90, kSamplingModeOptions, 1)
          .Invalidates(D::Sampling).InBatch(6),
      Button(&S::analyzeButton, "Analyze", 0, 105, Call<RunAnalysis>).TakesPointer(),
  }};
}

FormSpec NumeratorForm() {
  const D changed = D::NumeratorChoice;
  // Each field here makes the same numerator choice stale, but only "Output node" can be set from
  // a batch file.
  return {&S::NumeratorForm, "Numerator Parameters", 0, 0, 319, 115, true, 99, nullptr, {
      IntegerField(&S::outputNode, "Output node", 0, 0, 1, 1, kNoLimit, 7)
          .Invalidates(changed).InBatch(4),
      Choice(&S::numeratorType, "Type", 0, 15, kNumeratorTypeOptions, 2).Invalidates(changed),
      IntegerField(&S::inputPhase, "Partial numerator input phase ", 0, 30, 1, 1, kNoLimit, 7)
          .Invalidates(changed),
      IntegerField(&S::outputPhase, "Partial numerator output phase", 0, 45, 1, 1, kNoLimit, 7)
          .Invalidates(changed),
      Choice(&S::network, "Network", 0, 60, kNetworkOptions, 1).Invalidates(changed),
      Button(&S::numeratorListButton, "List", 0, 75, Call<ListNumeratorCommand>).TakesPointer(),
  }};
}

FormSpec SensitivityForm() {
  // "Variability" makes nothing stale because the frequency plot reads it afresh each time it
  // draws the bands. "Gain discount" likewise has no action of its own: it is looked up when the
  // cursor moves or the sensitivities are listed.
  return {&S::SensitivityForm, "Sensitivity Analysis Parameters", 0, 0, 319, 239, true, 99,
          nullptr, {
      Choice(&S::doSensitivity, "Do sensitivity analysis", 0, 0, kYesNoOptions, 2)
          .Runs(Call<SensitivityChoiceAction>).InBatch(13),
      Choice(&S::deviation, "Deviation", 0, 15, kDeviationOptions, 1)
          .Invalidates(D::FrequencyParameters),
      RealField(&S::variability, "Variability", 0, 30, 0.05L, 7).InBatch(14),
      Button(&S::selectionReadButton, "Read", 273, 0, Call<ReadSelection>),
      Button(&S::selectionWriteButton, "Write", 265, 15, Call<WriteSelection>),
      Area(&S::GroupSelectionArea, 0, 45, DrawGroupSelectionArea,
           GroupSelectionAreaEvents).TakesPointer(),
      Choice(&S::gainDiscount, "Gain discount", 160, 30, kGainDiscountOptions, 2),
  }};
}

FormSpec ReportForm() {
  // The one window without the main menu on its frame.
  return {&S::ReportForm, "Report File", 100, 100, 255, 60, false, 60, nullptr, {
      TextField(&S::reportFilename, "Filename", 0, 0, "", 21),
      Button(&S::openButton, "Open", 0, 15, Call<OpenReport>).TakesPointer(),
  }};
}

FormSpec DirectoryWindow() {
  // ListDirectory is both the command of "Mask" and the drawing of the area, so it must work
  // whichever of the two objects it is given.
  return {&S::DirectoryWindow, "Directory", 6, 79, 255, 159, true, 99, nullptr, {
      TextField(&S::mask, "Mask", 0, 0, "*.net", 24).Runs(ListDirectory).TakesPointer(),
      Area(&S::DirectoryArea, 0, 15, ListDirectory, PickFile),
  }};
}

FormSpec MosfetForm() {
  const D changed = D::Netlist;
  // The only window with a close procedure. Closing it can open other windows, which is why the
  // frequency plot closes windows in a bounded loop until its own is on top.
  return {&S::MosfetForm, "MOSFET Parameters", 64, 63, 255, 101, true, 55,
          Call<MosfetFormClosed>, {
      Choice(&S::cgsCgd, "Cgs,Cgd", 0, 0, kMosfetCapacitanceOptions, 1).Invalidates(changed),
      RealField(&S::cgsPerGm, "Cgs for Gm=1", 0, 15, 1, 6).Invalidates(changed),
      RealField(&S::cgdPerGm, "Cgd for Gm=1", 0, 30, 0.01L, 6).Invalidates(changed),
      Choice(&S::gds, "Gds", 0, 45, kMosfetConductanceOptions, 1).Invalidates(changed),
      RealField(&S::gdsPerGm, "Gds for Gm=1", 0, 60, 0.01L, 6).Invalidates(changed),
  }};
}

// The noise is computed whenever it is asked for, from the fields as they are then:
// a change makes nothing stale.
FormSpec NoiseForm() {
  return {&S::NoiseForm, "Noise Parameters", 64, 63, 279, 85, true, 85, nullptr, {
      RealField(&S::temperature, "Temperature", 0, 0, 300, 10),
      RealField(&S::switchResistance, "Switch resistance", 0, 15, 0.001L, 10),
      RealField(&S::mosfetNoiseFactor, "MOSFET noise factor", 0, 30, 0.6667L, 10),
      Button(&S::noiseListButton, "List", 0, 45, Call<NoiseListCommand>).TakesPointer(),
  }};
}

}  // namespace

// The table is built on the first call and never changes afterwards, so references and pointers to
// its rows stay valid until the program ends.
const std::vector<FormSpec>& Forms() {
  static const std::vector<FormSpec> forms = {
      FrequencyForm(), SpectrumForm(), TransientForm(), PoleZeroForm(),
      NetlistForm(),   AnalysisForm(), NumeratorForm(), SensitivityForm(),
      ReportForm(),    DirectoryWindow(), MosfetForm(), NoiseForm(),
  };
  return forms;
}

// The vector belongs to the caller, but the items it points to belong to the table.
std::vector<const FormItem*> BatchFields() {
  std::vector<const FormItem*> fields;
  // Both loops must go by reference: a copied form or item would be gone at the end of its pass
  // and leave a dangling pointer in the result.
  for (const FormSpec& form : Forms())
    for (const FormItem& item : form.items)
      if (item.batch.line != 0) fields.push_back(&item);
  // Sorts by line, then by place: (7, 1) comes after (7, 0) and before (8, 0). std::sort does not
  // keep the order of equal elements, so no two rows may share both line and place.
  std::sort(fields.begin(), fields.end(), [](const FormItem* a, const FormItem* b) {
    return a->batch.line != b->batch.line ? a->batch.line < b->batch.line
                                          : a->batch.position < b->batch.position;
  });
  return fields;
}

}  // namespace zolk
