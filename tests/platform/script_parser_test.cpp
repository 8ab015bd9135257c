// The script's text form: every action and key name, and the errors, with line numbers.
#include <gtest/gtest.h>

#include "platform/script_parser.h"

namespace zolk {
namespace {

// Feeds script text to ParseScriptText and checks the list of actions that comes out. Parse is the
// path for valid scripts: a refusal is recorded as a test failure with the parser's message, yet
// the list is still returned, so callers assert its size before they index it. Malformed scripts
// call the parser directly, since there the false result, the message and the empty list are what
// is tested.
std::vector<ScriptAction> Parse(const std::string& text) {
  std::vector<ScriptAction> actions;
  std::string error;
  EXPECT_TRUE(ParseScriptText(text, actions, error)) << error;
  return actions;
}

TEST(ScriptParser, TypePutsEveryCharacterWithItsUsScanCode) {
  const auto actions = Parse("type Ab1 ;?\n");
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].kind, ScriptAction::Type);
  // Scan codes of a PC keyboard: A 30, b 48, 1 2, space 57, ; 39, ? 53.
  const std::vector<std::pair<int, int>> expected = {{'A', 30}, {'b', 48}, {'1', 2}, {' ', 57}, {';', 39}, {'?', 53}};
  ASSERT_EQ(actions[0].keys.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actions[0].keys[i].ch, expected[i].first) << i;
    EXPECT_EQ(actions[0].keys[i].scan, expected[i].second) << i;
  }
}

// One blank after the action name separates it from the text and the line ending is dropped,
// carriage return included. The other blanks are typed, so of the two before the a one stays.
TEST(ScriptParser, TypeKeepsInnerAndTrailingBlanks) {
  const auto actions = Parse("type  a  b \r\n");
  ASSERT_EQ(actions.size(), 1u);
  std::string typed;
  for (const KeyStroke& k : actions[0].keys) typed += char(k.ch);
  EXPECT_EQ(typed, " a  b ");
}

TEST(ScriptParser, KeyNames) {
  // Keys without a character have ch 0 and are told apart by scan code. Ctrl with a letter gives
  // the letter's place in the alphabet and keeps the letter's scan code: Ctrl-M is 13 like Enter,
  // but with scan 50 instead of 28. Names match in either case, while a single letter keeps its
  // own, as x and X show.
  struct Case {
    const char* name;
    int ch, scan;
  } cases[] = {
      {"Enter", 13, 28}, {"esc", 27, 1},     {"Tab", 9, 15},      {"Backspace", 8, 14},
      {"Left", 0, 75},   {"Right", 0, 77},   {"Up", 0, 72},       {"Down", 0, 80},
      {"Home", 0, 71},   {"End", 0, 79},     {"PgUp", 0, 73},     {"PgDn", 0, 81},
      {"Ins", 0, 82},    {"Del", 0, 83},     {"F1", 0, 59},       {"F10", 0, 68},
      {"f5", 0, 63},     {"Ctrl-A", 1, 30},  {"Ctrl-Z", 26, 44},  {"ctrl-m", 13, 50},
      {"x", 'x', 45},    {"X", 'X', 45},     {"*", '*', 9},       {"Space", ' ', 57},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto actions = Parse(std::string("key ") + c.name);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].kind, ScriptAction::Key);
    ASSERT_EQ(actions[0].keys.size(), 1u);
    EXPECT_EQ(actions[0].keys[0].ch, c.ch);
    EXPECT_EQ(actions[0].keys[0].scan, c.scan);
  }
}

