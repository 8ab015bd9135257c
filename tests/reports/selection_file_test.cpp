// The selection file: written text, and what reading accepts as corresponding to the
// netlist; a file that does not correspond changes nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "reports/selection_file.h"
#include "test_paths.h"

namespace zolk {
namespace {

// Shared start state of these tests. The refusal cases below expect groups "*bz" and marks "+-+",
// which are exactly the values set here, so a change to this circuit must be carried into those
// strings and into the expected texts.
Circuit ThreeElements() {
  Circuit c;
  c.elementCount = 3;
  // Elements are numbered from 1: slot 0 stays unused, so three elements take four slots.
  c.elements.resize(4);
  c.elements[1] = {.name = "G1", .selected = true, .group = '*'};
  c.elements[2] = {.name = "R3", .selected = false, .group = 'b'};
  c.elements[3] = {.name = "CGSMLONG", .selected = true, .group = 'z'};
  return c;
}

// A line is the group character, then + or - for selected or not, then the name and CR LF: G1,
// selected in group '*', gives "*+G1". A circuit without elements gives an empty text.
TEST(SelectionFile, TextHasOneLinePerElement) {
  EXPECT_EQ(SelectionText(ThreeElements()), "*+G1\r\nb-R3\r\nz+CGSMLONG\r\n");
  EXPECT_EQ(SelectionText(Circuit{}), "");
}

// The accepted texts give each element a group other than its starting one, so an applied
// selection can be told from an untouched circuit. The mark alone would not do for the third
// element, which is + before and after.
TEST(SelectionFile, WhatCorrespondsToTheNetlist) {
  struct Case {
    const char* what;
    std::string text;
    SelectionStatus status;
    // Character e - 1 belongs to element e, here and in the marks.
    const char* groups;  // after applying, one per element
    const char* marks;
  } cases[] = {
      {"as written", "a-G1\r\n*+R3\r\nq+CGSMLONG\r\n", SelectionStatus::Matches, "a*q", "-++"},
      {"line feeds alone", "a-G1\n*+R3\nq+CGSMLONG\n", SelectionStatus::Matches, "a*q", "-++"},
      {"no line end at the end", "a-G1\r\n*+R3\r\nq+CGSMLONG", SelectionStatus::Matches, "a*q", "-++"},
      {"extra lines are ignored", "a-G1\r\n*+R3\r\nq+CGSMLONG\r\n\x01garbage\r\n",
       SelectionStatus::Matches, "a*q", "-++"},
      // A mark other than + and - is refused, not read as one of them.
      {"a mark x", "a-G1\r\n*xR3\r\nq+CGSMLONG\r\n", SelectionStatus::DoesNotMatch, "*bz", "+-+"},
      {"a blank for a mark", "a G1\r\n*+R3\r\nq+CGSMLONG\r\n", SelectionStatus::DoesNotMatch, "*bz", "+-+"},
      {"the end-of-file character ends the file", "a-G1\r\n*+R3\r\n\x1aq+CGSMLONG\r\n",
       SelectionStatus::DoesNotMatch, "*bz", "+-+"},
      {"a shorter file", "a-G1\r\n*+R3\r\n", SelectionStatus::DoesNotMatch, "*bz", "+-+"},
      {"an empty file", "", SelectionStatus::DoesNotMatch, "*bz", "+-+"},
      {"another order", "a-R3\r\n*+G1\r\nq+CGSMLONG\r\n", SelectionStatus::DoesNotMatch, "*bz", "+-+"},
      {"a renamed element", "a-G1\r\n*+R4\r\nq+CGSMLONG\r\n", SelectionStatus::DoesNotMatch, "*bz", "+-+"},
      {"names are case-sensitive", "a-g1\r\n*+R3\r\nq+CGSMLONG\r\n", SelectionStatus::DoesNotMatch, "*bz", "+-+"},
      {"a trailing blank", "a-G1 \r\n*+R3\r\nq+CGSMLONG\r\n", SelectionStatus::DoesNotMatch, "*bz", "+-+"},
      {"an upper-case group", "A-G1\r\n*+R3\r\nq+CGSMLONG\r\n", SelectionStatus::DoesNotMatch, "*bz", "+-+"},
      {"a digit as group", "a-G1\r\n*+R3\r\n1+CGSMLONG\r\n", SelectionStatus::DoesNotMatch, "*bz", "+-+"},
      {"a line of one character", "a-G1\r\n*\r\nq+CGSMLONG\r\n", SelectionStatus::DoesNotMatch, "*bz", "+-+"},
      {"a line far too long", "a-G1\r\n*+R3" + std::string(100000, 'x') + "\r\nq+CGSMLONG\r\n",
       SelectionStatus::DoesNotMatch, "*bz", "+-+"},
  };
  for (const Case& k : cases) {
    // A new circuit for each case, so that a selection applied in one cannot carry over into the
    // next.
    Circuit c = ThreeElements();
    std::istringstream in(k.text);
    std::vector<ElementSelection> selection;
    const SelectionStatus status = ParseSelection(in, c, selection);
    EXPECT_EQ(status, k.status) << k.what;
    // Parsing only fills the separate list. Applying it is a second step, taken on a match alone,
    // so for a refused text the loop below checks that parsing itself left the circuit as it was.
    if (status == SelectionStatus::Matches) ApplySelection(c, selection);
    for (int e = 1; e <= 3; ++e) {
      EXPECT_EQ(c.elements[e].group, k.groups[e - 1]) << k.what << ", element " << e;
      EXPECT_EQ(c.elements[e].selected, k.marks[e - 1] == '+') << k.what << ", element " << e;
    }
  }
}

TEST(SelectionFile, WrittenTextReadsBack) {
  Circuit c = ThreeElements();
  std::istringstream in(SelectionText(c));
  std::vector<ElementSelection> selection;
  ASSERT_EQ(ParseSelection(in, c, selection), SelectionStatus::Matches);
  Circuit other = ThreeElements();
  // Every mark is inverted and every group becomes 'k', which the fixture does not use. Without
  // this the final comparison would hold even if applying did nothing.
  for (int e = 1; e <= 3; ++e) {
    other.elements[e].selected = !other.elements[e].selected;
    other.elements[e].group = 'k';
  }
  ApplySelection(other, selection);
  // Comparing the texts covers group, mark and name of all three elements at once.
  EXPECT_EQ(SelectionText(other), SelectionText(c));
}

// Written whole or not at all: an older file survives a write that fails, and a FIFO is
// refused at once instead of waiting for a reader.
TEST(SelectionFile, WritingNeverLeavesACutFile) {
  const std::filesystem::path dir = test::TempDirectory("selection_write");
  const std::string path = (dir / "f.sgr").string();
  std::string reason;
  ASSERT_TRUE(WriteSelectionFile(path, ThreeElements(), reason)) << reason;
  EXPECT_EQ(test::FileText(path), "*+G1\r\nb-R3\r\nz+CGSMLONG\r\n");
  ASSERT_EQ(::mkfifo((dir / "pipe.sgr").c_str(), 0600), 0);
  EXPECT_FALSE(WriteSelectionFile((dir / "pipe.sgr").string(), ThreeElements(), reason));
  EXPECT_EQ(reason, "Not a regular file");
  // Linux's /dev/full refuses every write with ENOSPC, and the reason expected is the system's
  // text for that error, replacing the one left by the pipe.
  EXPECT_FALSE(WriteSelectionFile("/dev/full", ThreeElements(), reason));
  EXPECT_EQ(reason, "No space left on device");
}

}  // namespace
}  // namespace zolk
