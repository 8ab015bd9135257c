/*
 * Launches the built program as a child process and turns its end and its output into a RunResult,
 * whose exit code stays -1 when no exit status could be had. An ordinary run goes through the
 * shell and the timeout command; a run under conditions forks, so that the limits and variables
 * are set in the child alone. Both capture output in files that are read back after the child has
 * ended. Transcripts are compared by splitting them into lines, the lines into tokens, and reading
 * tokens as numbers where their text differs.
 */
#include "run_zolk.h"

#include "test_paths.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace zolk::e2e {

namespace {

// Inside single quotes the shell takes everything literally but the quote itself, which closes the
// string, adds an escaped quote and reopens it: it's becomes 'it'\''s'. An empty argument still
// gives '' and so stays an argument.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Lines of a transcript with every kind of line end taken as one line end.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      // CR LF and LF CR are one line end; CR LF LF is two.
      if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') &&
          text[i + 1] != c)
        ++i;
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // A last line without a line end counts like one that has it, so a missing final line end is no
  // difference.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

bool TokensAgree(const std::string& actual, const std::string& golden, double tolerance) {
  if (golden == "<any>" || actual == golden) return true;
  double a, g;
  if (!Number(actual, a) || !Number(golden, g)) return false;
  // The tolerance scales with the larger magnitude: at 1e-9, 1000 and 1000.0000005 agree (5e-7
  // against 1e-6), but 0 and 1e-12 do not.
  return std::fabs(a - g) <= tolerance * std::max({std::fabs(a), std::fabs(g), 1e-300});
}

}  // namespace

std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  return tokens;
}

bool Number(const std::string& token, double& value) {
  char* end = nullptr;
  value = std::strtod(token.c_str(), &end);
  // The whole token must be consumed: "1O0" stops at the letter and is no number, nor is an empty
  // token. The value is overwritten even then.
  return end != token.c_str() && *end == '\0';
}

