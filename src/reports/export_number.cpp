/*
 * Turns numbers and strings into text that other programs can parse. The real formatters share
 * AppendDigits, a template, so double and extended values get the same treatment. The JSON
 * variants test for finiteness first, because the nan and inf spellings are not valid JSON.
 */
#include "reports/export_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zolk {

namespace {

constexpr int kSignificantDigits = 17;

template <class Real>
void AppendDigits(std::string& out, Real value) {
  if (std::isnan(value)) {
    out += "nan";
  } else if (std::isinf(value)) {
    out += value < 0 ? "-inf" : "inf";
  } else {
    // to_chars is independent of the locale, so the point is always '.'.
    char buffer[64];
    // The precision is fixed at 17 digits and trailing zeros are dropped: 0.5 stays "0.5", but 0.1
    // becomes "0.10000000000000001".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, kSignificantDigits);
    out.append(buffer, result.ptr);
  }
}

template <class Real>
std::string RealDigits(Real value) {
  std::string text;
  AppendDigits(text, value);
  return text;
}

}  // namespace

std::string ExportReal(double value) { return RealDigits(value); }
void AppendExportReal(std::string& out, double value) { AppendDigits(out, value); }
std::string ExportExtended(Extended value) { return RealDigits(value); }

std::string JsonNumber(double value) { return std::isfinite(value) ? RealDigits(value) : "null"; }
std::string JsonNumber(Extended value) {
  return std::isfinite(value) ? RealDigits(value) : "null";
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte from 0x80 up is negative and would pass the
    // control-character test below; unsigned, it is copied as it stands.
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    const std::string& f = fields[i];
    if (f.find_first_of(",\"\r\n") == std::string::npos) {
      line += f;
      continue;
    }
    line += '"';
    for (const char c : f) {
      // A quote inside a quoted field is doubled: a"b becomes "a""b".
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line + '\n';
}

}  // namespace zolk
