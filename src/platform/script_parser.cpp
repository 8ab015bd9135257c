// Parsing of input scripts, line by line.
#include "platform/script_parser.h"

#include <cctype>
#include <charconv>
#include <sstream>

#include "platform/keyboard_layout.h"

namespace zolk {
namespace {

// Turns script text into a list of ScriptActions. ParseScriptText splits the text into lines and
// hands each to ParseLine, which picks out the verb, checks its arguments with the small helpers
// and appends no action, one, or three for a click. Key names go through KeyByName, which relies
// on the keyboard layout for characters and Ctrl letters. A failure travels up as false with a
// message, and ParseScriptText puts the line number in front of it.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct NamedKey {
  const char* name;
  KeyStroke key;
};

// Names are in lower case because KeyByName lowers its input before comparing. Entries with code 0
// are told apart by their scan code alone.
const NamedKey kNamedKeys[] = {
    {"enter", {13, ScanEnter}},   {"esc", {27, ScanEsc}},        {"tab", {9, ScanTab}},
    {"backspace", {8, ScanBackspace}}, {"space", {' ', ScanSpace}},
    {"left", {0, ScanLeft}},     {"right", {0, ScanRight}},     {"up", {0, ScanUp}},
    {"down", {0, ScanDown}},     {"home", {0, ScanHome}},       {"end", {0, ScanEnd}},
    {"pgup", {0, ScanPgUp}},     {"pgdn", {0, ScanPgDn}},       {"ins", {0, ScanIns}},
    {"del", {0, ScanDel}},
};

// The whole word must be a number that fits an int. std::from_chars takes a minus but no plus, so
// a leading plus is skipped first. "12x" returns false although value has already become 12, so
// callers must not use value after a failure.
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

// One line (without its line end) to actions; false with a message on a malformed line.
bool ParseLine(const std::string& line, int number, std::vector<ScriptAction>& out, std::string& why) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos || line[start] == '#') return true;
  const std::size_t verbEnd = line.find_first_of(" \t", start);
  // With no blank after the verb, verbEnd is npos; the count is then still larger than what is
  // left, and substr stops at the end of the line.
  const std::string verb = Lower(line.substr(start, verbEnd - start));
  // The rest after the one blank that ends the verb: "type" keeps every other blank.
  const std::string rest = verbEnd == std::string::npos ? "" : line.substr(verbEnd + 1);
  const std::vector<std::string> args = Words(rest);

  ScriptAction a;
  a.line = number;
  if (verb == "type") {
    // "type" followed by a single blank is refused, while "type" followed by two blanks types one
    // space.
    if (rest.empty()) {
      why = "type needs the text to type";
      return false;
    }
    a.kind = ScriptAction::Type;
    // One action holds the strokes of the whole text. A character without a key on the layout
    // still goes in, with scan code 0.
    for (unsigned char ch : rest) a.keys.push_back(CharacterKey(ch));
    out.push_back(a);
  } else if (verb == "key") {
    KeyStroke key;
    if (args.size() != 1 || !KeyByName(args[0], key)) {
      why = args.size() == 1 ? "unknown key '" + args[0] + "'" : "key needs one key name";
      return false;
    }
    a.kind = ScriptAction::Key;
    a.keys.push_back(key);
    out.push_back(a);
  } else if (verb == "move" || verb == "click") {
    const bool click = verb == "click";
    int button = LeftButton;
    // The count is tested first, so args[0] and args[1] are read only when they exist.
    if (args.size() < 2 || args.size() > (click ? 3u : 2u) || !ParseInt(args[0], a.x) ||
        !ParseInt(args[1], a.y)) {
      why = verb + (click ? " needs X Y and an optional button" : " needs X Y");
      return false;
    }
    if (args.size() == 3 && !ParseButton(args[2], button)) {
      why = "unknown button '" + args[2] + "' (left, right or middle)";
      return false;
    }
    // A click becomes three actions: "click 10 20 right" gives a Move to 10,20, then a Press and a
    // Release of RightButton, all with the same line number. The button was checked above, before
    // the first of them is appended.
    a.kind = ScriptAction::Move;
    out.push_back(a);
    if (click) {
      ScriptAction press;
      press.kind = ScriptAction::Press;
      press.button = button;
      press.line = number;
      out.push_back(press);
      press.kind = ScriptAction::Release;
      out.push_back(press);
    }
  } else if (verb == "press" || verb == "release") {
    a.kind = verb == "press" ? ScriptAction::Press : ScriptAction::Release;
    a.button = LeftButton;
    // Without an argument the LeftButton set above stays.
    if (args.size() > 1 || (args.size() == 1 && !ParseButton(args[0], a.button))) {
      why = args.size() > 1 ? verb + " takes at most one button"
                            : "unknown button '" + args[0] + "' (left, right or middle)";
      return false;
    }
    out.push_back(a);
  } else if (verb == "modifier") {
    const std::string which = args.size() == 2 ? Lower(args[0]) : "";
    const std::string state = args.size() == 2 ? Lower(args[1]) : "";
    a.kind = ScriptAction::Modifier;
    if (which == "shift") a.modifier = 0;
    else if (which == "caps") a.modifier = 1;
    else if (which == "scroll") a.modifier = 2;
    else {
      why = "modifier needs shift, caps or scroll, then on or off";
      return false;
    }
    if (state != "on" && state != "off") {
      why = "modifier needs shift, caps or scroll, then on or off";
      return false;
    }
    a.on = state == "on";
    out.push_back(a);
  } else if (verb == "snapshot") {
    if (args.size() != 1) {
      why = "snapshot needs one file name";
      return false;
    }
    a.kind = ScriptAction::Snapshot;
    // The name is a single word, so it cannot contain blanks; its case is kept.
    a.file = args[0];
    out.push_back(a);
  } else {
    why = "unknown action '" + verb + "'";
    return false;
  }
  return true;
}

}  // namespace

// A single character is tried first and not lowered, so "A" and "a" stay different and "f" is the
// letter, not the start of a function key. On false, key is left as it was.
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
  // "f10" gives f = 10 and the scan code ScanF1 + 9. The test for '+' turns away "f+5", which
  // ParseInt alone would accept.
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
    // Blank and comment lines count too, so the number in a message matches the line in the
    // script.
    ++number;
    // std::getline removes only the line feed. A carriage return left over from a CR LF line end
    // would be typed as Enter by a "type" action.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string why;
    if (!ParseLine(line, number, parsed, why)) {
      error = "script line " + std::to_string(number) + ": " + why;
      return false;
    }
  }
  // Actions reach the caller only once every line has parsed; an earlier return drops the ones
  // collected so far.
  actions.insert(actions.end(), parsed.begin(), parsed.end());
  return true;
}

}  // namespace zolk
