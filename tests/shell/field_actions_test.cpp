// What each parameter field clears when the user has finished with it, through the
// callbacks the forms really carry.
#include <gtest/gtest.h>

#include <optional>

#include "shell/form_table.h"
#include "shell/validity.h"
#include "shell_session.h"
#include "ui/window_stack.h"

namespace zolk::test {
namespace {

using D = Dependency;
const StageSet kAll = StageSet::All();
const StageSet kNumerator{D::Zeros, D::FrequencyResponse, D::Transient};
const StageSet kAnalysis{D::Analysis,          D::Poles,     D::Zeros,
                         D::FrequencyResponse, D::Transient, D::Sensitivities};
const StageSet kNetlist = kAnalysis | StageSet{D::Netlist};
const StageSet kRoots{D::Poles, D::Zeros};
const StageSet kFrequency{D::FrequencyResponse};
const StageSet kBothResponses{D::FrequencyResponse, D::Transient};

// What a change of each group clears, written out stage by stage.
StageSet Clears(const std::optional<Dependency>& changed) {
  if (!changed) return {};
  switch (*changed) {
    case Dependency::Netlist: return kNetlist;
    case Dependency::Analysis: return kAnalysis;
    case Dependency::NumeratorChoice: return kNumerator;
    case Dependency::RootParameters: return kRoots;
    case Dependency::FrequencyParameters: return kFrequency;
    case Dependency::TransientParameters: return StageSet{D::Transient};
    case Dependency::Sampling: return kBothResponses;
    default: ADD_FAILURE() << "no field changes a stage of its own"; return {};
  }
}

TEST(FieldActions, EachFieldClearsExactlyItsFlags) {
  ShellSession session;
  int fields = 0;
  for (const FormSpec& form : Forms()) {
    for (const FormItem& item : form.items) {
      // "Do sensitivity analysis" has its own rule (below).
      if (!item.IsField() || item.slot == &ScreenObjects::doSensitivity) continue;
      ++fields;
      UiObject& field = *(session.s().*item.slot);
      SetValidStages(session.p(), kAll);
      session.Finish(field);
      EXPECT_EQ(ValidStages(session.p()), kAll - Clears(item.invalidates)) << item.label;
      // Only the flags go: an action on a cleared state sets nothing.
      SetValidStages(session.p(), {});
      session.Finish(field);
      EXPECT_EQ(ValidStages(session.p()), StageSet{}) << item.label;
    }
  }
  EXPECT_EQ(fields, 55);
}

// The groups of a few fields, as the user sees their effect: the table's rows for them.
TEST(FieldActions, FieldsChangeTheirGroup) {
  const struct {
    UiObject* ScreenObjects::*field;
    StageSet clears;
  } cases[] = {
      {&ScreenObjects::samplingFrequency, kBothResponses},
      {&ScreenObjects::segments, kFrequency},
      {&ScreenObjects::deviation, kFrequency},
      {&ScreenObjects::minimumGain, {}},
      {&ScreenObjects::inputFile, StageSet{D::Transient}},
      {&ScreenObjects::imagApprox, kRoots},
      {&ScreenObjects::network, kNumerator},
      {&ScreenObjects::estimatedOrder, kAnalysis},
      {&ScreenObjects::gdsPerGm, kNetlist},
      {&ScreenObjects::plotHeight, {}},
      // The noise is computed whenever it is asked for: its fields make nothing stale.
      {&ScreenObjects::switchResistance, {}},
  };
  ShellSession session;
  for (const auto& c : cases) {
    UiObject& field = *(session.s().*c.field);
    SetValidStages(session.p(), kAll);
    session.Finish(field);
    EXPECT_EQ(ValidStages(session.p()), kAll - c.clears) << field.title;
  }
}

TEST(FieldActions, SensitivityNodeIsCopiedIntoTheNumeratorOutputNode) {
  ShellSession session;
  session.s().sensitivityNode->edit.intValue = 3;
  session.s().outputNode->edit.intValue = 1;
  SetValidStages(session.p(), kAll);
  session.Finish(*session.s().sensitivityNode);
  EXPECT_EQ(session.s().outputNode->edit.intValue, 3);
  EXPECT_EQ(ValidStages(session.p()), StageSet{D::Netlist});
  // The numerator form shows the copy when it is next drawn.
  EXPECT_TRUE(OpenWindow(session.ui(), *session.s().NumeratorForm));
  EXPECT_EQ(session.s().outputNode->edit.text, "3");
}

TEST(FieldActions, DoSensitivityAnalysis) {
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
    ShellSession session;
    Program& p = session.p();
    p.frequency.frequencyResponseValid = c.valid;
    p.frequency.deviationCurvesPresent = c.withDeviations;
    p.transient.transientValid = true;
    session.s().doSensitivity->list.selection = c.selection;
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
  ShellSession session({}, script);
  Program& p = session.p();
  EXPECT_TRUE(OpenWindow(session.ui(), *session.s().FrequencyForm));
  SetValidStages(p, kAll);
  p.Interact();
  EXPECT_EQ(session.s().segments->edit.intValue, 150);
  EXPECT_EQ(session.s().scale->list.selection, 2);
  EXPECT_EQ(ValidStages(p), kAll - kFrequency);
}

}  // namespace
}  // namespace zolk::test
