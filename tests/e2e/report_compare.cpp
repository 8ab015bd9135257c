/*
 * Actual and golden text are split into lines and walked side by side up to the longer list, and
 * the first mismatch is reported. A line has to pass twice: its blank-separated tokens must agree
 * pairwise, then its total length must match, because the token split alone would hide changed
 * padding.
 */
#include "report_compare.h"

#include <algorithm>
#include <cmath>

#include "run_zolk.h"

namespace zolk::e2e {

namespace {

bool Agree(const std::string& a, const std::string& g, double relative, double absolute) {
  if (g == "<any>" || a == g) return true;
  double x, y;
  if (!Number(a, x) || !Number(g, y)) return false;
  // The tolerances add up: with both at 1e-9, 5e-10 against a golden 0 passes, which a purely
  // relative test would refuse.
  return std::fabs(x - y) <= absolute + relative * std::max(std::fabs(x), std::fabs(y));
}

}  // namespace

std::vector<std::string> ReportLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start) + "<no CR LF at the end>");
  return lines;
}

std::vector<double> RowNumbers(const std::string& line) {
  std::vector<double> numbers;
  for (const std::string& t : Tokens(line)) {
    double v;
    if (!Number(t, v)) return {};
    numbers.push_back(v);
  }
  return numbers;
}

std::string CompareReport(const std::string& actual, const std::string& golden, double relative,
                          double absolute) {
  const std::vector<std::string> a = ReportLines(actual), g = ReportLines(golden);
  for (std::size_t i = 0; i < std::max(a.size(), g.size()); ++i) {
    const std::string al = i < a.size() ? a[i] : "<end>";
    const std::string gl = i < g.size() ? g[i] : "<end>";
    const std::vector<std::string> at = Tokens(al), gt = Tokens(gl);
    // Both lines must exist: a golden line holding just "<any>" would otherwise match the "<end>"
    // that stands in for a missing line.
    bool same = at.size() == gt.size() && (i < a.size()) == (i < g.size());
    for (std::size_t k = 0; same && k < at.size(); ++k) same = Agree(at[k], gt[k], relative, absolute);
    // Fixed-width columns: a number within the tolerance has the width of the golden one.
    if (same && gl.find("<any>") == std::string::npos) same = al.size() == gl.size();
    if (!same) {
      return "line " + std::to_string(i + 1) + ":\n  actual: [" + al + "]\n  golden: [" + gl + "]";
    }
  }
  return "";
}

}  // namespace zolk::e2e
