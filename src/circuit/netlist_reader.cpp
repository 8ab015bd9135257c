#include "circuit/netlist_reader.h"

#include <array>

#include "common/input_file.h"
#include "common/number_text.h"
#include "common/stored_real.h"
#include "circuit/netlist_lexer.h"
#include "common/errors.h"

namespace zolk {

namespace {

constexpr std::size_t kMaxFileName = 60;

// Reads the element lines of one netlist into a circuit, building each echo line.
class ElementReader {
public:
  ElementReader(NetlistLexer& lexer, Circuit& circuit, const MosfetParameters& mosfet)
      : lex_(lexer), c_(circuit), mosfet_(mosfet) {}

  // Reads one element line (the next character is not blank) and returns its echo.
  std::string ReadElement() {
    const int slot = NewElement(c_);
    const std::string name = lex_.ReadName();
    At(slot).name = name;
    echo_ = name + ": ";
    switch (name[0]) {
      case 'R': TwoTerminal(slot, ElementKind::Resistor, "(a),", "(b),", "(R)"); break;
      case 'C': TwoTerminal(slot, ElementKind::Capacitor, "(a),", "(b),", "(C)"); break;
      case 'I': TwoTerminal(slot, ElementKind::CurrentSource, "(i+),", "(i-),", "(Is)"); break;
      case 'V':
        TwoTerminal(slot, ElementKind::VoltageSource, "(v+),", "(v-),", "(Vs)");
        AddSourceVariable(c_, slot, echo_);
        break;
      case 'E': Amplifier(slot, false); break;
      case 'A': Amplifier(slot, true); break;
      case 'G': Transconductor(slot); break;
      case 'M': Mosfet(slot); break;
      case 'S': Switch(); break;
      case 'O': OperationalAmplifier(); break;
      case '*':
        echo_ = lex_.ReadRestOfLine();
        --c_.elementCount;
        break;
      default: FatalError(echo_ + " Unknown element");
    }
    return echo_;
  }

private:
  Element& At(int slot) { return c_.elements[static_cast<std::size_t>(slot)]; }

  // Appends a node field to the echo; a node outside 0..nodeCount would index past the
  // node tables, so it ends the reading with the echo so far.
  short Node(int node, const char* tag) {
    echo_ += std::to_string(node);
    if (node < 0 || node > c_.nodeCount) FatalError(echo_ + ": Invalid node");
    echo_ += tag;
    return static_cast<short>(node);
  }

  double Value(Extended value, const char* tag) {
    echo_ += FormatReal(value);
    echo_ += tag;
    return StoredReal(value);
  }

  void TwoTerminal(int slot, ElementKind kind, const char* tagA, const char* tagB,
                   const char* tagValue) {
    const int a = lex_.ReadInteger();
    const int b = lex_.ReadInteger();
    const Extended value = lex_.ReadReal();
    lex_.SkipLine();
    Element& e = At(slot);
    e.kind = kind;
    e.node1 = Node(a, tagA);
    e.node2 = Node(b, tagB);
    e.value = Value(value, tagValue);
    // The assembly stamps the conductance 1/R.
    if (kind == ElementKind::Resistor && e.value == 0) FatalError(echo_ + ": Zero resistance");
  }

  // The output pair and the controlling pair of a controlled source, checked in that order.
  void SetControlNodes(Element& e, const std::array<int, 4>& nodes,
                       const std::array<const char*, 4>& tags) {
    e.node1 = Node(nodes[0], tags[0]);
    e.node2 = Node(nodes[1], tags[1]);
    e.node3 = Node(nodes[2], tags[2]);
    e.node4 = Node(nodes[3], tags[3]);
  }

  // E: vo+ vo- vi+ vi- gain. A: vi- vi+ vo gain, with vo- the ground.
  void Amplifier(int slot, bool singleEnded) {
    int outPlus, outMinus = 0, inPlus, inMinus;
    if (singleEnded) {
      inMinus = lex_.ReadInteger();
      inPlus = lex_.ReadInteger();
      outPlus = lex_.ReadInteger();
    } else {
      outPlus = lex_.ReadInteger();
      outMinus = lex_.ReadInteger();
      inPlus = lex_.ReadInteger();
      inMinus = lex_.ReadInteger();
    }
    const Extended gain = lex_.ReadReal();
    lex_.SkipLine();
    Element& e = At(slot);
    e.kind = ElementKind::VoltageAmplifier;
    SetControlNodes(e, {outPlus, outMinus, inPlus, inMinus},
                    {"(vo+),", "(vo-),", "(vi+),", "(vi-),"});
    e.value = Value(gain, "(Av)");
    // The constraint row divides the output voltage by the gain.
    if (e.value == 0) FatalError(echo_ + ": Zero gain");
    AddSourceVariable(c_, slot, echo_);
  }

  // The rest of a G line is not skipped: further text is the next element.
  void Transconductor(int slot) {
    const int iPlus = lex_.ReadInteger();
    const int iMinus = lex_.ReadInteger();
    const int vPlus = lex_.ReadInteger();
    const int vMinus = lex_.ReadInteger();
    const Extended gm = lex_.ReadReal();
    Element& e = At(slot);
    e.kind = ElementKind::Transconductor;
    SetControlNodes(e, {iPlus, iMinus, vPlus, vMinus}, {"(i+),", "(i-),", "(v+),", "(v-),"});
    e.value = Value(gm, "(Gm)");
  }

  // A derived part of a MOSFET in a slot of its own, counted against the element limit.
  const Element& Part(const std::string& name, ElementKind kind, short node1, short node2,
                      Extended value) {
    Element& e = At(NewElement(c_));
    e.name = name;
    e.kind = kind;
    e.node1 = node1;
    e.node2 = node2;
    e.value = StoredReal(value);
    return e;
  }

