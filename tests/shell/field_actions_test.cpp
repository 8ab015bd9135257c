// What each parameter field clears when the user has finished with it, through the
// callbacks the forms really carry.
#include <gtest/gtest.h>

#include "shell_session.h"
#include "ui/window_stack.h"

namespace zolk::test {
namespace {

// One bit for each validity flag of the program, so that a whole state can be set, read back and
// compared as a single number.
constexpr unsigned NetlistRead = 1, AnalysisMade = 2, PolesComputed = 4, ZerosComputed = 8,
                   FrequencyValid = 16, TransientValid = 32, SensitivitiesStored = 64;
// The seven bits together: 1 + 2 + 4 + 8 + 16 + 32 + 64.
constexpr unsigned kAll = 127;
// Zeros and both responses depend on the chosen numerator, while the poles do not: 8 + 16 + 32 =
// 56, which leaves the poles standing.
constexpr unsigned kNumerator = ZerosComputed | FrequencyValid | TransientValid;
// Everything derived from the netlist, 126 in number, so that clearing it from kAll leaves
// NetlistRead alone.
constexpr unsigned kAnalysis = AnalysisMade | PolesComputed | ZerosComputed | FrequencyValid |
                               TransientValid | SensitivitiesStored;
// Equal to kAll: after these fields even the netlist has to be read again.
constexpr unsigned kNetlist = NetlistRead | kAnalysis;

// Writes each of the seven flags, the zero ones too, so nothing remains from the field tested
// before.
void SetFlags(Program& p, unsigned flags) {
  p.netlistRead = flags & NetlistRead;
  p.analysisMade = flags & AnalysisMade;
  p.roots.polesComputed = flags & PolesComputed;
  p.roots.zerosComputed = flags & ZerosComputed;
  p.frequency.frequencyResponseValid = flags & FrequencyValid;
  p.transient.transientValid = flags & TransientValid;
  p.sensitivity.sensitivitiesStored = flags & SensitivitiesStored;
}

// The inverse of SetFlags: what one writes the other returns. A new flag has to be added to both,
// or its change would go unseen.
unsigned Flags(const Program& p) {
  return (p.netlistRead ? NetlistRead : 0) | (p.analysisMade ? AnalysisMade : 0) |
         (p.roots.polesComputed ? PolesComputed : 0) |
         (p.roots.zerosComputed ? ZerosComputed : 0) |
         (p.frequency.frequencyResponseValid ? FrequencyValid : 0) |
         (p.transient.transientValid ? TransientValid : 0) |
         (p.sensitivity.sensitivitiesStored ? SensitivitiesStored : 0);
}

// The field is a pointer to a member of ScreenObjects, not to an object, because the table exists
// before any session does; each test applies it to the screen objects of its own session.
struct FieldCase {
  UiObject* ScreenObjects::*field;
  const char* label;
  unsigned clears;
};

// A 0 means that finishing the field must leave every flag alone. Labels are compared exactly, so
// the trailing blanks in some of them count. The sensitivity choice is not listed, because its
// effect depends on the option chosen and on the present curve; it has its own test below.
const FieldCase kFields[] = {
    {&ScreenObjects::minimumFrequency, "Minimum frequency", FrequencyValid},
    {&ScreenObjects::maximumFrequency, "Maximum frequency", FrequencyValid},
    {&ScreenObjects::minimumGain, "Minimum gain", 0},
    {&ScreenObjects::maximumGain, "Maximum gain", 0},
    {&ScreenObjects::minimumDelay, "Minimum g. delay", 0},
    {&ScreenObjects::maximumDelay, "Maximum g. delay", 0},
    {&ScreenObjects::scale, "Scale", FrequencyValid},
    {&ScreenObjects::frequencyUnit, "Frequency unit", FrequencyValid},
    {&ScreenObjects::segments, "Segments", FrequencyValid},
    {&ScreenObjects::inputFrequency, "Input frequency", 0},
    {&ScreenObjects::minimumVoltage, "Minimum voltage", 0},
    {&ScreenObjects::maximumVoltage, "Maximum voltage", 0},
    {&ScreenObjects::firstPhaseStep, "First phase step", TransientValid},
    {&ScreenObjects::phaseSteps, "Phase steps", TransientValid},
    {&ScreenObjects::segmentsPerPhase, "Segments/phase", TransientValid},
    {&ScreenObjects::input, "Input", TransientValid},
    {&ScreenObjects::plotInput, "Plot", 0},
    {&ScreenObjects::inputFile, "Input file", TransientValid},
    {&ScreenObjects::amplitude, "Amplitude (A)", TransientValid},
    {&ScreenObjects::sinFrequency, "Sin freq. (Hz)", TransientValid},
    {&ScreenObjects::sinPhase, "Sin phase", TransientValid},
    {&ScreenObjects::errorTolerance, "Error tolerance", PolesComputed | ZerosComputed},
    {&ScreenObjects::magnitudeTolerance, "Magnitude tol. ", PolesComputed | ZerosComputed},
    {&ScreenObjects::realApprox, "Real approx.", PolesComputed | ZerosComputed},
    {&ScreenObjects::imagApprox, "Imag approx.", PolesComputed | ZerosComputed},
    {&ScreenObjects::plotRealMinimum, "Plot real minimum", 0},
    {&ScreenObjects::plotImagMinimum, "Plot imag minimum", 0},
    {&ScreenObjects::plotHeight, "Plot height", 0},
    {&ScreenObjects::filename, "Filename", 0},
    {&ScreenObjects::numberOfPhases, "Number of phases", 0},
    {&ScreenObjects::sensitivityNode, "Output node for sensitivity", kAnalysis},
    {&ScreenObjects::circleRadius, "Interpolation circle radius", kAnalysis},
    {&ScreenObjects::dispersionFactor, "Polynomial dispersion factor", kAnalysis},
    {&ScreenObjects::minimumNonZero, "Minimum non zero value", kAnalysis},
    {&ScreenObjects::estimatedOrder, "Estimated complexity order", kAnalysis},
    {&ScreenObjects::samplingFrequency, "Sampling frequency (Hz)", FrequencyValid | TransientValid},
    {&ScreenObjects::samplingMode, "Sampling mode", FrequencyValid | TransientValid},
    {&ScreenObjects::outputNode, "Output node", kNumerator},
    {&ScreenObjects::numeratorType, "Type", kNumerator},
    {&ScreenObjects::inputPhase, "Partial numerator input phase ", kNumerator},
    {&ScreenObjects::outputPhase, "Partial numerator output phase", kNumerator},
    {&ScreenObjects::network, "Network", kNumerator},
    {&ScreenObjects::deviation, "Deviation", FrequencyValid},
    {&ScreenObjects::variability, "Variability", 0},
    {&ScreenObjects::gainDiscount, "Gain discount", 0},
    {&ScreenObjects::reportFilename, "Filename", 0},
    {&ScreenObjects::mask, "Mask", 0},
    {&ScreenObjects::cgsCgd, "Cgs,Cgd", kNetlist},
    {&ScreenObjects::cgsPerGm, "Cgs for Gm=1", kNetlist},
    {&ScreenObjects::cgdPerGm, "Cgd for Gm=1", kNetlist},
    {&ScreenObjects::gds, "Gds", kNetlist},
    {&ScreenObjects::gdsPerGm, "Gds for Gm=1", kNetlist},
};

TEST(FieldActions, EachFieldClearsExactlyItsFlags) {
  ShellSession session;
  for (const FieldCase& c : kFields) {
    // The member pointer first yields the UiObject pointer held by this session, and the outer
    // star then gives the object.
    UiObject& field = *(session.s().*c.field);
    // Ties the row to the intended field, so that a wrong member in the table shows up as a label
    // mismatch.
    EXPECT_EQ(field.title, c.label);
    SetFlags(session.p(), kAll);
    session.Finish(field);
    // For "Scale" this is 127 without 16, that is 111; for the sensitivity node it is 127 without
    // 126, that is 1. A flag cleared in excess fails as surely as one left set.
    EXPECT_EQ(Flags(session.p()), kAll & ~c.clears) << c.label;
    // Only the flags go: an action on a cleared state sets nothing.
    SetFlags(session.p(), 0);
    session.Finish(field);
    EXPECT_EQ(Flags(session.p()), 0u) << c.label;
  }
}

TEST(FieldActions, SensitivityNodeIsCopiedIntoTheNumeratorOutputNode) {
  ShellSession session;
  // The two nodes start different, so that finding 3 in the output node can only come from the
  // copy.
  session.s().sensitivityNode->intValue = 3;
  session.s().outputNode->intValue = 1;
  SetFlags(session.p(), kAll);
  session.Finish(*session.s().sensitivityNode);
  EXPECT_EQ(session.s().outputNode->intValue, 3);
  EXPECT_EQ(Flags(session.p()), NetlistRead);
  // The numerator form shows the copy when it is next drawn.
  OpenWindow(session.ui(), *session.s().NumeratorForm);
  EXPECT_EQ(session.s().outputNode->text, "3");
}

TEST(FieldActions, DoSensitivityAnalysis) {
  // With yes, the curve survives only if it is valid and already has deviations; otherwise both
  // flags drop, so that it is computed again with them. With no, only the deviations go. Yes also
  // brings up the frequency form, whether or not there is anything to recompute.
  struct Case {
    const char* what;
    int selection;
    bool valid, withDeviations;          // before
    bool validAfter, deviationsAfter;    // after
    bool opensFrequencyForm;
  } cases[] = {
      {"yes on a curve with deviations keeps both", 1, true, true, true, true, true},
      {"yes on a curve without deviations recomputes it", 1, true, false, false, false, true},
      {"yes without a valid curve drops the deviations", 1, false, true, false, false, true},
      {"no drops the deviations", 2, true, true, true, false, false},
      {"no keeps the curve", 2, true, false, true, false, false},
  };
  for (const Case& c : cases) {
    // Each case gets a new session, since a form opened by one case would still be on top in the
    // next.
    ShellSession session;
    Program& p = session.p();
    p.frequency.frequencyResponseValid = c.valid;
    p.frequency.deviationCurvesPresent = c.withDeviations;
    // Set in every case to show that this choice never touches the transient response.
    p.transient.transientValid = true;
    session.s().doSensitivity->selection = c.selection;
    session.Finish(*session.s().doSensitivity);
    EXPECT_EQ(p.frequency.frequencyResponseValid, c.validAfter) << c.what;
    EXPECT_EQ(p.frequency.deviationCurvesPresent, c.deviationsAfter) << c.what;
    EXPECT_TRUE(p.transient.transientValid) << c.what;
    EXPECT_EQ(session.ui().topWindow == session.s().FrequencyForm, c.opensFrequencyForm)
        << c.what;
  }
}

// The real editing path: a click on the field, the editor, Enter, then the action.
TEST(FieldActions, EditingThroughTheEventLoop) {
  // FrequencyForm's client area starts at (105, 122); "Segments" is its row 120 and
  // "Scale" its row 90, each label 8 pixels a character plus 4.
  const std::string script =
      "click 185 245\n"
      "type 600\n"
      "key Enter\n"
      "click 185 245\n"
      "type 150\n"
      "key Enter\n"
      "click 110 215\n";  // the label of "Scale": no option changes
  // The clicks follow from the layout. The value of "Segments" begins at x = 105 + 8·8 + 4 = 173
  // and its row at y = 122 + 120 = 242, so (185, 245) falls on the value. The label of "Scale"
  // runs from 105 to 149 with its row at 212, so (110, 215) stays on the label.
  ShellSession session({}, script);
  Program& p = session.p();
  OpenWindow(session.ui(), *session.s().FrequencyForm);
  // Set after the form is open and before the events run, so that whatever is missing afterwards
  // was cleared by the scripted editing.
  SetFlags(p, kAll);
  p.Interact();
  // The second edit has to replace the 600 typed before it, not add to it.
  EXPECT_EQ(session.s().segments->intValue, 150);
  EXPECT_EQ(session.s().scale->selection, 2);
  // Both fields clear the same single flag, so the result is 127 - 16 = 111 after one action or
  // several.
  EXPECT_EQ(Flags(p), kAll & ~FrequencyValid);
}

}  // namespace
}  // namespace zolk::test
