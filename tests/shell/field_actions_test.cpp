// What each parameter field clears when the user has finished with it, through the
// callbacks the forms really carry.
#include <gtest/gtest.h>

#include <optional>

#include "shell/form_table.h"
#include "shell/validity.h"
#include "stages_print.h"
#include "shell_session.h"
#include "ui/window_stack.h"

namespace zolk::test {
namespace {

using S = Stage;
const Stages kAll = Stages::All();
const Stages kNumerator{S::Zeros, S::FrequencyResponse, S::Transient};
const Stages kAnalysis{S::Analysis,          S::Poles,     S::Zeros,
                       S::FrequencyResponse, S::Transient, S::Sensitivities};
const Stages kNetlist = kAnalysis | Stages{S::Netlist};
const Stages kRoots{S::Poles, S::Zeros};
const Stages kFrequency{S::FrequencyResponse};
const Stages kBothResponses{S::FrequencyResponse, S::Transient};

// What a change of each group clears, written out stage by stage.
Stages Clears(const std::optional<Dependency>& changed) {
  if (!changed) return {};
  switch (*changed) {
    case Dependency::Netlist: return kNetlist;
    case Dependency::Analysis: return kAnalysis;
    case Dependency::NumeratorChoice: return kNumerator;
    case Dependency::RootParameters: return kRoots;
    case Dependency::FrequencyParameters: return kFrequency;
    case Dependency::TransientParameters: return Stages{S::Transient};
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
      session.p().stages = kAll;
      session.Finish(field);
      EXPECT_EQ(session.p().stages, kAll - Clears(item.invalidates)) << item.label;
      // Only the flags go: an action on a cleared state sets nothing.
      session.p().stages = {};
      session.Finish(field);
      EXPECT_EQ(session.p().stages, Stages{}) << item.label;
    }
  }
  EXPECT_EQ(fields, 55);
}

// The groups of a few fields, as the user sees their effect: the table's rows for them.
TEST(FieldActions, FieldsChangeTheirGroup) {
  const struct {
    UiObject* ScreenObjects::*field;
    Stages clears;
  } cases[] = {
      {&ScreenObjects::samplingFrequency, kBothResponses},
      {&ScreenObjects::segments, kFrequency},
      {&ScreenObjects::deviation, kFrequency},
      {&ScreenObjects::minimumGain, {}},
      {&ScreenObjects::inputFile, Stages{S::Transient}},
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
    session.p().stages = kAll;
    session.Finish(field);
    EXPECT_EQ(session.p().stages, kAll - c.clears) << field.title;
  }
}

TEST(FieldActions, SensitivityNodeIsCopiedIntoTheNumeratorOutputNode) {
  ShellSession session;
  session.s().sensitivityNode->edit.intValue = 3;
  session.s().outputNode->edit.intValue = 1;
  session.p().stages = kAll;
  session.Finish(*session.s().sensitivityNode);
  EXPECT_EQ(session.s().outputNode->edit.intValue, 3);
  EXPECT_EQ(session.p().stages, Stages{S::Netlist});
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
    p.stages.Set(Stage::FrequencyResponse, c.valid);
    p.frequency.deviationCurvesPresent = c.withDeviations;
    p.stages.Set(Stage::Transient, true);
    session.s().doSensitivity->list.selection = c.selection;
    session.Finish(*session.s().doSensitivity);
    EXPECT_EQ(p.stages.Has(Stage::FrequencyResponse), c.validAfter) << c.what;
    EXPECT_EQ(p.frequency.deviationCurvesPresent, c.deviationsAfter) << c.what;
    EXPECT_TRUE(p.stages.Has(Stage::Transient)) << c.what;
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
  p.stages = kAll;
  p.Interact();
  EXPECT_EQ(session.s().segments->edit.intValue, 150);
  EXPECT_EQ(session.s().scale->list.selection, 2);
  EXPECT_EQ(p.stages, kAll - kFrequency);
}

}  // namespace
}  // namespace zolk::test