  // The small-signal MOSFET: drain current gm*v(g,s) from d to s, the drain conductance
  // when it is not 0, the gate-source and, when proportional, gate-drain capacitances.
  void Mosfet(int slot) {
    const int d = lex_.ReadInteger();
    const int g = lex_.ReadInteger();
    const int s = lex_.ReadInteger();
    const Extended gm = lex_.ReadReal();
    const Extended gdsRead = lex_.ReadReal();
    lex_.SkipLine();
    const std::string name = At(slot).name;
    const bool proportionalC = mosfet_.capacitances == kProportionalToGm;

    Element transistor;
    transistor.name = "Gm_" + name;
    transistor.kind = ElementKind::Transconductor;
    transistor.node1 = Node(d, "(d),");
    transistor.node3 = Node(g, "(g),");
    transistor.node2 = transistor.node4 = Node(s, "(s),");
    transistor.value = Value(gm, "(Gm)");
    At(slot) = transistor;

    const Extended gds =
        mosfet_.drainConductance == kProportionalToGm ? mosfet_.gdsPerGm * gm : gdsRead;
    if (gds != 0) {
      echo_ += ",";
      Value(gds, "(Gds)");
      const Element& rd = Part("Rd_" + name, ElementKind::Resistor, transistor.node1,
                               transistor.node2, 1 / gds);
      if (rd.value == 0) FatalError(echo_ + ": Zero resistance");
    }

    Extended cgs = 1;
    if (proportionalC) {
      cgs = mosfet_.cgsPerGm * gm;
      echo_ += ",";
      Value(cgs, "(Cgs)");
    }
    Part("Cgs" + name, ElementKind::Capacitor, transistor.node3, transistor.node2, cgs);

    if (proportionalC && mosfet_.cgdPerGm != 0) {
      const Extended cgd = mosfet_.cgdPerGm * gm;
      echo_ += ",";
      Part("Cgd" + name, ElementKind::Capacitor, transistor.node3, transistor.node1,
           Value(cgd, "(Cgd)"));
    }
  }

  // A switch joins its nodes, for voltages and currents, in every phase it lists.
  void Switch() {
    SwitchRecord record;
    record.name = At(c_.elementCount).name;
    const int a = Node(lex_.ReadInteger(), "(a),");
    const int b = Node(lex_.ReadInteger(), "(b)");
    while (!lex_.SeekLineEnd()) {
      const int phase = lex_.ReadInteger();
      echo_ += "," + std::to_string(phase);
      CheckPhase(c_, phase, echo_);
      MergeNodes(c_, c_.VoltageMap, phase, a, b, echo_);
      MergeNodes(c_, c_.CurrentMap, phase, a, b, echo_);
      --c_.equationCount;
      record.phases.push_back(static_cast<short>(phase));
    }
    lex_.SkipLine();
    --c_.elementCount;
    record.node1 = static_cast<short>(a);
    record.node2 = static_cast<short>(b);
    if (!record.phases.empty()) c_.switches.push_back(std::move(record));
  }

  // The nullor: equal input voltages, and the output's current equation dropped, in every
  // phase. The rest of the line is not skipped.
  void OperationalAmplifier() {
    const int in1 = lex_.ReadInteger();
    const int in2 = lex_.ReadInteger();
    const int out = lex_.ReadInteger();
    OpAmpRecord record;
    record.name = At(c_.elementCount).name;
    record.in1 = Node(in1, "(-/+),");
    record.in2 = Node(in2, "(+/-),");
    record.out = Node(out, "(vo)");
    for (int p = 1; p <= c_.phaseCount; ++p) {
      MergeNodes(c_, c_.VoltageMap, p, in1, in2, echo_);
      MergeNodes(c_, c_.CurrentMap, p, 0, out, echo_);
      --c_.equationCount;
    }
    --c_.elementCount;
    c_.opAmps.push_back(std::move(record));
  }

  NetlistLexer& lex_;
  Circuit& c_;
  const MosfetParameters& mosfet_;
  std::string echo_;
};

}  // namespace

std::size_t FileNameStart(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

std::string CircuitTitle(const std::string& baseName) {
  return baseName.substr(FileNameStart(baseName));
}

NetlistReadResult ReadNetlist(const std::string& name, int phases, const MosfetParameters& mosfet,
                              Circuit& circuit, MessageSink& log) {
  NetlistReadResult result;
  std::string fileName = name;
  // Only the file-name part counts: "../lib/filter" has no extension yet.
  const std::size_t start = FileNameStart(fileName);
  if (fileName.find('.', start) == std::string::npos) fileName += ".net";
  if (fileName.size() > kMaxFileName) fileName.resize(kMaxFileName);
  result.fileName = fileName;
  result.baseName = fileName.substr(0, fileName.find('.', start));

  // Whatever is no regular file (a directory, a FIFO, a device) is "not found" as well.
  InputFile file;
  if (!file.Open(fileName)) {
    log.WriteMessage(file.Missing() ? "* File " + fileName + " not found"
                                    : "* File " + fileName + " cannot be opened: " + file.Reason());
    return result;
  }

  log.WriteMessage("Reading file " + fileName);
  NetlistLexer lexer(file.Stream(), fileName);
  const int nodes = lexer.ReadInteger();
  lexer.SkipLine();
  log.WriteMessage("Number of nodes: " + std::to_string(nodes));
  Circuit built;
  ResetCircuit(built, nodes, phases);

  log.WriteMessage("Circuit description:");
  ElementReader reader(lexer, built, mosfet);
  while (!lexer.SeekEnd()) log.WriteMessage(reader.ReadElement());
  file.Close();

  FinishCircuit(built, log);
  circuit = std::move(built);
  result.opened = true;
  return result;
}

}  // namespace zolk