TEST(ScriptParser, PointerModifierAndSnapshotActions) {
  const auto a = Parse(
      "# a comment\n"
      "\n"
      "   move 10 -20\n"
      "press\n"
      "release right\n"
      "press middle\n"
      "click 320 240\n"
      "click 5 6 right\n"
      "modifier shift on\n"
      "modifier caps off\n"
      "modifier scroll on\n"
      "snapshot /tmp/screen.png\n");
  // Ten action lines give 14 actions, as the two clicks become three each: 4 + 2 · 3 + 3 modifiers
  // + 1 snapshot.
  ASSERT_EQ(a.size(), 14u);
  EXPECT_EQ(a[0].kind, ScriptAction::Move);
  EXPECT_EQ(a[0].x, 10);
  EXPECT_EQ(a[0].y, -20);
  // The comment and the blank line give no action but still count as lines.
  EXPECT_EQ(a[0].line, 3);
  EXPECT_EQ(a[1].kind, ScriptAction::Press);
  // Without a button name, press means the left button.
  EXPECT_EQ(a[1].button, LeftButton);
  EXPECT_EQ(a[2].kind, ScriptAction::Release);
  EXPECT_EQ(a[2].button, RightButton);
  EXPECT_EQ(a[3].button, MiddleButton);
  // A click is a move, a press and a release, all from the same line.
  const ScriptAction::Kind click[] = {ScriptAction::Move, ScriptAction::Press, ScriptAction::Release};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a[4 + i].kind, click[i]);
    EXPECT_EQ(a[4 + i].line, 7);
    // The second click follows at once, at indices 7 to 9.
    EXPECT_EQ(a[7 + i].kind, click[i]);
  }
  EXPECT_EQ(a[4].x, 320);
  EXPECT_EQ(a[5].button, LeftButton);
  EXPECT_EQ(a[8].button, RightButton);
  EXPECT_EQ(a[9].button, RightButton);
  EXPECT_EQ(a[10].kind, ScriptAction::Modifier);
  // Modifiers are numbered: shift 0, caps 1, scroll 2.
  EXPECT_EQ(a[10].modifier, 0);
  EXPECT_TRUE(a[10].on);
  EXPECT_EQ(a[11].modifier, 1);
  EXPECT_FALSE(a[11].on);
  EXPECT_EQ(a[12].modifier, 2);
  EXPECT_EQ(a[13].kind, ScriptAction::Snapshot);
  EXPECT_EQ(a[13].file, "/tmp/screen.png");
}

TEST(ScriptParser, MalformedLinesAreRefusedWithTheirLineNumber) {
  struct Case {
    const char* text;
    const char* expected;  // the start of the message
  } cases[] = {
      {"jump 1 2", "script line 1: unknown action 'jump'"},
      {"type a\nkey Bogus", "script line 2: unknown key 'Bogus'"},
      {"key", "script line 1: key needs"},
      {"key a b", "script line 1: key needs"},
      {"key F11", "script line 1: unknown key"},
      {"key Ctrl-1", "script line 1: unknown key"},
      {"\n\nmove 1", "script line 3: move needs X Y"},
      {"move 1 2 3", "script line 1: move needs X Y"},
      {"move a 2", "script line 1: move needs X Y"},
      {"move 1.5 2", "script line 1: move needs X Y"},
      {"click 1 2 thumb", "script line 1: unknown button 'thumb'"},
      {"click 1 2 left 4", "script line 1: click needs X Y"},
      {"press wheel", "script line 1: unknown button 'wheel'"},
      {"release left right", "script line 1: release takes at most one button"},
      {"modifier alt on", "script line 1: modifier needs"},
      {"modifier shift maybe", "script line 1: modifier needs"},
      {"modifier shift", "script line 1: modifier needs"},
      {"snapshot", "script line 1: snapshot needs one file name"},
      {"type", "script line 1: type needs the text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<ScriptAction> actions;
    std::string error;
    EXPECT_FALSE(ParseScriptText(c.text, actions, error));
    // rfind from position 0 can match just at the start, so this tests a prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    // The case with the bad second line matters here: its first line is valid, and its action must
    // not be left in the list.
    EXPECT_TRUE(actions.empty()) << "nothing of a refused script is kept";
  }
}

}  // namespace
}  // namespace zolk
