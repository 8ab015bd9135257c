/*
 * Sets up the matrices E and G of one clock phase, and the charge forms and settled equations that
 * go with them. BuildPhaseNetwork sorts the nodes into classes, numbers unknowns and rows
 * separately with NumberNodes, and stamps the elements through Voltage and Current, which turn a
 * node into its local entries. ChargeForms and SettledEquations read the finished network and its
 * numbering.
 */
#include "responses/phase_network.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace zolk {

namespace {

// Classes of nodes joined by what the phase's switches do not make: op-amp inputs for
// voltages; op-amp outputs with ground and the two output nodes of a source or amplifier
// for currents. Each class is named by its smallest node.
class NodeClasses {
public:
  explicit NodeClasses(int count) : parent_(static_cast<std::size_t>(count) + 1) {
    std::iota(parent_.begin(), parent_.end(), 0);
  }
  int Find(int n) {
    while (parent_[static_cast<std::size_t>(n)] != n) n = parent_[static_cast<std::size_t>(n)];
    return n;
  }
  // The smaller root becomes the parent, so a class that holds ground is named 0. Join(3, 5) and
  // then Join(5, 2) name all three nodes 2.
  void Join(int a, int b) {
    a = Find(a);
    b = Find(b);
    if (a > b) std::swap(a, b);
    parent_[static_cast<std::size_t>(b)] = a;
  }

private:
  std::vector<int> parent_;
};

// Gives every (group, class) pair of the nodes a local index: the class that holds ground
// (or else the smallest class) stands for its group; every other class gets an offset.
// Returns the offsets; groups get local indices after them.
struct Numbering {
  std::vector<int> group, offset;  // per node
  int offsets = 0, groups = 0;
  std::vector<int> groupIndex;     // [local group]: the table index
};

// Example: nodes 0 to 3 with table indices 0, 1, 1, 2, each in a class of its own. Class 1 stands
// for index 1, so node 2 gets offset 0; the groups 1 and 2 follow as local 1 and 2. Node 2 is then
// described by group 1 plus offset 0, node 1 by group 1 alone.
Numbering NumberNodes(int nodes, const std::vector<int>& tableIndex,
                      const std::vector<int>& cls, int groundClass) {
  std::map<int, int> representative;  // table index -> class
  for (int n = 0; n <= nodes; ++n) {
    const int g = tableIndex[static_cast<std::size_t>(n)];
    auto [it, fresh] = representative.emplace(g, cls[static_cast<std::size_t>(n)]);
    if (!fresh && g != 0) it->second = std::min(it->second, cls[static_cast<std::size_t>(n)]);
  }
  // Ground's class stands for index 0, so a node of another class that is tied to ground gets an
  // offset but no group.
  representative[0] = groundClass;
  Numbering out;
  out.group.assign(static_cast<std::size_t>(nodes) + 1, -1);
  out.offset.assign(static_cast<std::size_t>(nodes) + 1, -1);
  std::map<std::pair<int, int>, int> offsetOf;
  for (int n = 0; n <= nodes; ++n) {
    const int g = tableIndex[static_cast<std::size_t>(n)];
    const int c = cls[static_cast<std::size_t>(n)];
    if (c == representative[g]) continue;
    auto [it, fresh] = offsetOf.emplace(std::make_pair(g, c), out.offsets);
    if (fresh) ++out.offsets;
    out.offset[static_cast<std::size_t>(n)] = it->second;
  }
  // The map runs in ascending order, which the binary searches below and in LocalRow depend on.
  for (const auto& [g, c] : representative) {
    if (g == 0) continue;
    out.groupIndex.push_back(g);
  }
  out.groups = static_cast<int>(out.groupIndex.size());
  for (int n = 0; n <= nodes; ++n) {
    const int g = tableIndex[static_cast<std::size_t>(n)];
    if (g == 0) continue;
    const auto at = std::lower_bound(out.groupIndex.begin(), out.groupIndex.end(), g);
    out.group[static_cast<std::size_t>(n)] = out.offsets + static_cast<int>(at - out.groupIndex.begin());
  }
  return out;
}

void StampForm(RealMatrix& m, const std::vector<Term>& rows, const std::vector<Term>& cols,
               Extended value) {
  for (const Term& r : rows)
    for (const Term& c : cols) m(r.index, c.index) += static_cast<Extended>(r.weight * c.weight) * value;
}

}  // namespace

// Repeated indices merge in the map. For two nodes of one group, with indices {1, 0} and {1}, the
// group's term drops out and only the offset 0 remains.
std::vector<Term> Combine(const std::vector<Term>& a, const std::vector<Term>& b) {
  std::map<int, int> w;
  for (const Term& t : a) w[t.index] += t.weight;
  for (const Term& t : b) w[t.index] -= t.weight;
  std::vector<Term> out;
  for (const auto& [i, weight] : w)
    if (weight != 0) out.push_back({i, weight});
  return out;
}

