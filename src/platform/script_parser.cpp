// Parsing of input scripts, line by line.
#include "platform/script_parser.h"

#include <cctype>
#include <charconv>
#include <sstream>

#include "platform/keyboard_layout.h"

namespace zolk {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct NamedKey {
  const char* name;
  KeyStroke key;
};

const NamedKey kNamedKeys[] = {
    {"enter", {13, ScanEnter}},   {"esc", {27, ScanEsc}},        {"tab", {9, ScanTab}},
    {"backspace", {8, ScanBackspace}}, {"space", {' ', ScanSpace}},
    {"left", {0, ScanLeft}},     {"right", {0, ScanRight}},     {"up", {0, ScanUp}},
    {"down", {0, ScanDown}},     {"home", {0, ScanHome}},       {"end", {0, ScanEnd}},
    {"pgup", {0, ScanPgUp}},     {"pgdn", {0, ScanPgDn}},       {"ins", {0, ScanIns}},
    {"del", {0, ScanDel}},
};

bool ParseInt(const std::string& word, int& value) {
  const char* begin = word.data();
  const char* end = word.data() + word.size();
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  return ec == std::errc() && ptr == end && begin != end;
}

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

// What a verb receives: its words, the text after the verb's blank, the action begun with
// the line's number, and where its actions and its complaint go.
struct VerbLine {
  const std::string& verb;
  const std::string& rest;  // after the one blank that ends the verb: "type" keeps the others
  const std::vector<std::string>& args;
  ScriptAction action;
  std::vector<ScriptAction>& out;
  std::string& why;

  bool Refuse(const std::string& message) {
    why = message;
    return false;
  }
};

bool TypeVerb(VerbLine& v) {
  if (v.rest.empty()) return v.Refuse("type needs the text to type");
  v.action.kind = ScriptAction::Type;
  for (unsigned char ch : v.rest) v.action.keys.push_back(CharacterKey(ch));
  v.out.push_back(v.action);
  return true;
}

bool KeyVerb(VerbLine& v) {
  KeyStroke key;
  if (v.args.size() != 1 || !KeyByName(v.args[0], key))
    return v.Refuse(v.args.size() == 1 ? "unknown key '" + v.args[0] + "'"
                                       : "key needs one key name");
  v.action.kind = ScriptAction::Key;
  v.action.keys.push_back(key);
  v.out.push_back(v.action);
  return true;
}

enum class Click { No, Yes };

bool MoveOrClick(VerbLine& v, Click withClick) {
  const bool click = withClick == Click::Yes;
  ScriptAction& a = v.action;
  const auto& args = v.args;
  int button = LeftButton;
  if (args.size() < 2 || args.size() > (click ? 3u : 2u) || !ParseInt(args[0], a.x) ||
      !ParseInt(args[1], a.y))
    return v.Refuse(v.verb + (click ? " needs X Y and an optional button" : " needs X Y"));
  if (args.size() == 3 && !ParseButton(args[2], button))
    return v.Refuse("unknown button '" + args[2] + "' (left, right or middle)");
  a.kind = ScriptAction::Move;
  v.out.push_back(a);
  if (click) {
    ScriptAction press;
    press.kind = ScriptAction::Press;
    press.button = button;
    press.line = a.line;
    v.out.push_back(press);
    press.kind = ScriptAction::Release;
    v.out.push_back(press);
  }
  return true;
}

bool MoveVerb(VerbLine& v) { return MoveOrClick(v, Click::No); }
bool ClickVerb(VerbLine& v) { return MoveOrClick(v, Click::Yes); }

bool ButtonVerb(VerbLine& v, ScriptAction::Kind kind) {
  v.action.kind = kind;
  v.action.button = LeftButton;
  if (v.args.size() > 1) return v.Refuse(v.verb + " takes at most one button");
  if (v.args.size() == 1 && !ParseButton(v.args[0], v.action.button))
    return v.Refuse("unknown button '" + v.args[0] + "' (left, right or middle)");
  v.out.push_back(v.action);
  return true;
}

bool PressVerb(VerbLine& v) { return ButtonVerb(v, ScriptAction::Press); }
bool ReleaseVerb(VerbLine& v) { return ButtonVerb(v, ScriptAction::Release); }

bool ModifierVerb(VerbLine& v) {
  const std::string which = v.args.size() == 2 ? Lower(v.args[0]) : "";
  const std::string state = v.args.size() == 2 ? Lower(v.args[1]) : "";
  const char* const names[] = {"shift", "caps", "scroll"};
  v.action.kind = ScriptAction::Modifier;
  v.action.modifier = -1;
  for (int k = 0; k < 3; ++k)
    if (which == names[k]) v.action.modifier = k;
  if (v.action.modifier < 0 || (state != "on" && state != "off"))
    return v.Refuse("modifier needs shift, caps or scroll, then on or off");
  v.action.on = state == "on";
  v.out.push_back(v.action);
  return true;
}

bool SnapshotVerb(VerbLine& v) {
  if (v.args.size() != 1) return v.Refuse("snapshot needs one file name");
  v.action.kind = ScriptAction::Snapshot;
  v.action.file = v.args[0];
  v.out.push_back(v.action);
  return true;
}

struct Verb {
  const char* name;
  bool (*parse)(VerbLine&);
};

const Verb kVerbs[] = {
    {"type", TypeVerb},       {"key", KeyVerb},           {"move", MoveVerb},
    {"click", ClickVerb},     {"press", PressVerb},       {"release", ReleaseVerb},
    {"modifier", ModifierVerb}, {"snapshot", SnapshotVerb},
};

// One line (without its line end) to actions; false with a message on a malformed line.
bool ParseLine(const std::string& line, int number, std::vector<ScriptAction>& out, std::string& why) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos || line[start] == '#') return true;
  const std::size_t verbEnd = line.find_first_of(" \t", start);
  const std::string verb = Lower(line.substr(start, verbEnd - start));
  const std::string rest = verbEnd == std::string::npos ? "" : line.substr(verbEnd + 1);
  const std::vector<std::string> args = Words(rest);
  ScriptAction action;
  action.line = number;
  for (const Verb& v : kVerbs) {
    if (verb != v.name) continue;
    VerbLine verbLine{verb, rest, args, action, out, why};
    return v.parse(verbLine);
  }
  why = "unknown action '" + verb + "'";
  return false;
}

}  // namespace

bool KeyByName(const std::string& name, KeyStroke& key) {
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
  if (n.size() >= 2 && n[0] == 'f' && ParseInt(n.substr(1), f) && n[1] != '+' && f >= 1 && f <= 10) {
    key = ExtendedKey(static_cast<std::uint8_t>(ScanF1 + f - 1));
    return true;
  }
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
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string why;
    if (!ParseLine(line, number, parsed, why)) {
      error = "script line " + std::to_string(number) + ": " + why;
      return false;
    }
  }
  actions.insert(actions.end(), parsed.begin(), parsed.end());
  return true;
}

}  // namespace zolk
