// The netlist reader: echo lines, the fatal messages with their echo lines, the lexical
// rules that decide where a field starts, the MOSFET expansion and the limits.
#include <gtest/gtest.h>

#include "circuit/netlist_fixture.h"

namespace zolk {
namespace {

// The echo line of a netlist's only element line.
std::string EchoOf(const std::string& line, int nodes = 4, int phases = 2,
                   const MosfetParameters& mosfet = {}) {
  ReadOutcome out = ReadText(std::to_string(nodes) + "\n" + line + "\n", phases, mosfet);
  EXPECT_EQ(out.fatal, "") << line;
  EXPECT_EQ(out.runTimeCode, 0) << line;
  return LogLine(out.log, 3);
}

TEST(NetlistEcho, EveryLetterEchoesItsFieldsWithTheirTags) {
  struct Case {
    const char* line;
    const char* echo;
  };
  const Case cases[] = {
      {"R1 1 2 1000", "R1: 1(a),2(b),1000(R)"},
      {"C1 1 0 1.5E-12", "C1: 1(a),0(b),1.5E-12(C)"},
      {"I1 0 1 2", "I1: 0(i+),1(i-),2(Is)"},
      {"V1 1 0 1", "V1: 1(v+),0(v-),1(Vs)"},
      {"E1 3 0 1 2 10", "E1: 3(vo+),0(vo-),1(vi+),2(vi-),10(Av)"},
      // A reads the inverting input first and the output last; vo- is ground.
      {"A1 1 2 3 -100", "A1: 3(vo+),0(vo-),2(vi+),1(vi-),-100(Av)"},
      {"G1 1 0 2 0 0.001", "G1: 1(i+),0(i-),2(v+),0(v-),0.001(Gm)"},
      {"O1 1 2 3", "O1: 1(-/+),2(+/-),3(vo)"},
      {"S1 1 2 1 2", "S1: 1(a),2(b),1,2"},
      {"S1 1 2", "S1: 1(a),2(b)"},
      {"* comment text", "comment text"},
      // The name takes five characters: the asterisk and C, O, M, M.
      {"*comment", "ent"},
      {"r1 1 2 5", "R1: 1(a),2(b),5(R)"},
      {"g1 1 0 2 0 1", "G1: 1(i+),0(i-),2(v+),0(v-),1(Gm)"},
      // Digits after the fifth character are the first node; every field shifts.
      {"R12341 2 100", "R1234: 1(a),2(b),100(R)"},
      // Fields may continue on the next lines.
      {"R1 1\n\n   2 7", "R1: 1(a),2(b),7(R)"},
      // A number missing at the very end of the file reads as 0.
      {"C1 1 2", "C1: 1(a),2(b),0(C)"},
  };
  for (const Case& c : cases) EXPECT_EQ(EchoOf(c.line), c.echo) << c.line;
}

TEST(NetlistEcho, WholeLogOfASmallNetlist) {
  ReadOutcome out = ReadText("2  nodes, and anything else on the line\n"
                             "* a divider\n"
                             "V1 1 0 1\n"
                             "R1 1 2 1000\n"
                             "R2 2 0 3000\n",
                             1);
  ASSERT_EQ(out.fatal, "");
  const std::vector<std::string> expected = {
      "Reading file " + out.result.fileName,
      "Number of nodes: 2",
      "Circuit description:",
      "a divider",
      "V1: 1(v+),0(v-),1(Vs)",
      "R1: 1(a),2(b),1000(R)",
      "R2: 2(a),0(b),3000(R)",
      "Number of effective elements: 3",
      "Equations in the resulting system: 2",
      "Number of variables: 3",
      "Maximum complexity order (in z): 0",
  };
  EXPECT_EQ(LogLines(out.log), expected);
  EXPECT_TRUE(out.result.opened);
  EXPECT_EQ(out.circuit.elementCount, 3);
  EXPECT_EQ(out.circuit.elements[3].name, "R2");
  EXPECT_EQ(out.circuit.elements[3].value, 3000);
}

TEST(NetlistFatal, MessagesCarryTheEchoLineSoFar) {
  struct Case {
    const char* text;
    int phases;
    const char* message;
  };
  const Case cases[] = {
      {"2\nX1 1 2\n", 2, "X1:  Unknown element"},
      {"2\nS1 1 2 3\n", 2, "S1: 1(a),2(b),3: Invalid phase"},
      {"2\nS1 1 2 1 0\n", 2, "S1: 1(a),2(b),1,0: Invalid phase"},
      {"2\nS1 1 2 1\nS2 2 1 1\n", 2, "S2: 2(a),1(b),1: Forbidden circuit"},
      {"3\nS1 1 2 1\nS2 2 3 1\nS3 3 1 1\n", 2, "S3: 3(a),1(b),1: Forbidden circuit"},
      {"2\nS1 1 1 2\n", 2, "S1: 1(a),1(b),2: Forbidden circuit"},
      {"2\nV1 0 0 1\n", 2, "V1: 0(v+),0(v-),1(Vs): Forbidden circuit"},
      {"2\nV1 1 2 1\nV2 2 1 5\n", 2, "V2: 2(v+),1(v-),5(Vs): Forbidden circuit"},
      {"2\nS1 1 0 2\nV1 1 0 1\n", 2, "V1: 1(v+),0(v-),1(Vs): Forbidden circuit"},
      {"2\nO1 1 2 0\n", 2, "O1: 1(-/+),2(+/-),0(vo): Forbidden circuit"},
      {"2\nO1 1 1 2\n", 2, "O1: 1(-/+),1(+/-),2(vo): Forbidden circuit"},
      {"2\nS1 1 2 1\nO1 2 1 0\n", 2, "O1: 2(-/+),1(+/-),0(vo): Forbidden circuit"},
      {"2\nR1 1 3 5\n", 2, "R1: 1(a),3: Invalid node"},
      {"2\nR1 -1 0 5\n", 2, "R1: -1: Invalid node"},
      {"2\nS1 1 7 1\n", 2, "S1: 1(a),7: Invalid node"},
      {"2\nO1 1 2 9\n", 2, "O1: 1(-/+),2(+/-),9: Invalid node"},
      {"2\nA1 1 2 9 10\n", 2, "A1: 9: Invalid node"},
      {"2\nG1 1 0 2 3 1\n", 2, "G1: 1(i+),0(i-),2(v+),3: Invalid node"},
      {"2\nM1 1 2 5 1 0\n", 2, "M1: 1(d),2(g),5: Invalid node"},
      {"2\nV1 3 0 1\n", 2, "V1: 3: Invalid node"},
      {"2\nR1 1 0 0\n", 2, "R1: 1(a),0(b),0(R): Zero resistance"},
      {"2\nR1 1 0 1E-4000\n", 2, "R1: 1(a),0(b),1E-4000(R): Zero resistance"},
      {"2\nE1 1 0 2 0 0\n", 2, "E1: 1(vo+),0(vo-),2(vi+),0(vi-),0(Av): Zero gain"},
      {"2\nA1 1 2 0 0\n", 2, "A1: 0(vo+),0(vo-),2(vi+),1(vi-),0(Av): Zero gain"},
      {"-1\n", 2, "Invalid number of nodes"},
      {"201\n", 1, "The maximum number of variables is 200"},
      {"200\nV1 1 0 1\n", 1, "The maximum number of variables is 200"},
      {"2\n", 0, "Invalid number of phases"},
      {"2\n", 17, "Invalid number of phases"},
      // 32 nodes in 16 phases give 512 equations.
      {"32\n", 16, "The maximum number of equations is 500"},
  };
  for (const Case& c : cases) {
    ReadOutcome out = ReadText(c.text, c.phases);
    EXPECT_EQ(out.fatal, c.message) << c.text;
  }
}

TEST(NetlistFatal, EquationLimitIsCheckedAfterTheWholeFile) {
  // 32 nodes in 16 phases, and 12 switch closings bring 512 equations down to 500.
  std::string text = "32\n";
  for (int p = 1; p <= 12; ++p) text += "S" + std::to_string(p) + " 1 2 " + std::to_string(p) + "\n";
  ReadOutcome at = ReadText(text, 16);
  EXPECT_EQ(at.fatal, "");
  EXPECT_EQ(at.circuit.equationCount, 500);

  ReadOutcome over = ReadText("32\nS1 1 2 1\n", 16);
  EXPECT_EQ(over.fatal, "The maximum number of equations is 500");
  // The count is written before the limit ends the reading.
  EXPECT_NE(over.log.find("Equations in the resulting system: 511\r\n"), std::string::npos);
  EXPECT_EQ(over.log.find("Number of variables"), std::string::npos);
}

TEST(NetlistFatal, ElementLimitCountsEveryLineStarted) {
  std::string text = "2\n";
  for (int i = 1; i <= 400; ++i) text += "R" + std::to_string(i % 1000) + " 1 0 1\n";
  EXPECT_EQ(ReadText(text, 1).fatal, "");
  // The 401st line ends the reading even as a comment, which would have freed its slot.
  EXPECT_EQ(ReadText(text + "* one more\n", 1).fatal,
            "The maximum number of effective elements is 400");
  // Comments, switches and op-amps give their slot back.
  std::string reused = "3\n";
  for (int i = 0; i < 399; ++i) reused += "R1 1 0 1\n";
  reused += "* comment\nS1 1 2 1\nO1 2 0 3\nR2 2 0 1\n";
  ReadOutcome out = ReadText(reused, 1);
  EXPECT_EQ(out.fatal, "");
  EXPECT_EQ(out.circuit.elementCount, 400);
  // A MOSFET takes up to four slots; the extra ones count against the limit too.
  std::string mosfets = "2\n";
  for (int i = 0; i < 398; ++i) mosfets += "R1 1 0 1\n";
  mosfets += "M1 1 2 0 1 0.5\n";
  EXPECT_EQ(ReadText(mosfets, 1).fatal, "The maximum number of effective elements is 400");
}

TEST(NetlistFatal, MalformedNumbersAreRunTimeErrors) {
  const char* texts[] = {
      "2\nR1 1 2 abc\n",
      "x\n",
      // Letters after the fifth character of a name begin the first number field.
      "2\nRESISTOR 1 2 5\n",
      "2\nR1 1.5 2 5\n",
      "2\nR1 40000 2 5\n",
      "2\nR1 1 2 5k\n",
      "2\nS1 1 2 1 ; comment\n",
      "2\nR1 - 0 1\n",
  };
  for (const char* text : texts) {
    ReadOutcome out = ReadText(text, 2);
    EXPECT_EQ(out.runTimeCode, InvalidNumericalFormat) << text;
    EXPECT_EQ(out.fatal, "") << text;
  }
  // A value beyond the 8-byte range overflows as it is stored.
  EXPECT_EQ(ReadText("2\nC1 1 2 1E400\n", 2).runTimeCode, FloatingOverflow);
}

TEST(NetlistLines, GAndOLinesLeaveTheRestOfTheLineToTheNextElement) {
  ReadOutcome g = ReadText("2\nG1 1 0 2 0 1 R1 1 0 5\n", 1);
  ASSERT_EQ(g.fatal, "");
  ASSERT_EQ(g.circuit.elementCount, 2);
  EXPECT_EQ(g.circuit.elements[2].name, "R1");
  EXPECT_EQ(g.circuit.elements[2].value, 5);

  ReadOutcome o = ReadText("3\nO1 1 0 2 R1 2 0 1\n", 1);
  ASSERT_EQ(o.fatal, "");
  ASSERT_EQ(o.circuit.elementCount, 1);
  EXPECT_EQ(o.circuit.elements[1].name, "R1");

  // Other letters skip the rest of their line.
  ReadOutcome r = ReadText("2\nR1 1 0 5 R2 2 0 1\n", 1);
  ASSERT_EQ(r.fatal, "");
  EXPECT_EQ(r.circuit.elementCount, 1);
}

TEST(NetlistLines, SwitchPhasesEndAtTheLineEnd) {
  ReadOutcome out = ReadText("2\nS1 1 2 2 \t\nR1 1 0 1\n", 2);
  ASSERT_EQ(out.fatal, "");
  EXPECT_EQ(out.circuit.equationCount, 3);
  EXPECT_EQ(out.circuit.elementCount, 1);
  EXPECT_EQ(out.circuit.VoltageMap[2][1], out.circuit.VoltageMap[2][2]);
  EXPECT_NE(out.circuit.VoltageMap[1][1], out.circuit.VoltageMap[1][2]);

  // A switch without phases changes nothing.
  ReadOutcome none = ReadText("2\nS1 1 2\nR1 1 0 1\n", 2);
  ASSERT_EQ(none.fatal, "");
  EXPECT_EQ(none.circuit.equationCount, 4);
  EXPECT_EQ(none.circuit.elementCount, 1);
}

TEST(NetlistLines, EndOfFileCharacterEndsTheFile) {
  ReadOutcome out = ReadText("2\r\nR1 1 0 5\r\n\x1a" "R2 2 0 garbage\r\n", 1);
  ASSERT_EQ(out.fatal, "");
  ASSERT_EQ(out.runTimeCode, 0);
  EXPECT_EQ(out.circuit.elementCount, 1);
  // An empty file is a circuit without nodes.
  ReadOutcome empty = ReadText("", 2);
  EXPECT_EQ(empty.fatal, "");
  EXPECT_TRUE(empty.result.opened);
  EXPECT_EQ(empty.circuit.equationCount, 0);
}

TEST(NetlistMosfet, ExpansionFollowsTheMosfetParameters) {
  struct Part {
    const char* name;
    ElementKind kind;
    int node1, node2;
    double value;
  };
  struct Case {
    const char* label;
    MosfetParameters parameters;
    const char* line;
    const char* echo;
    std::vector<Part> parts;
  };
  MosfetParameters asRead;
  MosfetParameters proportionalC;
  proportionalC.capacitances = 2;
  MosfetParameters proportionalCNoCgd = proportionalC;
  proportionalCNoCgd.cgdPerGm = 0;
  MosfetParameters proportionalGds;
  proportionalGds.drainConductance = 2;
  const auto T = ElementKind::Transconductor;
  const auto R = ElementKind::Resistor;
  const auto C = ElementKind::Capacitor;
  const Case cases[] = {
      {"as read with Gds", asRead, "M1 1 2 0 2 0.5", "M1: 1(d),2(g),0(s),2(Gm),0.5(Gds)",
       {{"Gm_M1", T, 1, 0, 2}, {"Rd_M1", R, 1, 0, 2}, {"CgsM1", C, 2, 0, 1}}},
      {"as read, Gds 0", asRead, "M1 1 2 0 2 0", "M1: 1(d),2(g),0(s),2(Gm)",
       {{"Gm_M1", T, 1, 0, 2}, {"CgsM1", C, 2, 0, 1}}},
      {"proportional C", proportionalC, "MX 3 2 1 2 0",
       "MX: 3(d),2(g),1(s),2(Gm),2(Cgs),0.02(Cgd)",
       {{"Gm_MX", T, 3, 1, 2}, {"CgsMX", C, 2, 1, 2}, {"CgdMX", C, 2, 3, 0.02}}},
      {"proportional C without Cgd", proportionalCNoCgd, "M1 1 2 0 2 0",
       "M1: 1(d),2(g),0(s),2(Gm),2(Cgs)", {{"Gm_M1", T, 1, 0, 2}, {"CgsM1", C, 2, 0, 2}}},
      {"proportional Gds", proportionalGds, "M1 1 2 0 2 7", "M1: 1(d),2(g),0(s),2(Gm),0.02(Gds)",
       {{"Gm_M1", T, 1, 0, 2}, {"Rd_M1", R, 1, 0, 50}, {"CgsM1", C, 2, 0, 1}}},
      {"five-character name", asRead, "mabcd 1 2 0 1 1", "MABCD: 1(d),2(g),0(s),1(Gm),1(Gds)",
       {{"Gm_MABCD", T, 1, 0, 1}, {"Rd_MABCD", R, 1, 0, 1}, {"CgsMABCD", C, 2, 0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ReadOutcome out = ReadText(std::string("3\n") + c.line + "\n", 2, c.parameters);
    ASSERT_EQ(out.fatal, "");
    EXPECT_EQ(LogLine(out.log, 3), c.echo);
    ASSERT_EQ(out.circuit.elementCount, static_cast<int>(c.parts.size()));
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
      const Element& e = out.circuit.elements[i + 1];
      EXPECT_EQ(e.name, c.parts[i].name);
      EXPECT_EQ(e.kind, c.parts[i].kind);
      EXPECT_EQ(e.node1, c.parts[i].node1);
      EXPECT_EQ(e.node2, c.parts[i].node2);
      EXPECT_NEAR(e.value, c.parts[i].value, 1e-12 * c.parts[i].value);
    }
    // The drain current is controlled by v(g) - v(s); Cgs runs from g to s.
    const Element& cgs = out.circuit.elements[c.parts.size() > 2 && c.parts[1].kind == R ? 3 : 2];
    EXPECT_EQ(out.circuit.elements[1].node3, cgs.node1);
    EXPECT_EQ(out.circuit.elements[1].node4, cgs.node2);
    // Only transconductors are selected for the sensitivity analysis.
    for (int i = 1; i <= out.circuit.elementCount; ++i) {
      EXPECT_EQ(out.circuit.elements[i].selected, out.circuit.elements[i].kind == T);
      EXPECT_EQ(out.circuit.elements[i].group, '*');
    }
  }
}

TEST(NetlistFile, NamesExtensionsAndMissingFiles) {
  // Names as a user types them, relative to the working directory.
  test::InDirectory here(TestDirectory());
  WriteTestFile("plain.net", "1\nR1 1 0 1\n");
  ReadOutcome plain = ReadFile("plain", 1);
  EXPECT_TRUE(plain.result.opened);
  EXPECT_EQ(plain.result.fileName, "plain.net");

  std::filesystem::create_directories(TestDirectory() / "elsewhere");
  test::WriteFileIn(TestDirectory() / "elsewhere", "a.b.net", "1\nR1 1 0 1\n");
  Circuit circuit;
  StringSink log;
  NetlistReadResult r = ReadNetlist("a.b.net", 1, {}, circuit, log);
  EXPECT_FALSE(r.opened);  // not in the working directory
  EXPECT_EQ(r.baseName, "a");
  EXPECT_EQ(log.text(), "* File a.b.net not found\r\n");
  EXPECT_TRUE(ReadFile("elsewhere/a.b.net", 1).result.opened);

  // A failed open keeps the circuit read before.
  ReadOutcome first = ReadFile("plain.net", 1);
  Circuit kept = first.circuit;
  StringSink missingLog;
  NetlistReadResult missing = ReadNetlist("nothing", 2, {}, kept, missingLog);
  EXPECT_FALSE(missing.opened);
  EXPECT_EQ(missing.fileName, "nothing.net");
  EXPECT_EQ(missingLog.text(), "* File nothing.net not found\r\n");
  EXPECT_EQ(kept.elementCount, 1);
  EXPECT_EQ(kept.phaseCount, 1);

// A directory is not a netlist.
  StringSink dirLog;
  EXPECT_FALSE(ReadNetlist("elsewhere/.", 1, {}, kept, dirLog).opened);

  // The stored name holds at most 60 characters; the extension may be cut off.
  const std::string longName(58, 'x');
  StringSink longLog;
  NetlistReadResult cut = ReadNetlist(longName, 1, {}, kept, longLog);
  EXPECT_EQ(cut.fileName, longName + ".n");
  EXPECT_EQ(cut.baseName, longName);
}

}  // namespace
}  // namespace zolk
