/*
 * Turns the argument vector into a CommandLine, or into a status that ends the parse early.
 * ParseCommandLine walks the arguments once, keeping positionals in order and handing the rest to
 * ParseOption, which shares the index and moves it past any argument it consumes. Help, version
 * and the meaning of the positionals are settled after the walk, so a bad option is reported ahead
 * of them.
 */
#include "shell/command_line.h"

#include <cctype>
#include <string>

namespace zolk {

namespace {

// Longest file name accepted, in bytes: 60 passes, 61 is an error.
constexpr std::size_t kFieldTextLimit = 60;

// Options that take one argument, and where the argument goes.
std::string* ArgumentOption(const std::string& name, CommandLine& line) {
  if (name == "--video") return &line.video;
  if (name == "--script") return &line.script;
  if (name == "--log") return &line.log;
  if (name == "--screenshot") return &line.screenshot;
  if (name == "--export") return &line.exportDirectory;
  // Null sends ParseOption on to the flags; the other results point into the caller's line, so
  // writing through them fills it.
  return nullptr;
}

// A byte count: decimal digits only, at most 18 of them, so the sum of any two
// budgets still fits.
bool ByteCount(const std::string& text, std::size_t& bytes) {
  // Refusing empty text is what makes --memory without a value fail. After a refusal bytes may
  // hold a partial number, such as 12 for "12k".
  if (text.empty() || text.size() > 18) return false;
  bytes = 0;
  for (char ch : text) {
    if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    bytes = bytes * 10 + static_cast<std::size_t>(ch - '0');
  }
  return true;
}

}  // namespace

// Reads an optionally signed decimal number in -32768..32767. Anything else gives 0, which the
// caller cannot tell from a written 0.
int ParameterNumber(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return 0;
  long value = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
    value = value * 10 + (text[i] - '0');
    // Testing after each digit keeps value from overflowing on long input. 32768 must pass here
    // because the sign is applied later: "-32768" is accepted, while "32768" falls to the range
    // test below.
    if (value > 32768) return 0;
  }
  if (negative) value = -value;
  if (value < -32768 || value > 32767) return 0;
  return static_cast<int>(value);
}

namespace {

// "-12" is a (driver or mode) number, "-x" an option.
bool LooksLikeNumber(const std::string& arg) {
  // Only the character after the dash is examined, so "-1x" counts as a number too;
  // ParameterNumber later turns it into 0.
  return arg.size() > 1 && std::isdigit(static_cast<unsigned char>(arg[1]));
}

// One "--" option (or -h) at args[i]; i moves past its argument. Run when it was taken.
CommandLineStatus ParseOption(const std::vector<std::string>& args, std::size_t& i,
                              CommandLine& line, std::string& error, bool& help, bool& version) {
  const std::string& arg = args[i];
  std::string name = arg, value;
  bool inlineValue = false;
  // The split is at the first '=', so "--log=a=b" gives the name --log and the value "a=b".
  if (std::size_t eq = arg.find('='); eq != std::string::npos) {
    name = arg.substr(0, eq);
    value = arg.substr(eq + 1);
    inlineValue = true;
  }
  if (name == "--memory") {
    if (!inlineValue && i + 1 < args.size()) value = args[++i];
    if (ByteCount(value, line.memory)) return CommandLineStatus::Run;
    error = "--memory takes a number of bytes, not '" + value + "'";
    return CommandLineStatus::Error;
  }
  if (std::string* target = ArgumentOption(name, line)) {
    // The next argument is taken even when it starts with a dash. An inline value, even an empty
    // one, prevents that: "--log=" is refused and the following argument is left alone.
    if (!inlineValue && i + 1 < args.size()) value = args[++i];
    if (value.empty()) {
      error = "option " + name + " needs an argument";
      return CommandLineStatus::Error;
    }
    if (name == "--video" && value != "sdl" && value != "headless") {
      error = "--video takes sdl or headless, not " + value;
      return CommandLineStatus::Error;
    }
    *target = value;
    return CommandLineStatus::Run;
  }
  bool* flag = name == "--no-mouse"                  ? &line.noMouse
               : name == "--help" || name == "-h" ? &help
               : name == "--version"              ? &version
                                                  : nullptr;
  if (!flag) {
    error = "unknown option " + name;
    return CommandLineStatus::UnknownOption;
  }
  // Tested before the flag is set, so "--help=yes" is an error and not a request for help.
  if (inlineValue) {
    error = "option " + name + " takes no argument";
    return CommandLineStatus::Error;
  }
  *flag = true;
  return CommandLineStatus::Run;
}

}  // namespace

