// Runs the zolk binary headless with arguments and collects its exit code, standard
// output and standard error; compares transcripts with golden files.
#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zolk::e2e {

struct RunResult {
  int exitCode = -1;
  std::string out, err;
};

// A directory under the build tree for the files a test leaves behind.
std::string OutputDir();
// OutputDir()/name, emptied for a test that starts from nothing.
std::string FreshOutputDir(const std::string& name);
std::string SourcePath(const std::string& relative);
std::string ReadFile(const std::string& path);

// How a run's surroundings are spoiled, to see what the program does with a failing
// output: a file-size limit makes writes past it fail as on a full disk (EFBIG, the
// program ignoring SIGXFSZ), a standard output whose reading end is closed fails every
// write (EPIPE), and the environment can name a display server that is not there.
struct RunConditions {
  long long fileSizeLimit = -1;  // bytes; -1 for none
  bool stdoutClosedPipe = false;
  // Variables set in the program's environment; an empty value removes the variable.
  std::vector<std::pair<std::string, std::string>> environment;
};

// RunZolk under those conditions. A run ended by a signal reports 128 + the signal.
RunResult RunZolkUnder(const RunConditions& conditions, const std::vector<std::string>& args,
                       const std::string& workDir, int timeoutSeconds = 60);

// Runs ZOLK_BINARY with the arguments (quoted for the shell) in the working directory
// (the files a test hands the program lie there, under short relative names). A run that
// does not end within timeoutSeconds is killed and reported as exit code -1.
RunResult RunZolk(const std::vector<std::string>& args, const std::string& workDir,
                  int timeoutSeconds = 60);

// A headless run driven by a script of the checkout (relative to its top), copied into
// `dir`, where the program also writes its transcript and its screenshot at the end.
struct ScriptedRun {
  RunResult result;
  std::string log;                 // the transcript, "session.log"
  std::filesystem::path endShot;   // the screenshot, "end.png"
};
ScriptedRun RunScript(const std::filesystem::path& dir, const std::string& script);

// Line-by-line comparison of a transcript with a golden text. Numbers are equal when
// they agree within a relative tolerance; the golden token "<any>" matches any one
// token (for values that depend on the heap, such as byte counts). Line ends CR LF, LF
// CR and LF are all taken as one line end. Returns an empty string when they agree,
// else a description of the first difference.
std::string CompareTranscript(const std::string& actual, const std::string& golden,
                              double relativeTolerance = 1e-9);

// The blank-separated tokens of a line; whether a whole token is a number, and its value.
std::vector<std::string> Tokens(const std::string& line);
bool Number(const std::string& token, double& value);

// Width and height from a PNG header; false when the file is not a PNG.
bool PngSize(const std::string& path, int& width, int& height);

}  // namespace zolk::e2e
