// The command line: up to three positional parameters (a netlist or batch file name, a
// graphics driver number and a mode number) and the "--" options, which never count
// among the positionals.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "common/memory_budget.h"

namespace zolk {

struct CommandLine {
  std::vector<std::string> positionals;
  std::string video;       // "sdl", "headless", or "" for the default choice
  std::string script;      // --script FILE
  std::string log;         // --log FILE
  std::string screenshot;  // --screenshot FILE.png
  std::string exportDirectory;  // --export DIR: every response computed is exported there
  bool noMouse = false;
  std::size_t memory = MemoryBudget::kAmple;  // --memory BYTES: the heap the program may use

  // Derived from the positionals.
  std::string filename;  // parameter 1 (at most 60 characters); empty without one
  int driver = 0;        // parameters 2 and 3 when exactly three are given, else 0 (detect)
  int mode = 0;
  bool batchFile = false;  // parameter 1 contains ".bat" (exact, lower case)
};

// UnknownOption: an option the program does not have (the usage follows the reason).
enum class CommandLineStatus { Run, Help, Version, Error, UnknownOption };

// args excludes the program name. On Error and UnknownOption, error holds a one-line
// reason. A file name longer than the "Filename" field (60 characters) is an Error: cut,
// it would name another file.
CommandLineStatus ParseCommandLine(const std::vector<std::string>& args, CommandLine& line,
                                   std::string& error);

// A decimal integer in the 16-bit range, or 0 for anything else.
int ParameterNumber(const std::string& text);

std::string UsageText();
std::string VersionText();

}  // namespace zolk
