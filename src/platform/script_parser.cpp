// Parsing of input scripts, line by line.
#include "platform/script_parser.h"

#include <cctype>
#include <charconv>
#include <sstream>

#include "platform/keyboard_layout.h"

namespace zolk {
namespace {

// Turns script text into a flat list of ScriptActions. ParseScriptText cuts the text into lines;
// ParseLine splits a line into its verb and words and calls the parser that kVerbs lists for that
// verb. Each parser checks its words before it appends an action, and on a mistake leaves a
// message in why, to which ParseScriptText adds the line number. Actions gather in a local list
// that reaches the caller only when the whole text has parsed.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct NamedKey {
  const char* name;
  KeyStroke key;
};

// Names are in lower case because KeyByName lowers the script's word before comparing; an entry
// with a capital would never match.
const NamedKey kNamedKeys[] = {
    {"enter", {13, ScanEnter}},   {"esc", {27, ScanEsc}},        {"tab", {9, ScanTab}},
    {"backspace", {8, ScanBackspace}}, {"space", {' ', ScanSpace}},
    {"left", {0, ScanLeft}},     {"right", {0, ScanRight}},     {"up", {0, ScanUp}},
    {"down", {0, ScanDown}},     {"home", {0, ScanHome}},       {"end", {0, ScanEnd}},
    {"pgup", {0, ScanPgUp}},     {"pgdn", {0, ScanPgDn}},       {"ins", {0, ScanIns}},
    {"del", {0, ScanDel}},
};

// The whole word must be a number: "12x" fails because from_chars stops before its end, and a
// value too large for int fails through ec. from_chars takes no leading plus, so that is skipped
// first. value may have been written even when the result is false.
bool ParseInt(const std::string& word, int& value) {
  const char* begin = word.data();
  const char* end = word.data() + word.size();
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  return ec == std::errc() && ptr == end && begin != end;
}

// Leaves button alone when the word is unknown, so a default set by the caller survives.
bool ParseButton(const std::string& word, int& button) {
  const std::string w = Lower(word);
  if (w == "left") button = LeftButton;
  else if (w == "right") button = RightButton;
  else if (w == "middle") button = MiddleButton;
  else return false;
  return true;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// What a verb's parser gets: the words after the verb, the rest of the line as written
// ("type" keeps every blank), the verb, and the action with its line number filled in.
struct VerbLine {
  // These refer to locals of ParseLine, so a VerbLine is good only during the parser's call.
  const std::string& verb;
  const std::string& rest;
  const std::vector<std::string>& args;
};
using VerbParser = bool (*)(const VerbLine& v, ScriptAction& a, std::vector<ScriptAction>& out,
                            std::string& why);

bool ParseType(const VerbLine& v, ScriptAction& a, std::vector<ScriptAction>& out,
               std::string& why) {
  if (v.rest.empty()) {
    why = "type needs the text to type";
    return false;
  }
  a.kind = ScriptAction::Type;
  // The whole text becomes one action with a stroke per byte. The loop variable is unsigned so
  // that bytes above 127 reach CharacterKey as codes 128..255, which get scan code 0.
  for (unsigned char ch : v.rest) a.keys.push_back(CharacterKey(ch));
  out.push_back(a);
  return true;
}

bool ParseKey(const VerbLine& v, ScriptAction& a, std::vector<ScriptAction>& out,
              std::string& why) {
  KeyStroke key;
  // The count is tested first, so args[0] is read only when it exists. Words are split at blanks,
  // so here the space key has to be written by its name.
  if (v.args.size() != 1 || !KeyByName(v.args[0], key)) {
    why = v.args.size() == 1 ? "unknown key '" + v.args[0] + "'" : "key needs one key name";
    return false;
  }
  a.kind = ScriptAction::Key;
  a.keys.push_back(key);
  out.push_back(a);
  return true;
}

// "move X Y", and "click X Y [BUTTON]": a move, a press and a release.
bool ParseMove(const VerbLine& v, ScriptAction& a, std::vector<ScriptAction>& out,
               std::string& why) {
  const bool click = v.verb == "click";
  const auto& args = v.args;
  int button = LeftButton;
  if (args.size() < 2 || args.size() > (click ? 3u : 2u) || !ParseInt(args[0], a.x) ||
      !ParseInt(args[1], a.y)) {
    why = v.verb + (click ? " needs X Y and an optional button" : " needs X Y");
    return false;
  }
  // Checked before the first push_back, so a bad button leaves no lone move in the list.
  if (args.size() == 3 && !ParseButton(args[2], button)) {
    why = "unknown button '" + args[2] + "' (left, right or middle)";
    return false;
  }
  a.kind = ScriptAction::Move;
  out.push_back(a);
  // "click 10 20 right" becomes Move to 10,20, then Press and Release with button 2. The press and
  // release carry no position; the move before them sets it.
  if (click) {
    ScriptAction press;
    press.kind = ScriptAction::Press;
    press.button = button;
    press.line = a.line;
    out.push_back(press);
    // push_back stored a copy, so the same object can be turned into the release.
    press.kind = ScriptAction::Release;
    out.push_back(press);
  }
  return true;
}

bool ParseButtonAction(const VerbLine& v, ScriptAction& a, std::vector<ScriptAction>& out,
                       std::string& why) {
  a.kind = v.verb == "press" ? ScriptAction::Press : ScriptAction::Release;
  // The default for a verb without a word; ParseButton replaces it when a button is named.
  a.button = LeftButton;
  if (v.args.size() > 1 || (v.args.size() == 1 && !ParseButton(v.args[0], a.button))) {
    why = v.args.size() > 1 ? v.verb + " takes at most one button"
                            : "unknown button '" + v.args[0] + "' (left, right or middle)";
    return false;
  }
  out.push_back(a);
  return true;
}

bool ParseModifier(const VerbLine& v, ScriptAction& a, std::vector<ScriptAction>& out,
                   std::string& why) {
  // A wrong number of words leaves both strings empty. They then match nothing, so the single test
  // further down rejects every malformed form.
  const std::string which = v.args.size() == 2 ? Lower(v.args[0]) : "";
  const std::string state = v.args.size() == 2 ? Lower(v.args[1]) : "";
  // The index in this list is the number stored in ScriptAction::modifier, so the order must stay
  // shift, caps, scroll.
  const char* const kModifiers[] = {"shift", "caps", "scroll"};
  a.kind = ScriptAction::Modifier;
  a.modifier = -1;
  for (int m = 0; m < 3; ++m)
    if (which == kModifiers[m]) a.modifier = m;
  if (a.modifier < 0 || (state != "on" && state != "off")) {
    why = "modifier needs shift, caps or scroll, then on or off";
    return false;
  }
  a.on = state == "on";
  out.push_back(a);
  return true;
}

bool ParseSnapshot(const VerbLine& v, ScriptAction& a, std::vector<ScriptAction>& out,
                   std::string& why) {
  // A file name with a blank in it counts as two words and is rejected.
  if (v.args.size() != 1) {
    why = "snapshot needs one file name";
    return false;
  }
  a.kind = ScriptAction::Snapshot;
  a.file = v.args[0];
  out.push_back(a);
  return true;
}

struct Verb {
  const char* name;
  VerbParser parse;
};

// Verbs that share a parser are told apart there by v.verb. Names must be in lower case, as
// ParseLine lowers the verb.
const Verb kVerbs[] = {
    {"type", ParseType},           {"key", ParseKey},
    {"move", ParseMove},           {"click", ParseMove},
    {"press", ParseButtonAction},  {"release", ParseButtonAction},
    {"modifier", ParseModifier},   {"snapshot", ParseSnapshot},
};

// One line (without its line end) to actions; false with a message on a malformed line.
bool ParseLine(const std::string& line, int number, std::vector<ScriptAction>& out, std::string& why) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos || line[start] == '#') return true;
  const std::size_t verbEnd = line.find_first_of(" \t", start);
  // Without a blank after the verb, verbEnd is npos and the length is huge; substr then stops at
  // the end of the line.
  const std::string verb = Lower(line.substr(start, verbEnd - start));
  // The rest after the one blank that ends the verb: "type" keeps every other blank.
  const std::string rest = verbEnd == std::string::npos ? "" : line.substr(verbEnd + 1);
  // For "type  hi" with two blanks, rest is " hi" while args holds just "hi".
  const std::vector<std::string> args = Words(rest);
  for (const Verb& v : kVerbs) {
    if (verb != v.name) continue;
    ScriptAction a;
    // Set before the parser runs, so the actions it copies from a carry the line number.
    a.line = number;
    return v.parse(VerbLine{verb, rest, args}, a, out, why);
  }
  why = "unknown action '" + verb + "'";
  return false;
}

}  // namespace