CommandLineStatus ParseCommandLine(const std::vector<std::string>& args, CommandLine& line,
                                   std::string& error) {
  // Starts from the defaults whatever the caller passed in. After an error, line keeps the options
  // read before the failing one.
  line = CommandLine{};
  bool help = false, version = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-", an empty argument and "-1" are positionals, so "x.net -1 0" keeps its numbers.
    // "--" and "-x" go to ParseOption, which reports them as unknown.
    if (arg.size() < 2 || arg[0] != '-' || (arg[1] != '-' && LooksLikeNumber(arg))) {
      line.positionals.push_back(arg);
      continue;
    }
    const CommandLineStatus status = ParseOption(args, i, line, error, help, version);
    if (status != CommandLineStatus::Run) return status;
  }
  // Help wins when both flags are given, and either one returns before the file name is checked.
  if (help) return CommandLineStatus::Help;
  if (version) return CommandLineStatus::Version;

  if (!line.positionals.empty()) {
    line.filename = line.positionals[0];
    if (line.filename.size() > kFieldTextLimit) {
      error = "the file name " + line.filename + " is longer than " +
              std::to_string(kFieldTextLimit) + " characters";
      return CommandLineStatus::Error;
    }
    // The match is case-sensitive and may fall anywhere in the name: "a.bat.net" also selects
    // batch mode.
    line.batchFile = line.filename.find(".bat") != std::string::npos;
  }
  // Driver and mode are read only as a pair after the file name; with any other count both keep
  // their defaults.
  if (line.positionals.size() == 3) {
    line.driver = ParameterNumber(line.positionals[1]);
    line.mode = ParameterNumber(line.positionals[2]);
  }
  return CommandLineStatus::Run;
}

std::string VersionText() { return "ZOLK 1.7"; }

std::string UsageText() {
  return "Usage: zolk [options] [FILE [DRIVER MODE]]\n"
         "\n"
         "Z-domain analysis of multi-phase switched-current and switched-capacitor filters.\n"
         "\n"
         "  FILE                 netlist (.net) shown in the \"Filename\" field; a name\n"
         "                       containing .bat is a batch parameter file: batch mode\n"
         "                       runs it, writes the report BASE.olk and, headless, the\n"
         "                       screen BASE.png (BASE: the name without .bat)\n"
         "  DRIVER MODE          graphics driver and mode numbers (both, or neither: detect)\n"
         "\n"
         "Options:\n"
         "  --video sdl|headless display backend (default: sdl when a display is reachable)\n"
         "  --script FILE        drive the program with the input actions in FILE\n"
         "  --log FILE           append everything written to the message log to FILE\n"
         "  --screenshot FILE    write the screen to FILE (PNG) when the program ends\n"
         "  --export DIR         write every response computed into DIR as CSV tables,\n"
         "                       the network function as JSON and the plots as SVG\n"
         "  --no-mouse           use the keyboard-driven pointer\n"
         "  --memory BYTES       the heap the program may use (default " +
         std::to_string(MemoryBudget::kAmple) + ");\n"
         "                       a small one shows the \"Not enough memory\" refusals\n"
         "  -h, --help           show this text and exit\n"
         "  --version            show the version and exit\n";
}

}  // namespace zolk
