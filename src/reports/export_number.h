// Number and field texts of the export files, which other programs read: reals with 17
// significant digits (enough to give back the same 8-byte real), '.' as the decimal point
// whatever the locale, and the quoting rules of CSV fields and JSON strings.
#pragma once
#include <string>
#include <vector>

#include "common/extended.h"

namespace zolk {

// 17 significant digits, shortest form of them ("0.01", "-2.5", "1.0000000000000001e-20");
// "nan", "inf" and "-inf" for values that are not finite (CSV readers take them).
std::string ExportReal(double value);
void AppendExportReal(std::string& out, double value);
// The same for an extended value; one beyond the 8-byte range keeps its exponent.
std::string ExportExtended(Extended value);

// A JSON number: ExportReal, and null for a value that is not finite (JSON has no
// infinities).
std::string JsonNumber(double value);
std::string JsonNumber(Extended value);
// A JSON string literal with its quotes; control characters escaped.
std::string JsonString(const std::string& text);

// One CSV line ending in LF; a field holding a comma, a quote or a line end is quoted.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace zolk