std::string OutputDir() {
  std::filesystem::path dir = std::filesystem::current_path() / "e2e_output";
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::string FreshOutputDir(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(OutputDir()) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::string SourcePath(const std::string& relative) {
  return std::string(ZOLK_SOURCE_DIR) + "/" + relative;
}

std::string ReadFile(const std::string& path) {
  // Binary mode keeps CR LF as written. A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

RunResult RunZolk(const std::vector<std::string>& args, const std::string& workDir,
                  int timeoutSeconds) {
  static int serial = 0;
  const std::string stem = test::TempPath("run" + std::to_string(++serial));
  // The cd comes first, so ZOLK_BINARY and the capture paths must not be relative to the test's
  // own directory.
  std::string command = "cd " + Quote(workDir) + " && timeout " +
                        std::to_string(timeoutSeconds) + " " + Quote(ZOLK_BINARY);
  for (const std::string& a : args) command += " " + Quote(a);
  command += " >" + Quote(stem + ".out") + " 2>" + Quote(stem + ".err") + " </dev/null";
  const int status = std::system(command.c_str());
  RunResult result;
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (result.exitCode == 124) result.exitCode = -1;  // killed by timeout
  result.out = test::FileText(stem + ".out");
  result.err = test::FileText(stem + ".err");
  std::error_code ignored;
  std::filesystem::remove(stem + ".out", ignored);
  std::filesystem::remove(stem + ".err", ignored);
  return result;
}

ScriptedRun RunScript(const std::filesystem::path& dir, const std::string& script) {
  ScriptedRun run;
  const std::string scriptName = test::CopySource(script, dir);
  run.result = RunZolk({"--video", "headless", "--script", scriptName, "--log", "session.log",
                        "--screenshot", "end.png"},
                       dir.string());
  run.log = test::FileText(dir / "session.log");
  run.endShot = dir / "end.png";
  return run;
}

std::string CompareTranscript(const std::string& actual, const std::string& golden,
                              double tolerance) {
  const std::vector<std::string> a = Lines(actual), g = Lines(golden);
  for (std::size_t i = 0; i < std::max(a.size(), g.size()); ++i) {
    const std::string al = i < a.size() ? a[i] : "<end>";
    const std::string gl = i < g.size() ? g[i] : "<end>";
    const std::vector<std::string> at = Tokens(al), gt = Tokens(gl);
    // Both lines must exist: without this test a golden "<any>" would match the "<end>" standing
    // for a missing actual line.
    bool same = at.size() == gt.size() && (i < a.size()) == (i < g.size());
    for (std::size_t k = 0; same && k < at.size(); ++k)
      same = TokensAgree(at[k], gt[k], tolerance);
    // Messages are compared exactly, blanks included, unless numbers or <any> differ.
    if (same && gl.find("<any>") == std::string::npos && al != gl) {
      // If all tokens are identical, only blanks differ, and that is a mismatch. A number written
      // differently may shift its column, so "x = 1.0" matches "x =  1".
      bool numeric = false;
      for (std::size_t k = 0; k < at.size(); ++k) numeric |= at[k] != gt[k];
      same = numeric;
    }
    if (!same) {
      return "line " + std::to_string(i + 1) + ":\n  actual: [" + al + "]\n  golden: [" + gl +
             "]";
    }
  }
  return "";
}

bool PngSize(const std::string& path, int& width, int& height) {
  const std::string data = test::FileText(path);
  // 24 bytes reach the end of the height: signature 8, chunk length 4, chunk type 4, width 4,
  // height 4. On failure width and height stay untouched.
  if (data.size() < 24 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
  auto be32 = [&](std::size_t at) {
    // Without the unsigned casts a byte from 0x80 up would be sign-extended and spoil the higher
    // bits; 00 00 02 80 must give 640.
    return (static_cast<unsigned char>(data[at]) << 24) |
           (static_cast<unsigned char>(data[at + 1]) << 16) |
           (static_cast<unsigned char>(data[at + 2]) << 8) |
           static_cast<unsigned char>(data[at + 3]);
  };
  width = static_cast<int>(be32(16));
  height = static_cast<int>(be32(20));
  return true;
}

RunResult RunZolkUnder(const RunConditions& conditions, const std::vector<std::string>& args,
                       const std::string& workDir, int timeoutSeconds) {
  static int serial = 0;
  // The process id keeps test programs that share the output directory apart, the counter the runs
  // within one of them.
  const std::string stem = OutputDir() + "/under" + std::to_string(::getpid()) + "_" +
                           std::to_string(++serial);
  const std::string outPath = stem + ".out", errPath = stem + ".err";
  std::vector<std::string> argv = {ZOLK_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  // These pointers lead into the strings of argv, which must not change until execv has used them.
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  int closedPipe[2] = {-1, -1};
  if (conditions.stdoutClosedPipe && ::pipe(closedPipe) != 0) return {};
  // The file must exist before the fork, as the child opens it without O_CREAT.
  std::ofstream(outPath).flush();  // empty when standard output is the pipe
  const pid_t child = ::fork();
  if (child == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = conditions.stdoutClosedPipe ? closedPipe[1]
                                                : ::open(outPath.c_str(), O_WRONLY | O_TRUNC);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child must not hold a reading end itself, or its writes would not fail with EPIPE.
    if (conditions.stdoutClosedPipe) ::close(closedPipe[0]);
    // A failed preparation ends with 126, a failed execv with 127. _exit leaves the stream buffers
    // copied from the test process unflushed.
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
        ::dup2(err, 2) < 0 || ::chdir(workDir.c_str()) != 0)
      ::_exit(126);
    for (const auto& [name, value] : conditions.environment) {
      if (value.empty()) {
        ::unsetenv(name.c_str());
      } else {
        ::setenv(name.c_str(), value.c_str(), 1);
      }
    }
    // The limit holds for each file the child writes, its captured output included; 0 is a real
    // limit.
    if (conditions.fileSizeLimit >= 0) {
      // SIGXFSZ keeps its default action: the program itself must make the write fail
      // with EFBIG instead of being ended by the signal.
      const rlimit limit{static_cast<rlim_t>(conditions.fileSizeLimit),
                         static_cast<rlim_t>(conditions.fileSizeLimit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::execv(raw[0], raw.data());
    ::_exit(127);
  }
  // A reading end left open here would let the output go into the pipe's buffer instead of
  // failing.
  if (conditions.stdoutClosedPipe) {
    ::close(closedPipe[0]);
    ::close(closedPipe[1]);
  }
  RunResult result;
  if (child < 0) return result;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      // -1 marks the timeout, so neither decoding below applies and the exit code stays -1, not
      // 137 for SIGKILL.
      status = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (status != -1 && WIFSIGNALED(status)) result.exitCode = 128 + WTERMSIG(status);
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  return result;
}

}  // namespace zolk::e2e