std::vector<Term> PhaseNetwork::Voltage(int node, bool withOffsets) const {
  std::vector<Term> t;
  const int g = groupColumn[static_cast<std::size_t>(node)];
  const int d = offsetColumn[static_cast<std::size_t>(node)];
  if (g >= 0) t.push_back({g, 1});
  if (withOffsets && d >= 0) t.push_back({d, 1});
  return t;
}

std::vector<Term> PhaseNetwork::Current(int node) const {
  std::vector<Term> t;
  const int g = groupRow[static_cast<std::size_t>(node)];
  const int d = offsetRow[static_cast<std::size_t>(node)];
  if (g >= 0) t.push_back({g, 1});
  if (d >= 0) t.push_back({d, 1});
  return t;
}

// The search skips the offset rows, whose rowIndex is 0, so row 0 is reported as absent instead of
// matching one of them.
int PhaseNetwork::LocalRow(int row) const {
  const auto begin = rowIndex.begin() + offsets;
  const auto at = std::lower_bound(begin, rowIndex.end(), row);
  return at != rowIndex.end() && *at == row ? static_cast<int>(at - rowIndex.begin()) : -1;
}

bool BuildPhaseNetwork(const Circuit& c, int p, Extended switchResistance, PhaseNetwork& net) {
  const int nodes = c.nodeCount, variables = c.variableCount;
  // Currents are classed over all variables, because the extra variable of a source or amplifier
  // has a row but no node voltage.
  NodeClasses voltage(nodes), current(variables);
  // An op-amp output delivers whatever current is asked of it, so its balance is no equation and
  // goes to ground. The unknown current of a source or amplifier is removed below by adding the
  // balances at its two ends.
  for (const OpAmpRecord& o : c.opAmps) {
    voltage.Join(o.in1, o.in2);
    current.Join(o.out, 0);
  }
  for (int i = 1; i <= c.elementCount; ++i) {
    const Element& e = c.elements[static_cast<std::size_t>(i)];
    if (e.kind == ElementKind::VoltageSource || e.kind == ElementKind::VoltageAmplifier)
      current.Join(e.node1, e.node2);
  }
  std::vector<int> vIndex, vClass, iIndex, iClass;
  for (int n = 0; n <= nodes; ++n) {
    vIndex.push_back(c.VoltageMap[p][n]);
    vClass.push_back(voltage.Find(n));
  }
  for (int n = 0; n <= variables; ++n) {
    iIndex.push_back(c.CurrentMap[p][n]);
    iClass.push_back(current.Find(n));
  }
  const Numbering cols = NumberNodes(nodes, vIndex, vClass, voltage.Find(0));
  const Numbering rows = NumberNodes(variables, iIndex, iClass, current.Find(0));
  // Offsets and groups must match separately, not just in total, because the offset block is
  // eliminated on its own.
  if (cols.offsets != rows.offsets || cols.groups != rows.groups) return false;

  net = PhaseNetwork{};
  net.phase = p;
  net.offsets = cols.offsets;
  net.size = cols.offsets + cols.groups;
  net.E = RealMatrix(net.size, net.size);
  net.G = RealMatrix(net.size, net.size);
  net.columnIndex.assign(static_cast<std::size_t>(net.offsets), 0);
  net.columnIndex.insert(net.columnIndex.end(), cols.groupIndex.begin(), cols.groupIndex.end());
  net.rowIndex.assign(static_cast<std::size_t>(net.offsets), 0);
  net.rowIndex.insert(net.rowIndex.end(), rows.groupIndex.begin(), rows.groupIndex.end());
  net.groupColumn = cols.group;
  net.offsetColumn = cols.offset;
  // Extra variables have no voltage; with -1 here Voltage gives an empty form for them.
  net.groupColumn.resize(static_cast<std::size_t>(variables) + 1, -1);
  net.offsetColumn.resize(static_cast<std::size_t>(variables) + 1, -1);
  net.groupRow = rows.group;
  net.offsetRow = rows.offset;

  // Stamps a current value·(v(e) − v(f)) flowing from a to b. A resistor of 2 between groups at
  // local 0 and 1 adds 0.5 at (0,0) and (1,1) and −0.5 at (0,1) and (1,0). The node tables of net
  // must be filled before the first call.
  auto pair = [&](RealMatrix& m, int a, int b, int e, int f, Extended value) {
    StampForm(m, Combine(net.Current(a), net.Current(b)),
              Combine(net.Voltage(e, true), net.Voltage(f, true)), value);
  };
  for (int i = 1; i <= c.elementCount; ++i) {
    const Element& e = c.elements[static_cast<std::size_t>(i)];
    const Extended v = e.value;
    switch (e.kind) {
      case ElementKind::Resistor: pair(net.G, e.node1, e.node2, e.node1, e.node2, 1 / v); break;
      case ElementKind::Transconductor: pair(net.G, e.node1, e.node2, e.node3, e.node4, v); break;
      case ElementKind::Capacitor: pair(net.E, e.node1, e.node2, e.node1, e.node2, v); break;
      // Its current is fixed, so to the noise it is an open circuit.
      case ElementKind::CurrentSource: break;
      case ElementKind::VoltageSource:
      case ElementKind::VoltageAmplifier: {
        const int r = net.groupRow[static_cast<std::size_t>(e.extraVariable)];
        if (r < 0) return false;
        const std::vector<Term> row{{r, 1}};
        // A source: v(node2) − v(node1) = 0 for the noise; an amplifier:
        // (v(node3) − v(node4)) − (v(node1) − v(node2))/gain = 0.
        StampForm(net.G, row, Combine(net.Voltage(e.node2, true), net.Voltage(e.node1, true)),
                  e.kind == ElementKind::VoltageSource ? 1 : 1 / v);
        if (e.kind == ElementKind::VoltageAmplifier)
          StampForm(net.G, row, Combine(net.Voltage(e.node3, true), net.Voltage(e.node4, true)), 1);
        break;
      }
    }
  }
  // With both ends in one group, the group terms cancel in Combine. For 100 ohms, node1 without an
  // offset and node2 on offset 0, the row and column forms are both −1 at 0, and G(0,0) grows by
  // 0.01.
  for (const SwitchRecord& s : c.switches)
    if (std::find(s.phases.begin(), s.phases.end(), p) != s.phases.end())
      pair(net.G, s.node1, s.node2, s.node1, s.node2, 1 / switchResistance);
  return true;
}

