// The text form of input scripts: one action a line, turned into ScriptActions that Input
// hands over one per idle wait. See Input::ParseScript for the actions.
#pragma once
#include <string>
#include <vector>

#include "platform/input.h"

namespace zolk {

// Appends the actions of the script text to actions. On a malformed line returns false
// with an error that names the line ("script line 3: ..."); actions is then unchanged.
bool ParseScriptText(const std::string& text, std::vector<ScriptAction>& actions, std::string& error);

// The stroke of a key name as the script's "key" action writes it (Enter, Esc, Tab,
// Backspace, Space, the cursor keys, Ins, Del, F1..F10, Ctrl-A..Ctrl-Z, or one character).
// Names are not case-sensitive, except a single character. False for an unknown name.
bool KeyByName(const std::string& name, KeyStroke& key);

}  // namespace zolk
