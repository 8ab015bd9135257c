// Comparing a report file with a golden one: lines end in CR LF in both, text and the
// layout of every line agree exactly, numbers within a tolerance; the golden token
// "<any>" stands for one token of any text (the date and the time of the header).
#pragma once
#include <string>
#include <vector>

namespace zolk::e2e {

// An empty string when they agree, else the first difference.
std::string CompareReport(const std::string& actual, const std::string& golden,
                          double relativeTolerance = 1e-9, double absoluteTolerance = 1e-9);

// The lines of a report split at CR LF; a bare LF or CR is kept inside its line, so a
// comparison sees it.
std::vector<std::string> ReportLines(const std::string& text);

// The numbers of one table row, in order; empty when the line holds something else.
std::vector<double> RowNumbers(const std::string& line);

}  // namespace zolk::e2e