bool KeyByName(const std::string& name, KeyStroke& key) {
  // Handled before lowering, so "A" and "a" give different character codes.
  if (name.size() == 1) {
    key = CharacterKey(static_cast<unsigned char>(name[0]));
    return true;
  }
  const std::string n = Lower(name);
  for (const NamedKey& k : kNamedKeys) {
    if (n == k.name) {
      key = k.key;
      return true;
    }
  }
  int f = 0;
  // "f10" gives f = 10 and scan code 59 + 10 - 1 = 68, which is ScanF10. The test for '+' is
  // needed because ParseInt would accept "f+5".
  if (n.size() >= 2 && n[0] == 'f' && ParseInt(n.substr(1), f) && n[1] != '+' && f >= 1 && f <= 10) {
    key = ExtendedKey(static_cast<std::uint8_t>(ScanF1 + f - 1));
    return true;
  }
  // "Ctrl-C" arrives here as "ctrl-c" and gives code 3 with scan code 46, the key of the letter c.
  if (n.size() == 6 && n.compare(0, 5, "ctrl-") == 0 && n[5] >= 'a' && n[5] <= 'z') {
    key = ControlKey(static_cast<unsigned char>(n[5]));
    return true;
  }
  return false;
}

bool ParseScriptText(const std::string& text, std::vector<ScriptAction>& actions, std::string& error) {
  std::vector<ScriptAction> parsed;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number matches what an editor shows.
    ++number;
    // With CR LF line ends getline leaves the '\r', which "type" would otherwise turn into an
    // Enter stroke.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string why;
    if (!ParseLine(line, number, parsed, why)) {
      error = "script line " + std::to_string(number) + ": " + why;
      return false;
    }
  }
  // Reached only when no line failed, which keeps actions unchanged on an error.
  actions.insert(actions.end(), parsed.begin(), parsed.end());
  return true;
}

}  // namespace zolk