std::vector<int> ChargeRows(const Circuit& c, int q) {
  std::vector<int> rows;
  for (int n = 1; n <= c.variableCount; ++n) {
    const int r = c.CurrentMap[q][n];
    if (r != 0 && c.ChargeEquation[static_cast<std::size_t>(r)]) rows.push_back(r);
  }
  std::sort(rows.begin(), rows.end());
  // Nodes of one group name the same row. The order matters too: callers find a row by bisection
  // and use its position as the index of the charge.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

// The rows follow phase q but the voltages follow net, which may belong to another phase; this is
// how charges are handed over at a phase change.
RealMatrix ChargeForms(const Circuit& c, int q, const PhaseNetwork& net, bool withOffsets) {
  const std::vector<int> rows = ChargeRows(c, q);
  RealMatrix forms(static_cast<int>(rows.size()), net.size);
  auto position = [&](int r) {
    const auto at = std::lower_bound(rows.begin(), rows.end(), r);
    return at != rows.end() && *at == r ? static_cast<int>(at - rows.begin()) : -1;
  };
  for (int i = 1; i <= c.elementCount; ++i) {
    const Element& e = c.elements[static_cast<std::size_t>(i)];
    if (e.kind != ElementKind::Capacitor) continue;
    const int r1 = c.CurrentMap[q][e.node1], r2 = c.CurrentMap[q][e.node2];
    if (r1 == r2) continue;
    const std::vector<Term> v = Combine(net.Voltage(e.node1, withOffsets), net.Voltage(e.node2, withOffsets));
    for (const auto& [r, sign] : {std::pair{position(r1), 1}, std::pair{position(r2), -1}}) {
      // A plate on ground or in a current row has no charge row to enter.
      if (r < 0) continue;
      for (const Term& t : v) forms(r, t.index) += static_cast<Extended>(sign * t.weight) * e.value;
    }
  }
  return forms;
}

// A capacitor-only group has no conductance in its row of G, which would leave the matrix
// singular, so its charge from E takes that place. The offsets are left out because they vanish
// with ideal switches.
RealMatrix SettledEquations(const Circuit& c, const PhaseNetwork& net) {
  const int groups = net.size - net.offsets;
  RealMatrix m(groups, groups);
  for (int i = 0; i < groups; ++i) {
    const int row = net.offsets + i;
    const bool charge = c.ChargeEquation[static_cast<std::size_t>(net.rowIndex[static_cast<std::size_t>(row)])];
    const RealMatrix& from = charge ? net.E : net.G;
    for (int j = 0; j < groups; ++j) m(i, j) = from(row, net.offsets + j);
  }
  return m;
}

}  // namespace zolk
