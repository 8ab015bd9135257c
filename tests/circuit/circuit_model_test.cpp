// The node tables and the charge-equation flags, checked against an independent model:
// nodes joined by switches, virtual shorts and sources form groups (a union-find per
// phase), and two nodes share an index exactly when they share a group.
#include <gtest/gtest.h>
#include "test_seed.h"

#include <map>
#include <random>
#include <set>

#include "circuit/netlist_fixture.h"

namespace zolk {
namespace {

struct Groups {
  std::vector<int> parent;
  explicit Groups(int size) : parent(static_cast<std::size_t>(size)) {
    for (int i = 0; i < size; ++i) parent[static_cast<std::size_t>(i)] = i;
  }
  int Find(int i) {
    while (parent[static_cast<std::size_t>(i)] != i) i = parent[static_cast<std::size_t>(i)];
    return i;
  }
  // False when a and b were joined already.
  bool Join(int a, int b) {
    a = Find(a);
    b = Find(b);
    if (a == b) return false;
    parent[static_cast<std::size_t>(a > b ? a : b)] = a > b ? b : a;
    return true;
  }
};

// Every phase's groups, as the element lines describe them.
struct PartitionModel {
  int nodes, phases, variables;
  std::vector<Groups> voltage, current;  // [phase - 1], over columns 0..kMaxVariables
  PartitionModel(int n, int p)
      : nodes(n), phases(p), variables(n),
        voltage(static_cast<std::size_t>(p), Groups(kMaxVariables + 1)),
        current(static_cast<std::size_t>(p), Groups(kMaxVariables + 1)) {}
  // Each returns false when the line is a forbidden circuit.
  bool Switch(int a, int b, const std::vector<int>& closed) {
    for (int p : closed) {
      if (!voltage[p - 1].Join(a, b)) return false;
      if (!current[p - 1].Join(a, b)) return false;
    }
    return true;
  }
  bool OpAmp(int in1, int in2, int out) {
    for (int p = 1; p <= phases; ++p) {
      if (!voltage[p - 1].Join(in1, in2)) return false;
      if (!current[p - 1].Join(0, out)) return false;
    }
    return true;
  }
  bool Source(int a, int b) {
    ++variables;
    for (int p = 1; p <= phases; ++p) {
      // The pseudo node has no voltage of its own, and a row of its own.
      voltage[p - 1].Join(0, variables);
      if (!current[p - 1].Join(a, b)) return false;
    }
    return true;
  }
};

void ExpectMapMatches(const Circuit& c, const NodeMap& map, std::vector<Groups>& groups,
                      const char* name) {
  std::set<int> used;
  for (int p = 1; p <= c.phaseCount; ++p) {
    std::map<int, int> indexOfGroup;
    std::set<int> usedHere;
    for (int j = 0; j <= c.variableCount; ++j) {
      const int group = groups[p - 1].Find(j);
      const int index = map[p][j];
      if (group == groups[p - 1].Find(0)) {
        EXPECT_EQ(index, 0) << name << " phase " << p << " node " << j;
        continue;
      }
      EXPECT_GT(index, 0) << name << " phase " << p << " node " << j;
      auto [it, fresh] = indexOfGroup.emplace(group, index);
      EXPECT_EQ(it->second, index) << name << " phase " << p << " node " << j;
      usedHere.insert(index);
    }
    // Different groups, different indices; no index shared with another phase.
    EXPECT_EQ(usedHere.size(), indexOfGroup.size()) << name << " phase " << p;
    for (int i : usedHere) EXPECT_TRUE(used.insert(i).second) << name << " index " << i;
  }
  ASSERT_FALSE(used.empty());
  EXPECT_EQ(*used.begin(), 1) << name;
  EXPECT_EQ(*used.rbegin(), c.equationCount) << name;
  EXPECT_EQ(static_cast<int>(used.size()), c.equationCount) << name;
}

TEST(CircuitModel, RandomMergesAgreeWithIndependentGroups) {
  const unsigned seed = test::TestSeed(20240611);
  std::mt19937 random(seed);
  for (int trial = 0; trial < 300; ++trial) {
    const int nodes = 2 + static_cast<int>(random() % 6);
    const int phases = 1 + static_cast<int>(random() % 4);
    PartitionModel model(nodes, phases);
    std::string text = std::to_string(nodes) + "\n";
    std::string forbiddenName;
    auto node = [&] { return static_cast<int>(random() % (nodes + 1)); };
    const int lines = 1 + static_cast<int>(random() % 8);
    for (int l = 1; l <= lines && forbiddenName.empty(); ++l) {
      const int kind = static_cast<int>(random() % 4);
      const std::string name = std::string(1, "SOVR"[kind]) + std::to_string(l);
      bool allowed = true;
      if (kind == 0) {
        const int a = node(), b = node();
        std::vector<int> closed;
        for (int p = 1; p <= phases; ++p) {
          if (random() % 2) closed.push_back(p);
        }
        text += name + " " + std::to_string(a) + " " + std::to_string(b);
        for (int p : closed) text += " " + std::to_string(p);
        allowed = model.Switch(a, b, closed);
      } else if (kind == 1) {
        const int a = node(), b = node(), o = node();
        text += name + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(o);
        allowed = model.OpAmp(a, b, o);
      } else if (kind == 2) {
        const int a = node(), b = node();
        text += name + " " + std::to_string(a) + " " + std::to_string(b) + " 1";
        allowed = model.Source(a, b);
      } else {
        text += name + " " + std::to_string(node()) + " " + std::to_string(node()) + " 1";
      }
      text += "\n";
      if (!allowed) forbiddenName = name;
    }
    SCOPED_TRACE("seed " + std::to_string(seed) + " trial " + std::to_string(trial) + ":\n" + text);
    ReadOutcome out = ReadText(text, phases);
    if (!forbiddenName.empty()) {
      EXPECT_EQ(out.fatal.rfind(forbiddenName + ": ", 0), 0u) << out.fatal;
      EXPECT_NE(out.fatal.find(": Forbidden circuit"), std::string::npos) << out.fatal;
      continue;
    }
    ASSERT_EQ(out.fatal, "");
    if (out.circuit.equationCount == 0) continue;
    EXPECT_EQ(out.circuit.variableCount, model.variables);
    ExpectMapMatches(out.circuit, out.circuit.VoltageMap, model.voltage, "VoltageMap");
    ExpectMapMatches(out.circuit, out.circuit.CurrentMap, model.current, "CurrentMap");
  }
}

TEST(CircuitModel, SwitchInAllPhasesJoinsTheNodesInBothMaps) {
  ReadOutcome out = ReadText("2\nS1 1 2 1 2\n", 2);
  ASSERT_EQ(out.fatal, "");
  EXPECT_EQ(out.circuit.equationCount, 2);
  for (int p = 1; p <= 2; ++p) {
    EXPECT_EQ(out.circuit.VoltageMap[p][1], out.circuit.VoltageMap[p][2]);
    EXPECT_EQ(out.circuit.CurrentMap[p][1], out.circuit.CurrentMap[p][2]);
    EXPECT_EQ(out.circuit.PhaseOfIndex(out.circuit.VoltageMap, out.circuit.VoltageMap[p][1]), p);
  }
  EXPECT_EQ(out.circuit.PhaseOfIndex(out.circuit.VoltageMap, 3), 0);
}

TEST(CircuitModel, SourceAddsAVariableButNoEquation) {
  ReadOutcome out = ReadText("2\nR1 2 0 1\nV1 1 2 1\n", 2);
  ASSERT_EQ(out.fatal, "");
  const Circuit& c = out.circuit;
  EXPECT_EQ(c.variableCount, 3);
  EXPECT_EQ(c.equationCount, 4);
  EXPECT_EQ(c.elements[2].extraVariable, 3);
  for (int p = 1; p <= 2; ++p) {
    EXPECT_EQ(c.VoltageMap[p][3], 0);
    // The summed equation of nodes 1 and 2 is the lower index; the freed one is the source's.
    EXPECT_EQ(c.CurrentMap[p][1], c.CurrentMap[p][2]);
    EXPECT_EQ(c.CurrentMap[p][1], (p - 1) * 2 + 1);
    EXPECT_EQ(c.CurrentMap[p][3], (p - 1) * 2 + 2);
    EXPECT_EQ(c.PhaseOfIndex(c.CurrentMap, c.CurrentMap[p][3]), p);
  }
}

TEST(CircuitModel, ChargeEquationsAndComplexityOrder) {
  struct Case {
    const char* label;
    const char* text;
    int phases;
    int charges;
    int order;
    const char* introduced;  // the extra-zeros line, or empty
  };
  const Case cases[] = {
      // Node 2 joins the resistive node 3 in phase 2 only.
      {"three charge rows in two phases", "3\nC1 1 0 1\nC2 2 0 1\nR1 3 0 1\nS1 2 3 2\n", 2, 3, 2,
       "Introduced 1 extra zeros/poles at zero in z^(1/2)"},
      {"four charge rows in two phases", "3\nC1 1 0 1\nC2 2 0 1\nR1 3 0 1\n", 2, 4, 2, ""},
      // Four rows leave the determinant at w^4 times a polynomial in z; w^2 more make it one.
      {"four charge rows in three phases", "2\nC1 1 0 1\nC2 2 0 1\nS1 1 2 3\nS2 2 0 2\n", 3, 4, 2,
       "Introduced 2 extra zeros/poles at zero in z^(1/3)"},
      {"no capacitors, every node driven", "2\nR1 1 2 1\nG1 2 0 1 0 1\n", 2, 0, 0, ""},
      // Node 2 only controls G1: its rows keep their flags though nothing is stamped there.
      {"controlling input only", "2\nG1 1 0 2 0 1\nR1 1 0 1\n", 2, 2, 1, ""},
      // A capacitor next to a resistor: the resistor clears the row.
      {"capacitor and resistor", "1\nC1 1 0 1\nR1 1 0 1\n", 1, 0, 0, ""},
      // The source clears its own row and the rows of both its nodes.
      {"source rows", "2\nC1 1 0 1\nC2 2 0 1\nV1 1 0 1\n", 2, 2, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ReadOutcome out = ReadText(c.text, c.phases);
    ASSERT_EQ(out.fatal, "");
    EXPECT_EQ(out.circuit.chargeEquationCount, c.charges);
    EXPECT_EQ(out.circuit.complexityOrder, c.order);
    const std::vector<std::string> lines = LogLines(out.log);
    const std::size_t n = lines.size();
    ASSERT_GE(n, 2u);
    EXPECT_EQ(lines[n - 1], "Maximum complexity order (in z): " + std::to_string(c.order));
    if (*c.introduced) {
      EXPECT_EQ(lines[n - 2], c.introduced);
    } else {
      EXPECT_EQ(lines[n - 2].rfind("Number of variables: ", 0), 0u);
    }
  }
}

TEST(CircuitModel, ChargeRowOfOnePhaseOnly) {
  // Node 1 carries a capacitor and is shorted to the resistive node 2 in phase 2 only.
  ReadOutcome out = ReadText("2\nC1 1 0 1\nR1 2 0 1\nS1 1 2 2\n", 2);
  ASSERT_EQ(out.fatal, "");
  const Circuit& c = out.circuit;
  EXPECT_TRUE(c.ChargeEquation[c.CurrentMap[1][1]]);
  EXPECT_FALSE(c.ChargeEquation[c.CurrentMap[1][2]]);
  EXPECT_FALSE(c.ChargeEquation[c.CurrentMap[2][1]]);
  EXPECT_EQ(c.chargeEquationCount, 1);
}

}  // namespace
}  // namespace zolk
